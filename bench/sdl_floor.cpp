// The floor of the start-up measurement: the least an SDL2 program does to
// show KIRVO's window. It opens the same window as the window backend (same
// video-driver choice, size, scale, software renderer and streaming texture,
// no sound and no text input), presents
// one cleared frame, writes "first-frame-ns N" (N the steady clock in
// nanoseconds when the frame was presented) to standard output and ends.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int /*argc*/, char** /*argv*/) {
  constexpr int kWidth = 640;
  constexpr int kHeight = 480;
  if (std::getenv("WAYLAND_DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    return 1;
  }
  int scale = 1;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    scale = std::max(1, std::min(usable.w / kWidth, usable.h / kHeight));
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("KIRVO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                                        kHeight * scale, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                 SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                             : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  const std::vector<Uint32> argb(static_cast<std::size_t>(kWidth) * kHeight, 0xFF000000u);
  SDL_UpdateTexture(texture, nullptr, argb.data(), kWidth * static_cast<int>(sizeof(Uint32)));
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("first-frame-ns %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fflush(stdout);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
