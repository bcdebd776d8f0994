// KIRVO's entry point in the browser. The page (web/kirvo_page.js) has
// chosen the device size and colour count from the page's address; the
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

EM_JS(int, kirvo_device_width, (), { return Module.kirvoDevice.width; });
EM_JS(int, kirvo_device_height, (), { return Module.kirvoDevice.height; });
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

// The start keys from the address, one byte a character; a character that
// is not plain ASCII becomes DEL, which no key script accepts.
EM_JS(int, kirvo_start_keys_length, (), { return Module.kirvoDevice.keys.length; });
EM_JS(void, kirvo_start_keys_copy, (char* text, int length), {
  const keys = Module.kirvoDevice.keys;
  for (let i = 0; i < length; ++i) {
    const code = keys.charCodeAt(i);
    HEAPU8[text + i] = code < 127 ? code : 127;
  }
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

// Queues the address's key script ahead of the user's keys, or tells the
// page why it cannot be typed.
void QueueStartKeys() {
  const int length = kirvo_start_keys_length();
  if (length == 0) {
    return;
  }
  std::string script(static_cast<std::size_t>(length), '\0');
  kirvo_start_keys_copy(script.data(), length);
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
  device.width = kirvo_device_width();
  device.height = kirvo_device_height();
  device.max_color = kirvo_device_mono() != 0 ? 1 : 15;
  SetStartDevice(device);
  SetBackend(MakeWindowBackend(kirvo_device_square_pixels() != 0));
  SetPrintOutput(MakePagePrintOutput());
  kirvo_offer_key_script_writer();
  QueueStartKeys();
  Halt(RunKirvo());
}
