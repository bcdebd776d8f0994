// The window backend: the framebuffer shown in an SDL2 window, its picture
// stretched to 4:3 unless pixels are to be square (see picture_shape.h), then
// scaled by the largest whole factor that fits (nearest-neighbour,
// letterboxed), keys from
// the SDL keyboard and text-input events, the tone from an SDL audio stream.
// SDL types stay in this file.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "os/shared_library.h"
#include "platform/backend.h"
#include "platform/picture_shape.h"
#include "platform/screen_files.h"

namespace {

// SDL2 is loaded when the window opens instead of being linked into the
// program: a scripted run then never maps it nor the fifty-odd libraries it
// pulls in (sound servers, codecs, X and Wayland), which would more than
// double its memory and its start-up time. These are the SDL functions the
// backend calls, found by name in the loaded library.
// clang-format off
#define KIRVO_SDL_FUNCTIONS(X) \
  X(SDL_CloseAudioDevice) X(SDL_CreateRGBSurfaceWithFormatFrom) X(SDL_CreateRenderer) X(SDL_CreateTexture) \
  X(SDL_CreateWindow) X(SDL_DestroyRenderer) X(SDL_DestroyTexture) X(SDL_DestroyWindow) X(SDL_EventState) \
  X(SDL_FreeSurface) X(SDL_GetCurrentVideoDriver) X(SDL_GetDisplayBounds) X(SDL_GetDisplayUsableBounds) \
  X(SDL_GetError) X(SDL_GetTicks64) X(SDL_GetWindowFlags) X(SDL_Init) X(SDL_InitSubSystem) X(SDL_OpenAudioDevice) \
  X(SDL_PauseAudioDevice) X(SDL_Quit) X(SDL_QuitSubSystem) X(SDL_RenderClear) X(SDL_RenderCopy) \
  X(SDL_RenderPresent) X(SDL_RenderSetIntegerScale) X(SDL_RenderSetLogicalSize) X(SDL_SetClipboardText) \
  X(SDL_SetHint) X(SDL_SetRenderDrawColor) X(SDL_SetWindowBordered) X(SDL_SetWindowFullscreen) X(SDL_SetWindowIcon) \
  X(SDL_SetWindowMinimumSize) X(SDL_SetWindowPosition) X(SDL_SetWindowSize) X(SDL_StartTextInput) \
  X(SDL_UpdateTexture) X(SDL_WaitEvent) X(SDL_WaitEventTimeout) X(SDL_WasInit)
// clang-format on

struct SdlFunctions {
  KIRVO_SDL_FUNCTIONS(KIRVO_FUNCTION_POINTER)
};
SdlFunctions sdl;
void* g_sdl_library = nullptr;

// The shared library of SDL2 by its versioned name.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

// Loads SDL2 and finds its functions, once; the library stays loaded for the
// rest of the run. False with the reason when it cannot be loaded.
bool LoadSdl(std::string& why) {
  return LoadSharedLibraryOnce(
      g_sdl_library, kSdlLibrary, "SDL2",
      [](void* library) {
        SdlFunctions& functions = sdl;
        return true KIRVO_SDL_FUNCTIONS(KIRVO_FIND_FUNCTION);
      },
      why);
}

// ALSA's library reports every device it cannot open on stderr, eight lines
// at start-up on a machine without a sound card. The program is silent
// there anyway, so ALSA's messages are dropped: its error handler is set to
// one that prints nothing before SDL opens the sound system. SDL loads the
// same library, which stays loaded for the rest of the run.
void SilentAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/, const char* /*fmt*/,
                     ...) {}

void SilenceAlsa() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  int (*set_handler)(ErrorHandler) = nullptr;
  std::string why;
  if (LoadSharedLibrary(
          "libasound.so.2", "ALSA",
          [&set_handler](void* library) { return FindFunction(library, "snd_lib_error_set_handler", set_handler); },
          why) != nullptr) {
    set_handler(SilentAlsaError);
  }
}

// Whether the window fills the screen (SetWindowFullscreen).
bool g_fullscreen = false;
// The window icon (SetWindowIcon), or none.
const std::uint32_t* g_icon_argb = nullptr;
int g_icon_side = 0;

constexpr int kSampleRate = 44100;

// The tone currently wanted by the program; 0 is silence. The audio callback
// reads it on the audio thread.
std::atomic<int> g_tone_hz{0};

void AudioCallback(void* userdata, Uint8* stream, int len) {
  auto* phase = static_cast<double*>(userdata);
  auto* samples = reinterpret_cast<Sint16*>(stream);
  const int count = len / static_cast<int>(sizeof(Sint16));
  const int hz = g_tone_hz.load();
  for (int i = 0; i < count; ++i) {
    if (hz <= 0) {
      samples[i] = 0;
      continue;
    }
    *phase += static_cast<double>(hz) / kSampleRate;
    if (*phase >= 1.0) {
      *phase -= 1.0;
    }
    samples[i] = static_cast<Sint16>(*phase < 0.5 ? 6000 : -6000);
  }
}

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(bool square_pixels) : square_pixels_(square_pixels) {}
  bool Open(const DeviceSpec& device, std::string& why) override;
  void Present() override;
  KeyCode WaitKey() override;
  void Delay(int ms) override;
  void ToneOn(int hz) override;
  void ToneOff() override;
  void Close() override;

 private:
  void HandleEvent(const SDL_Event& event);
  void PumpFor(Uint32 ms);
  void OpenAudio();
  void CloseAudio();
  bool HandleCommandKey(const SDL_KeyboardEvent& key);
  bool HandleWindowKey(const SDL_KeyboardEvent& key);
  void SetFullscreen(bool fullscreen);

  bool square_pixels_ = false;
  DeviceSpec device_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  // The size the window opens at when it does not fill the screen.
  int windowed_width_ = 0;
  int windowed_height_ = 0;
  // The window was opened filling the screen, as large as the screen and
  // without borders, and has not left full screen since.
  bool opened_fullscreen_ = false;
  double phase_ = 0.0;
  std::vector<Uint32> argb_;
  std::deque<KeyCode> keys_;
  bool open_ = false;
  bool audio_tried_ = false;
  bool first_frame_shown_ = false;
  // The keypad's decimal key was pressed; the character it types is taken
  // as a point.
  bool keypad_decimal_ = false;
};

bool SdlBackend::Open(const DeviceSpec& device, std::string& why) {
  device_ = device;
  if (!LoadSdl(why)) {
    return false;
  }
  // Without a Wayland session, SDL's Wayland probe only prints a complaint
  // on stderr; leave it out of the drivers tried unless the user chose one.
  if (std::getenv("WAYLAND_DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    sdl.SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
  }
  // SDL2 takes the window's class (X11) and application id (Wayland) from
  // the environment when the video system starts; a value the user has put
  // there stays.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  if (sdl.SDL_Init(SDL_INIT_VIDEO) != 0) {
    why = std::string("cannot start the display: ") + sdl.SDL_GetError();
    return false;
  }
  const char* driver = sdl.SDL_GetCurrentVideoDriver();
  const std::string driver_name = driver != nullptr ? driver : "";
  if (driver_name.empty() || driver_name == "offscreen" || driver_name == "dummy") {
    why = "no display available (video driver \"" + driver_name + "\")";
    sdl.SDL_Quit();
    return false;
  }
  const PictureSize picture = ShownPictureSize(device.width, device.height, square_pixels_);
  int scale = 1;
  SDL_Rect usable{};
  if (sdl.SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    scale = std::max(1, std::min(usable.w / picture.width, usable.h / picture.height));
  }
  sdl.SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // The frame is only copied and scaled by a whole factor, which SDL's
  // software renderer does on the window's own surface. Any other choice
  // starts OpenGL, even to back the window surface, and an OpenGL driver (on
  // a machine without a GPU, Mesa's llvmpipe) costs some 100 MB of memory and
  // much of the start-up time. SDL_RENDER_DRIVER and
  // SDL_FRAMEBUFFER_ACCELERATION in the environment still take precedence.
  sdl.SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  sdl.SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Full screen is asked of the window manager; the window is made as large
  // as the screen as well, so that it fills it even where no window manager
  // runs.
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  windowed_width_ = picture.width * scale;
  windowed_height_ = picture.height * scale;
  int width = windowed_width_;
  int height = windowed_height_;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  SDL_Rect screen{};
  opened_fullscreen_ = false;
  if (g_fullscreen && sdl.SDL_GetDisplayBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
    x = screen.x;
    y = screen.y;
    width = screen.w;
    height = screen.h;
    flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    opened_fullscreen_ = true;
  }
  window_ = sdl.SDL_CreateWindow("KIRVO", x, y, width, height, flags);
  if (window_ != nullptr) {
    // Never smaller than the picture at scale 1, so none of it is cut off.
    sdl.SDL_SetWindowMinimumSize(window_, picture.width, picture.height);
    if (g_icon_argb != nullptr) {
      SDL_Surface* icon =
          sdl.SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(g_icon_argb), g_icon_side, g_icon_side, 32,
                                                 g_icon_side * 4, SDL_PIXELFORMAT_ARGB8888);
      if (icon != nullptr) {
        sdl.SDL_SetWindowIcon(window_, icon);
        sdl.SDL_FreeSurface(icon);
      }
    }
    renderer_ = sdl.SDL_CreateRenderer(window_, -1, 0);
  }
  if (renderer_ != nullptr) {
    texture_ = sdl.SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, device.width,
                                     device.height);
  }
  if (texture_ == nullptr) {
    why = std::string("cannot open the window: ") + sdl.SDL_GetError();
    Close();
    return false;
  }
  // The frame is copied onto the whole picture, stretched to its shape; the
  // picture itself is scaled by a whole factor.
  sdl.SDL_RenderSetLogicalSize(renderer_, picture.width, picture.height);
  sdl.SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  argb_.assign(static_cast<std::size_t>(device.width) * static_cast<std::size_t>(device.height), 0);
  sdl.SDL_StartTextInput();
  // Nothing is presented yet: the first frame is shown when the program first
  // waits (for a key, a delay or a command), with its first screen drawn.
  open_ = true;
  return true;
}

// Sound is optional: without an audio device the program stays silent. The
// device is opened once the first frame is on the screen (or at the first
// tone, should one come earlier), so that starting the sound system, which
// can take longer than opening the window, does not delay the first screen.
void SdlBackend::OpenAudio() {
  if (audio_tried_) {
    return;
  }
  audio_tried_ = true;
  SilenceAlsa();
  // Sound devices coming and going are of no interest. Left on, SDL's
  // device-watching thread posts an event for each, waking the event loop by
  // sending a message to the window, which fails (and ends the program with
  // an X error) when it comes while the window is being closed.
  sdl.SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
  sdl.SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
  if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = AudioCallback;
    want.userdata = &phase_;
    audio_ = sdl.SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio_ != 0) {
      sdl.SDL_PauseAudioDevice(audio_, 0);
    }
  }
}

// The sound system is shut down whole, its threads with it, before the
// window goes.
void SdlBackend::CloseAudio() {
  if (audio_ != 0) {
    sdl.SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }
  if (sdl.SDL_WasInit(SDL_INIT_AUDIO) != 0) {
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlBackend::Present() {
  if (!open_) {
    return;
  }
  const std::vector<std::uint8_t>& pixels = FramebufferPixels();
  Uint32 palette[16];
  for (int i = 0; i < 16; ++i) {
    const PaletteEntry c = DisplayedColor(i);
    palette[i] = 0xFF000000u | (static_cast<Uint32>(c.r) << 16) | (static_cast<Uint32>(c.g) << 8) | c.b;
  }
  for (std::size_t i = 0; i < pixels.size() && i < argb_.size(); ++i) {
    argb_[i] = palette[pixels[i] & 15];
  }
  sdl.SDL_UpdateTexture(texture_, nullptr, argb_.data(), device_.width * static_cast<int>(sizeof(Uint32)));
  sdl.SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  sdl.SDL_RenderClear(renderer_);
  sdl.SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  sdl.SDL_RenderPresent(renderer_);
}

// Turns one SDL event into queued keys. Characters come from text input
// (ASCII only); Enter, Backspace and Tab from key presses; function (but
// F11), cursor and editing keys become extended keys with their PC scan
// codes. The window's own keys (HandleCommandKey, HandleWindowKey) are not
// queued. Closing the window ends the program normally.
void SdlBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Halt(0);
    case SDL_TEXTINPUT:
      if (keypad_decimal_ && (std::string(event.text.text) == "," || std::string(event.text.text) == ".")) {
        keypad_decimal_ = false;
        keys_.push_back('.');
        break;
      }
      for (const char* p = event.text.text; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte >= 32 && byte < 127) {
          keys_.push_back(byte);
        }
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode sym = event.key.keysym.sym;
      // The keypad's decimal key types "," in many keyboard layouts; the
      // program's numbers take a point.
      keypad_decimal_ = event.key.keysym.scancode == SDL_SCANCODE_KP_PERIOD && sym != SDLK_DELETE;
      if (HandleCommandKey(event.key) || HandleWindowKey(event.key)) {
        break;
      }
      if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
        keys_.push_back(EnterKey);
      } else if (sym == SDLK_BACKSPACE) {
        keys_.push_back(BackspaceKey);
      } else if (sym == SDLK_TAB) {
        keys_.push_back(TabKey);
      } else if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        keys_.push_back(ExtendedKey + scan::F1 + static_cast<int>(sym - SDLK_F1));
      } else if (sym == SDLK_F12) {
        keys_.push_back(ExtendedKey + scan::F12);
      } else if (sym == SDLK_UP) {
        keys_.push_back(ExtendedKey + scan::Up);
      } else if (sym == SDLK_DOWN) {
        keys_.push_back(ExtendedKey + scan::Down);
      } else if (sym == SDLK_LEFT) {
        keys_.push_back(ExtendedKey + scan::Left);
      } else if (sym == SDLK_RIGHT) {
        keys_.push_back(ExtendedKey + scan::Right);
      } else if (sym == SDLK_HOME) {
        keys_.push_back(ExtendedKey + scan::Home);
      } else if (sym == SDLK_END) {
        keys_.push_back(ExtendedKey + scan::End);
      } else if (sym == SDLK_PAGEUP) {
        keys_.push_back(ExtendedKey + scan::PgUp);
      } else if (sym == SDLK_PAGEDOWN) {
        keys_.push_back(ExtendedKey + scan::PgDn);
      } else if (sym == SDLK_INSERT) {
        keys_.push_back(ExtendedKey + scan::Insert);
      } else if (sym == SDLK_DELETE) {
        keys_.push_back(ExtendedKey + scan::Delete);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Present();
      }
      break;
    default:
      break;
  }
}

// Ctrl+C puts the screen's transcript (ScreenTranscript) on the clipboard;
// Ctrl+S saves the screen as a new PNG, and its drawing as an SVG beside it,
// beside the prints. Both
// are the window's own: the screens never see these keys. True when the key
// was one of them.
bool SdlBackend::HandleCommandKey(const SDL_KeyboardEvent& key) {
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0 && (key.keysym.mod & (KMOD_ALT | KMOD_GUI)) == 0;
  if (!ctrl || key.repeat != 0) {
    return false;
  }
  if (key.keysym.sym == SDLK_c) {
    sdl.SDL_SetClipboardText(ScreenTranscript().c_str());
    return true;
  }
  if (key.keysym.sym == SDLK_s) {
    std::string error;
    if (SaveScreen(error).empty()) {
      std::fprintf(stderr, "kirvo: cannot save the screen: %s\n", error.c_str());
    }
    return true;
  }
  return false;
}

// F11 switches between filling the screen and the window; Escape leaves full
// screen and does nothing in the window. Both are the window's own whatever
// the modifiers held (the screens never see them, and ignored both before);
// a key held down switches once. True when the key was one of them.
bool SdlBackend::HandleWindowKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  if (sym != SDLK_F11 && sym != SDLK_ESCAPE) {
    return false;
  }
  if (key.repeat == 0) {
    const bool fullscreen = (sdl.SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (sym == SDLK_F11 || fullscreen) {
      SetFullscreen(!fullscreen);
    }
  }
  return true;
}

// Asks the window manager to make the window fill the screen, or to give it
// back its place. A window opened filling the screen has no other place: the
// first time it leaves full screen it takes the borders and the size it would
// have had, centred. The picture is drawn again when the new size arrives.
void SdlBackend::SetFullscreen(bool fullscreen) {
  if (sdl.SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::fprintf(stderr, "kirvo: cannot %s full screen: %s\n", fullscreen ? "enter" : "leave", sdl.SDL_GetError());
    return;
  }
  if (!fullscreen && opened_fullscreen_) {
    opened_fullscreen_ = false;
    sdl.SDL_SetWindowBordered(window_, SDL_TRUE);
    sdl.SDL_SetWindowSize(window_, windowed_width_, windowed_height_);
    sdl.SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

KeyCode SdlBackend::WaitKey() {
  Present();
  // The start-up measurement sets KIRVO_FIRST_FRAME_EXIT: the first frame the
  // program waits on (the main menu) is then its last. The time it was
  // presented goes to standard output as "first-frame-ns N", N being the
  // steady clock (CLOCK_MONOTONIC) in nanoseconds, and the run ends.
  if (!first_frame_shown_) {
    first_frame_shown_ = true;
    if (std::getenv("KIRVO_FIRST_FRAME_EXIT") != nullptr) {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::printf("first-frame-ns %lld\n",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
      std::fflush(stdout);
      EndRun(0);
    }
    OpenAudio();
  }
  SDL_Event event;
  while (keys_.empty()) {
    if (sdl.SDL_WaitEvent(&event) != 0) {
      HandleEvent(event);
    }
  }
  const KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

void SdlBackend::PumpFor(Uint32 ms) {
  const Uint64 deadline = sdl.SDL_GetTicks64() + ms;
  SDL_Event event;
  for (;;) {
    const Uint64 now = sdl.SDL_GetTicks64();
    if (now >= deadline) {
      break;
    }
    if (sdl.SDL_WaitEventTimeout(&event, static_cast<int>(deadline - now)) != 0) {
      HandleEvent(event);
    }
  }
}

void SdlBackend::Delay(int ms) {
  Present();
  PumpFor(static_cast<Uint32>(ms));
}

void SdlBackend::ToneOn(int hz) {
  OpenAudio();
  g_tone_hz.store(hz);
}

void SdlBackend::ToneOff() {
  g_tone_hz.store(0);
}

void SdlBackend::Close() {
  if (g_sdl_library == nullptr) {
    return;
  }
  CloseAudio();
  if (texture_ != nullptr) {
    sdl.SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (renderer_ != nullptr) {
    sdl.SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (window_ != nullptr) {
    sdl.SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (open_ || sdl.SDL_WasInit(0) != 0) {
    sdl.SDL_Quit();
  }
  open_ = false;
  audio_tried_ = false;
  first_frame_shown_ = false;
}

}  // namespace

void SetWindowFullscreen(bool fullscreen) {
  g_fullscreen = fullscreen;
}

void SetWindowIcon(const std::uint32_t* argb, int side) {
  g_icon_argb = argb;
  g_icon_side = side;
}

std::unique_ptr<Backend> MakeWindowBackend(bool square_pixels) {
  return std::make_unique<SdlBackend>(square_pixels);
}
