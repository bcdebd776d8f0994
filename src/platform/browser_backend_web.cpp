// The browser backend: the framebuffer drawn on the page's canvas through the
// palette, keys from the page's keyboard events, the tone from Web Audio.
// The page script (web/kirvo_page.js) provides the Module.kirvo* functions
// called here. The blocking waits (a key, Delay, the print dialog) give the
// browser its turn through Asyncify.
//
// It is the "window" of the browser build, so it is what MakeWindowBackend
// returns there.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/drawing_record.h"
#include "platform/pgl_codec.h"
#include "platform/picture_shape.h"
#include "platform/print_image.h"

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

EM_ASYNC_JS(void, kirvo_offer_print, (const std::uint8_t* rgba, int width, int height), {
  await Module.kirvoOfferPrint(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});

EM_ASYNC_JS(void, kirvo_print_failed, (const char* why), {
  await Module.kirvoPrintFailed(UTF8ToString(why));
});

// clang-format on

// Fills rgba (4 bytes a pixel) with the colours of colour numbers in the
// palette (of PaletteEntry or PrintColour, each with r, g and b).
template <typename Colour>
void ToRgba(const std::vector<std::uint8_t>& values, const std::array<Colour, 16>& palette,
            std::vector<std::uint8_t>& rgba) {
  const std::size_t count = values.size();
  rgba.resize(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    const Colour& c = palette[values[i] & 15];
    rgba[i * 4] = c.r;
    rgba[i * 4 + 1] = c.g;
    rgba[i * 4 + 2] = c.b;
    rgba[i * 4 + 3] = 255;
  }
}

class BrowserBackend : public Backend {
 public:
  explicit BrowserBackend(bool square_pixels) : square_pixels_(square_pixels) {}
  bool Open(const DeviceSpec& device, std::string& why) override;
  void Present() override;
  KeyCode WaitKey() override;
  void Delay(int ms) override;
  void ToneOn(int hz) override;
  void ToneOff() override;
  int RunPrint(const PrintRun& run) override;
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
  std::array<PaletteEntry, 16> displayed{};
  for (int value = 0; value < 16; ++value) {
    displayed[static_cast<std::size_t>(value)] = DisplayedColor(value);
  }
  ToRgba(FramebufferPixels(), displayed, rgba_);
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

// The browser starts no programs. The print run is answered by showing the
// picture the print utility would print (RenderPrintPicture: turned for
// /O=L, dark on white for /I=ON, as the batch's options say) in the
// browser's print dialog; it returns once the user has closed the dialog, as
// the print run returns once its print utility has ended. A batch option the
// print utility would refuse, or a capture that cannot be read, is reported
// in the dialog instead and prints nothing.
int BrowserBackend::RunPrint(const PrintRun& run) {
  Present();
  kirvo_persist();
  PrintOptions options;
  std::string why;
  for (const std::string& word : run.batch_words) {
    if (IsPrintOption(word) && !ApplyPrintOption(word, options, why)) {
      kirvo_print_failed(why.c_str());
      return 1;
    }
  }
  PglImage capture;
  if (!ReadPglFile(run.capture_file, capture, why)) {
    kirvo_print_failed(why.c_str());
    return 1;
  }
  // As the print utility prints: the screen drawn again from its drawing
  // record at the paper's resolution when the record fits the capture, else
  // the captured pixels.
  IndexedImage printed{capture.width, capture.height, std::move(capture.pixels)};
  if (DrawingFitsCapture(run.drawing, capture.width, capture.height)) {
    printed = RenderDrawing(run.drawing, capture.width, capture.height, PaperScale(capture.width, capture.height));
  }
  const PrintPicture picture = RenderPrintPicture(printed, options);
  std::vector<std::uint8_t> rgba;
  ToRgba(picture.pixels, picture.palette, rgba);
  kirvo_offer_print(rgba.data(), picture.width, picture.height);
  return 0;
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
