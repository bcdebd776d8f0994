// The browser backend: the framebuffer drawn on the page's canvas through the
// palette, keys from the page's keyboard events, the tone from Web Audio.
// The page script (web/kirvo_page.js) provides the Module.kirvo* functions
// called here. The blocking waits (a key, Delay) give the browser its turn
// through Asyncify.
//
// It is the "window" of the browser build, so it is what MakeWindowBackend
// returns there.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formats/image.h"
#include "platform/backend.h"
#include "platform/picture_shape.h"

namespace {

// clang-format off
EM_JS(void, kirvo_open_canvas, (int width, int height, int shown_width, int shown_height), {
  Module.kirvoOpen(width, height, shown_width, shown_height);
});

EM_JS(void, kirvo_show_frame, (const std::uint8_t* rgba, int width, int height), {
  Module.kirvoShow(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_ASYNC_JS(int, kirvo_next_key, (), {
  return await Module.kirvoNextKey();
});

EM_JS(void, kirvo_tone, (int hz), {
  Module.kirvoTone(hz);
});

EM_JS(void, kirvo_persist, (), {
  if (Module.kirvoSaveFiles) Module.kirvoSaveFiles();
});

// clang-format on

class BrowserBackend : public Backend {
 public:
  explicit BrowserBackend(bool square_pixels) : square_pixels_(square_pixels) {}
  bool Open(const DeviceSpec& device, std::string& why) override;
  void Present() override;
  KeyCode WaitKey() override;
  void Delay(int ms) override;
  void ToneOn(int hz) override;
  void ToneOff() override;
  void Close() override;

 private:
  DeviceSpec device_;
  bool square_pixels_ = false;
  std::vector<std::uint8_t> rgba_;
  bool open_ = false;
};

bool BrowserBackend::Open(const DeviceSpec& device, std::string& /*why*/) {
  device_ = device;
  // The page shows the picture at whole multiples of its shown size (4:3
  // unless pixels are square), or scaled down to fit.
  const PictureSize shown = ShownPictureSize(device.width, device.height, square_pixels_);
  kirvo_open_canvas(device.width, device.height, shown.width, shown.height);
  open_ = true;
  Present();
  return true;
}

void BrowserBackend::Present() {
  if (!open_) {
    return;
  }
  Palette displayed{};
  for (int value = 0; value < 16; ++value) {
    displayed[static_cast<std::size_t>(value)] = DisplayedColor(value);
  }
  RgbaPixels(FramebufferPixels(), displayed, rgba_);
  kirvo_show_frame(rgba_.data(), device_.width, device_.height);
}

// Files the program wrote (the printer choice) are saved to the browser's
// storage whenever the program waits for the user.
KeyCode BrowserBackend::WaitKey() {
  Present();
  kirvo_persist();
  return kirvo_next_key();
}

void BrowserBackend::Delay(int ms) {
  Present();
  emscripten_sleep(static_cast<unsigned>(ms));
}

void BrowserBackend::ToneOn(int hz) {
  kirvo_tone(hz);
}

void BrowserBackend::ToneOff() {
  kirvo_tone(0);
}

void BrowserBackend::Close() {
  if (!open_) {
    return;
  }
  open_ = false;
  kirvo_persist();
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(bool square_pixels) {
  return std::make_unique<BrowserBackend>(square_pixels);
}
