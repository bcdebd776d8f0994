// Fuzz target of the key-script grammar: any text either parses into keys
// that a backend can deliver or fails with a reason, and a parsed script
// written back with KeyScriptOf parses into the same keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_script.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::vector<KeyCode> keys;
  std::string error;
  if (!ParseKeyScript(script, keys, error)) {
    Require(!error.empty(), "a script was refused without a reason");
    return 0;
  }
  Require(keys.size() <= size, "more keys than characters");
  for (const KeyCode key : keys) {
    const bool printable = key >= 32 && key <= 126;
    const bool control = key == 8 || key == 9 || key == 13 || key == 27;
    const bool extended = key > ExtendedKey && key < ExtendedKey + 256;
    Require(printable || control || extended, "a key no backend delivers");
  }
  std::vector<KeyCode> again;
  std::string again_error;
  Require(ParseKeyScript(KeyScriptOf(keys), again, again_error), "the written-back script does not parse");
  Require(again == keys, "the written-back script types other keys");
  return 0;
}
