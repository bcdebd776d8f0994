/*
 * Converts between the text of a key script and the list of key codes it types. Both directions
 * use the one name table below. ParseKeyScript reads the text a character at a time. KeyScriptOf
 * writes codes in a form that ParseKeyScript reads back as the same codes.
 */
#include "platform/key_script.h"

#include <cctype>

namespace {

struct NamedKey {
  std::string_view name;
  KeyCode code;
};

// F1 to F10 take consecutive scan codes counted from scan::F1, while F11 and F12 have their own
// constants. Both directions stop at the first match in this table.
constexpr NamedKey kNamedKeys[] = {
    {"enter", EnterKey},
    {"backspace", BackspaceKey},
    {"escape", EscapeKey},
    {"tab", TabKey},
    {"space", 32},
    {"f1", ExtendedKey + scan::F1},
    {"f2", ExtendedKey + scan::F1 + 1},
    {"f3", ExtendedKey + scan::F1 + 2},
    {"f4", ExtendedKey + scan::F1 + 3},
    {"f5", ExtendedKey + scan::F1 + 4},
    {"f6", ExtendedKey + scan::F1 + 5},
    {"f7", ExtendedKey + scan::F1 + 6},
    {"f8", ExtendedKey + scan::F1 + 7},
    {"f9", ExtendedKey + scan::F1 + 8},
    {"f10", ExtendedKey + scan::F1 + 9},
    {"f11", ExtendedKey + scan::F11},
    {"f12", ExtendedKey + scan::F12},
    {"up", ExtendedKey + scan::Up},
    {"down", ExtendedKey + scan::Down},
    {"left", ExtendedKey + scan::Left},
    {"right", ExtendedKey + scan::Right},
    {"home", ExtendedKey + scan::Home},
    {"end", ExtendedKey + scan::End},
    {"pgup", ExtendedKey + scan::PgUp},
    {"pgdn", ExtendedKey + scan::PgDn},
    {"insert", ExtendedKey + scan::Insert},
    {"delete", ExtendedKey + scan::Delete},
};

}  // namespace

bool ParseKeyScript(std::string_view script, std::vector<KeyCode>& keys, std::string& error) {
  keys.clear();
  std::size_t i = 0;
  while (i < script.size()) {
    const char ch = script[i];
    if (ch == '\n' || ch == '\r') {
      ++i;
      continue;
    }
    // The doubled brace is tested before any search for '}', so "{{" types one '{' and never opens
    // a name.
    if (ch == '{') {
      if (i + 1 < script.size() && script[i + 1] == '{') {
        keys.push_back('{');
        i += 2;
        continue;
      }
      const std::size_t close = script.find('}', i + 1);
      if (close == std::string_view::npos) {
        // Positions in messages count from 1.
        error = "unterminated key name at position " + std::to_string(i + 1);
        return false;
      }
      // The name is lowered so the table matches any case. "{}" gives an empty name, which matches
      // nothing and is reported as unknown in its original spelling.
      std::string name(script.substr(i + 1, close - i - 1));
      for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      bool found = false;
      for (const NamedKey& key : kNamedKeys) {
        if (key.name == name) {
          keys.push_back(key.code);
          found = true;
          break;
        }
      }
      if (!found) {
        error = "unknown key name {" + std::string(script.substr(i + 1, close - i - 1)) + "}";
        return false;
      }
      i = close + 1;
      continue;
    }
    // Tabs, other control characters and the bytes of UTF-8 sequences are refused here, so they
    // can only be typed by name.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 32 || byte > 126) {
      error = "character " + std::to_string(byte) + " at position " + std::to_string(i + 1) +
              " is not printable ASCII; use a {name}";
      return false;
    }
    keys.push_back(byte);
    ++i;
  }
  return true;
}

std::string KeyScriptOf(const std::vector<KeyCode>& keys) {
  std::string script;
  for (const KeyCode key : keys) {
    // '{' lies inside the printable range, so it must be tested first. Written alone, it would
    // open a name when the script is parsed again.
    if (key == '{') {
      script += "{{";
      continue;
    }
    // Space is printable, so it comes out as " " rather than "{space}". Both parse to 32.
    if (key >= 32 && key <= 126) {
      script.push_back(static_cast<char>(key));
      continue;
    }
    for (const NamedKey& named : kNamedKeys) {
      if (named.code == key) {
        script += "{" + std::string(named.name) + "}";
        break;
      }
    }
  }
  return script;
}
