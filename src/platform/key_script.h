// The key script of a scripted run: printable ASCII characters stand for
// themselves, {name} is a named key (names case-insensitive), "{{" is a
// literal "{". Line breaks are ignored.
//
//   {enter} {backspace} {escape} {tab} {space} {f1}..{f12} {up} {down}
//   {left} {right} {home} {end} {pgup} {pgdn} {insert} {delete}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

// Parses a key script. On success fills keys and returns true; otherwise
// returns false with a one-line reason in error.
bool ParseKeyScript(std::string_view script, std::vector<KeyCode>& keys, std::string& error);

// The key script that types the keys, the inverse of ParseKeyScript: named
// keys in braces, "{{" for "{", every other printable character as itself.
// A code that no script can type (no name, not printable) is left out.
std::string KeyScriptOf(const std::vector<KeyCode>& keys);
