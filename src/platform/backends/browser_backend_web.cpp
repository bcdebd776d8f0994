// The browser backend: the screen drawn on the page's canvas through the
// palette, keys from the page's keyboard events and its on-screen keys, the
// tone from Web Audio. The page script (web/kirvo_page.js) provides the
// Module.kirvo* functions called here. The blocking waits (a key, Delay)
// give the browser its turn through Asyncify.
//
// The canvas shows the framebuffer's own pixels when the page shows them at
// a whole multiple of their size; at any other size the page asks for the
// picture at the canvas's real pixel size (kirvo_draw_at), and the screen is
// drawn again from its drawing record at that size, sharp at any scale.
// Whenever the program waits for a key the page is told which keys it waits
// for (OfferedKeys) and the screen's transcript (ScreenTranscript), from
// which the page shows its keys and the screen's text.
//
// It is the "window" of the browser build, so it is what MakeWindowBackend
// returns there.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formats/drawing_record.h"
#include "formats/image.h"
#include "platform/backend.h"
#include "platform/picture_shape.h"
#include "platform/screen_files.h"

namespace {

// clang-format off
// Opens the canvas, after giving the page Module.kirvoDrawAt(width,
// height) (kirvo_draw_at), Module.kirvoTranscript() (the screen's
// transcript, kirvo_screen_transcript), and for its Save button
// Module.kirvoScreenSvg() and Module.kirvoScreenRgba() (the screen as SVG,
// and its pixels at its own size).
EM_JS(void, kirvo_open_canvas, (int width, int height, int shown_width, int shown_height), {
  Module.kirvoDrawAt = (drawnWidth, drawnHeight) => _kirvo_draw_at(drawnWidth, drawnHeight);
  Module.kirvoTranscript = () => UTF8ToString(_kirvo_screen_transcript());
  Module.kirvoScreenSvg = () => UTF8ToString(_kirvo_screen_svg());
  Module.kirvoScreenRgba = () => {
    const at = _kirvo_screen_rgba();
    return HEAPU8.slice(at, at + width * height * 4);
  };
  Module.kirvoOpen(width, height, shown_width, shown_height);
});

EM_JS(void, kirvo_show_frame, (const std::uint8_t* rgba, int width, int height), {
  Module.kirvoShow(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

// The keys the program waits for, five numbers each (the key code and the
// box x, y, w, h of the line that names it, in device pixels; w = 0 for
// none) and the texts of those lines (a line each, empty for none), and the
// screen's transcript.
EM_JS(void, kirvo_show_wait, (const int* keys, int count, const char* key_lines, const char* transcript), {
  const numbers = HEAP32.subarray(keys >> 2, (keys >> 2) + count * 5);
  const lines = UTF8ToString(key_lines).split('\n');
  const offered = [];
  for (let i = 0; i < count; ++i) {
    const at = i * 5;
    offered.push({ code: numbers[at], x: numbers[at + 1], y: numbers[at + 2], w: numbers[at + 3], h: numbers[at + 4],
      line: lines[i] || "" });
  }
  Module.kirvoWait(offered, UTF8ToString(transcript));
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
  ~BrowserBackend() override;
  bool Open(const DeviceSpec& device, std::string& why) override;
  void Present() override;
  // Shows the picture at width x height pixels from now on (drawn again
  // from the drawing record), or the framebuffer's own pixels for 0 x 0.
  void DrawAt(int width, int height);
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
  int drawn_width_ = 0;
  int drawn_height_ = 0;
  // Set while the page is told that the canvas opens.
  bool opening_ = false;
};

// The backend that runs, for the functions the page calls.
BrowserBackend* g_running = nullptr;

// The screen's transcript as last handed to the page.
std::string g_transcript;

BrowserBackend::~BrowserBackend() {
  if (g_running == this) {
    g_running = nullptr;
  }
}

bool BrowserBackend::Open(const DeviceSpec& device, std::string& /*why*/) {
  device_ = device;
  // The page shows the picture at whole multiples of its shown size (4:3
  // unless pixels are square), or scaled down to fit.
  const PictureSize shown = ShownPictureSize(device.width, device.height, square_pixels_);
  g_running = this;
  open_ = true;
  // The page lays itself out and says at which size it shows the picture
  // (DrawAt). The screen is blank until the program first waits, which
  // presents it, so nothing is drawn before: the first load's work is kept
  // short.
  opening_ = true;
  kirvo_open_canvas(device.width, device.height, shown.width, shown.height);
  opening_ = false;
  return true;
}

// The record stands for the screen unless it has left operations out; one
// of another device size (none such is kept) would not either.
void BrowserBackend::Present() {
  if (!open_) {
    return;
  }
  Palette displayed{};
  for (int value = 0; value < 16; ++value) {
    displayed[static_cast<std::size_t>(value)] = DisplayedColor(value);
  }
  const DrawingRecord& record = ScreenDrawing();
  const bool redraw = drawn_width_ > 0 && drawn_height_ > 0 && record.complete && record.width == device_.width &&
                      record.height == device_.height;
  if (redraw) {
    const IndexedImage picture = RenderDrawingAt(record, drawn_width_, drawn_height_);
    RgbaPixels(picture.pixels, displayed, rgba_);
    kirvo_show_frame(rgba_.data(), picture.width, picture.height);
  } else {
    RgbaPixels(FramebufferPixels(), displayed, rgba_);
    kirvo_show_frame(rgba_.data(), device_.width, device_.height);
  }
}

void BrowserBackend::DrawAt(int width, int height) {
  drawn_width_ = std::clamp(width, 0, kMaxShownSide);
  drawn_height_ = std::clamp(height, 0, kMaxShownSide);
  if (!opening_) {
    Present();
  }
}

// Files the program wrote (the printer choice) are saved to the browser's
// storage whenever the program waits for the user; the page learns what it
// waits for.
KeyCode BrowserBackend::WaitKey() {
  // The browser gets its turn between drawing the screen and showing it, and
  // between showing it and the keys, so that none of these runs long.
  emscripten_sleep(0);
  Present();
  emscripten_sleep(0);
  kirvo_persist();
  std::vector<int> keys;
  std::string key_lines;
  for (const OfferedKey& key : OfferedKeys()) {
    keys.insert(keys.end(), {key.code, key.x, key.y, key.w, key.h});
    key_lines += key.text + "\n";
  }
  g_transcript = ScreenTranscript();
  kirvo_show_wait(keys.data(), static_cast<int>(keys.size() / 5), key_lines.c_str(), g_transcript.c_str());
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

// The page shows the picture at width x height pixels (its canvas's real
// size), or at a whole multiple of the screen's pixels for 0 x 0.
extern "C" EMSCRIPTEN_KEEPALIVE void kirvo_draw_at(int width, int height) {
  if (g_running != nullptr) {
    g_running->DrawAt(width, height);
  }
}

// The transcript of the screen as it stands (the page's Copy button), valid
// until the next call or wait.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kirvo_screen_transcript() {
  g_transcript = ScreenTranscript();
  return g_transcript.c_str();
}

// The screen's drawing as an SVG document (the page's Save), or "" when the
// drawing cannot stand for the screen; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kirvo_screen_svg() {
  static std::string svg;
  std::string note;
  svg = ScreenSvg(note);
  return svg.c_str();
}

// The screen as shown at its own size, four bytes a pixel (the page's Save
// as PNG); valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* kirvo_screen_rgba() {
  static std::vector<std::uint8_t> rgba;
  const IndexedImage screen = ScreenPicture();
  RgbaPixels(screen.pixels, screen.palette, rgba);
  return rgba.data();
}

std::unique_ptr<Backend> MakeWindowBackend(bool square_pixels) {
  return std::make_unique<BrowserBackend>(square_pixels);
}
