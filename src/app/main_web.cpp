// KIRVO's entry point in the browser. The page (web/kirvo_page.js) has
// chosen the device size and colour count from the page's address; the
// working directory is a folder kept in the browser's IndexedDB, so the
// printer choice (PP.BAT) survives a reload; the event log goes to the page
// (window.kirvoLog). When the program ends, the page says so and the run
// stays where it stopped.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "app/main_menu.h"
#include "platform/event_log.h"
#include "platform/graph.h"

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

// The end of the run: the files are saved, the page says that the program
// has ended, and the run stays suspended for good instead of unwinding
// through the browser's event loop.
EM_ASYNC_JS(void, kirvo_end_of_run, (), {
  if (Module.kirvoSaveFiles) await Module.kirvoSaveFiles();
  Module.kirvoEnded();
  await new Promise(() => {});
});

EM_JS(void, kirvo_log_line, (const char* line, int length), {
  Module.kirvoLogLine(UTF8ToString(line, length));
});
// clang-format on

}  // namespace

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
  Halt(RunKirvo());
}
