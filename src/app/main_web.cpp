// KIRVO's entry point in the browser. The page (web/kirvo_page.js) hands
// over the options of its address (?size=, ?mono, ?square-pixels, ?keys=),
// read here as the command line's are; the
// working directory is a folder kept in the browser's IndexedDB, so the
// printer choice (PP.BAT) survives a reload; the event log goes to the page
// (window.kirvoLog). A key script in the address (?keys=, the grammar of
// --keys) is typed before any key of the user. When the program ends, the
// page says so and the run stays where it stopped.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_menu.h"
#include "platform/event_log.h"
#include "platform/graph.h"
#include "platform/key_script.h"
#include "print/print_output.h"

namespace {

// The folder the program runs in, kept in IndexedDB.
constexpr const char* kStorageDir = "/kirvo";

// clang-format off
// Mounts IndexedDB-backed storage at dir and loads what an earlier visit
// saved. Module.kirvoSaveFiles saves the folder back; a save asked for while
// one runs is done once that one ends (kirvoSavesStarted and kirvoSaveBusy
// tell how far saving has got). Without IndexedDB (a private window,
// a page opened from a file) the folder lives as long as the page.
EM_ASYNC_JS(void, kirvo_mount_storage, (const char* dir_ptr), {
  const dir = UTF8ToString(dir_ptr);
  FS.mkdir(dir);
  let saving = false;
  let again = false;
  let stored = true;
  try {
    FS.mount(IDBFS, {}, dir);
    await new Promise((resolve) => FS.syncfs(true, (err) => {
      if (err) {
        stored = false;
        console.warn('KIRVO: saved files cannot be loaded:', err);
      }
      resolve();
    }));
  } catch (err) {
    stored = false;
    console.warn('KIRVO: no browser storage:', err);
  }
  Module.kirvoSavesStarted = 0;
  Module.kirvoSaveBusy = () => saving;
  Module.kirvoSaveFiles = () => {
    if (!stored) return Promise.resolve();
    if (saving) {
      again = true;
      return Module.kirvoSaving;
    }
    saving = true;
    Module.kirvoSavesStarted += 1;
    Module.kirvoSaving = new Promise((resolve) => FS.syncfs(false, (err) => {
      if (err) console.warn('KIRVO: files cannot be saved:', err);
      saving = false;
      resolve();
      if (again) {
        again = false;
        Module.kirvoSaveFiles();
      }
    }));
    return Module.kirvoSaving;
  };
  Module.kirvoReadFile = (name) => {
    try {
      return FS.readFile(dir + '/' + name, { encoding: 'utf8' });
    } catch (err) {
      return null;
    }
  };
});

EM_JS(int, kirvo_device_mono, (), { return Module.kirvoDevice.mono ? 1 : 0; });
EM_JS(int, kirvo_device_square_pixels, (), { return Module.kirvoDevice.squarePixels ? 1 : 0; });

// The end of the run: the files are saved, the page says that the program
// has ended, and the run stays suspended for good instead of unwinding
// through the browser's event loop.
EM_ASYNC_JS(void, kirvo_end_of_run, (), {
  if (Module.kirvoSaveFiles) await Module.kirvoSaveFiles();
  Module.kirvoEnded();
  await new Promise(() => {});
});

// A text option of the address (Module.kirvoDevice[name], "keys" or
// "size"; empty when not given), one byte a character; a character that is
// not plain ASCII becomes DEL, which neither a key script nor a size accepts.
EM_JS(int, kirvo_option_length, (const char* name), {
  return (Module.kirvoDevice[UTF8ToString(name)] || "").length;
});
EM_JS(void, kirvo_option_copy, (const char* name, char* text, int length), {
  const option = Module.kirvoDevice[UTF8ToString(name)] || "";
  for (let i = 0; i < length; ++i) {
    const code = option.charCodeAt(i);
    HEAPU8[text + i] = code < 127 ? code : 127;
  }
});

// What the page takes from the program rather than knowing it itself: the
// main menu's title, and Module.kirvoKeyOf(key, code), the program's key
// for a KeyboardEvent's key and code (kirvo_key_of).
EM_JS(void, kirvo_tell_page, (const char* main_menu_title), {
  Module.kirvoMainMenuTitle = UTF8ToString(main_menu_title);
  Module.kirvoKeyOf = (key, code) => {
    const encoder = new TextEncoder();
    const keyBytes = encoder.encode(key);
    const codeBytes = encoder.encode(code);
    const buffer = _kirvo_text_buffer(keyBytes.length + codeBytes.length + 2);
    const codeAt = buffer + keyBytes.length + 1;
    HEAPU8.set(keyBytes, buffer);
    HEAPU8[buffer + keyBytes.length] = 0;
    HEAPU8.set(codeBytes, codeAt);
    HEAPU8[codeAt + codeBytes.length] = 0;
    return _kirvo_key_of(buffer, codeAt);
  };
});

EM_JS(void, kirvo_queue_keys, (const int* codes, int count), {
  Module.kirvoQueueKeys(Array.from(HEAP32.subarray(codes >> 2, (codes >> 2) + count)));
});

EM_JS(void, kirvo_start_keys_refused, (const char* why), {
  Module.kirvoStartKeysRefused(UTF8ToString(why));
});

// Gives the page Module.kirvoKeyScriptOf(codes): the key script that types
// the key codes (KeyScriptOf), for the address of the "Link" button.
EM_JS(void, kirvo_offer_key_script_writer, (), {
  Module.kirvoKeyScriptOf = (codes) => {
    const buffer = _kirvo_key_buffer(codes.length);
    HEAP32.set(codes, buffer >> 2);
    return UTF8ToString(_kirvo_key_script_of(codes.length));
  };
});

EM_JS(void, kirvo_log_line, (const char* line, int length), {
  Module.kirvoLogLine(UTF8ToString(line, length));
});
// clang-format on

// The key codes the page hands to kirvo_key_script_of, and its answer.
std::vector<KeyCode> key_buffer;
std::string key_script;
// The text the page hands to kirvo_key_of.
std::string text_buffer;

std::string AddressOption(const char* name) {
  const int length = kirvo_option_length(name);
  std::string text(static_cast<std::size_t>(length), '\0');
  kirvo_option_copy(name, text.data(), length);
  return text;
}

// Queues the address's key script ahead of the user's keys, or tells the
// page why it cannot be typed.
void QueueStartKeys() {
  const std::string script = AddressOption("keys");
  if (script.empty()) {
    return;
  }
  std::vector<KeyCode> keys;
  std::string why;
  if (!ParseKeyScript(script, keys, why)) {
    kirvo_start_keys_refused(why.c_str());
    return;
  }
  kirvo_queue_keys(keys.data(), static_cast<int>(keys.size()));
}

}  // namespace

// Room for count key codes (at least one), for kirvo_key_script_of.
extern "C" EMSCRIPTEN_KEEPALIVE KeyCode* kirvo_key_buffer(int count) {
  key_buffer.assign(static_cast<std::size_t>(std::max(count, 1)), 0);
  return key_buffer.data();
}

// The key script of the first count codes in the key buffer, valid until
// the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kirvo_key_script_of(int count) {
  const std::size_t used = std::min(key_buffer.size(), static_cast<std::size_t>(std::max(count, 0)));
  key_script = KeyScriptOf(std::vector<KeyCode>(key_buffer.begin(), key_buffer.begin() + static_cast<long>(used)));
  return key_script.c_str();
}

// Room for bytes bytes of text (at least one), for kirvo_key_of.
extern "C" EMSCRIPTEN_KEEPALIVE char* kirvo_text_buffer(int bytes) {
  text_buffer.assign(static_cast<std::size_t>(std::max(bytes, 1)), '\0');
  return text_buffer.data();
}

// The program's key for a key of the page's keyboard, from the
// KeyboardEvent's key and code: a printable ASCII character as itself, the
// keypad's decimal key as the point whatever the keyboard layout, and the
// keys a key script names (Enter, Backspace, Escape, F1..F12, the cursor
// and editing keys) as the key script types them; 0 for a key the program
// does not take (Tab among them, which moves the page's focus).
extern "C" EMSCRIPTEN_KEEPALIVE KeyCode kirvo_key_of(const char* key, const char* code) {
  const std::string_view name(key);
  if (name.size() == 1) {
    const auto ch = static_cast<unsigned char>(name[0]);
    if (std::string_view(code) == "NumpadDecimal") {
      return '.';
    }
    return ch >= 32 && ch < 127 ? ch : 0;
  }
  // The browser's names of the keys and the key script's.
  static constexpr std::pair<std::string_view, std::string_view> kNamedKeys[] = {{"Enter", "enter"},
                                                                                 {"Backspace", "backspace"},
                                                                                 {"Escape", "escape"},
                                                                                 {"F1", "f1"},
                                                                                 {"F2", "f2"},
                                                                                 {"F3", "f3"},
                                                                                 {"F4", "f4"},
                                                                                 {"F5", "f5"},
                                                                                 {"F6", "f6"},
                                                                                 {"F7", "f7"},
                                                                                 {"F8", "f8"},
                                                                                 {"F9", "f9"},
                                                                                 {"F10", "f10"},
                                                                                 {"F11", "f11"},
                                                                                 {"F12", "f12"},
                                                                                 {"ArrowUp", "up"},
                                                                                 {"ArrowDown", "down"},
                                                                                 {"ArrowLeft", "left"},
                                                                                 {"ArrowRight", "right"},
                                                                                 {"Home", "home"},
                                                                                 {"End", "end"},
                                                                                 {"PageUp", "pgup"},
                                                                                 {"PageDown", "pgdn"},
                                                                                 {"Insert", "insert"},
                                                                                 {"Delete", "delete"}};
  for (const auto& [browser, script] : kNamedKeys) {
    if (name == browser) {
      std::vector<KeyCode> keys;
      std::string why;
      if (ParseKeyScript("{" + std::string(script) + "}", keys, why) && keys.size() == 1) {
        return keys[0];
      }
    }
  }
  return 0;
}

int main() {
  // The browser's file system starts with a umask that takes every
  // permission from new files (so a file made with mkstemp and chmod-ed by
  // the umask could not be read back); use the usual one.
  umask(022);
  kirvo_mount_storage(kStorageDir);
  if (chdir(kStorageDir) != 0) {
    std::fprintf(stderr, "kirvo: cannot use the folder %s\n", kStorageDir);
  }
  SetEventSink([](std::string_view line) { kirvo_log_line(line.data(), static_cast<int>(line.size())); });
  SetEndOfRunRoutine([]() { kirvo_end_of_run(); });

  DeviceSpec device;
  const std::string size = AddressOption("size");
  if (!size.empty() && !ParseDeviceSize(size, device)) {
    std::fprintf(stderr, "kirvo: size must be %s, not \"%s\"\n", DeviceSizeRule().c_str(), size.c_str());
  }
  device.max_color = kirvo_device_mono() != 0 ? 1 : 15;
  SetStartDevice(device);
  SetBackend(MakeWindowBackend(kirvo_device_square_pixels() != 0));
  SetPrintOutput(MakePagePrintOutput());
  kirvo_offer_key_script_writer();
  kirvo_tell_page(kMainMenuTitle);
  QueueStartKeys();
  Halt(RunKirvo());
}
