// kirvo_screens: the screen catalogue for scripts (scripts/screens,
// scripts/bench) and the picture comparison of scripts/screens.
//
//   kirvo_screens shots                    every reference picture, one a line:
//                                          STEM <tab> WxH <tab> mono|colour <tab> KEYS
//   kirvo_screens walk                     the keys of one run through every screen
//   kirvo_screens compare EXPECTED ACTUAL DIFF
//                                          exit 0 when the two PNGs show the same
//                                          pixels; otherwise writes DIFF, prints the
//                                          first difference and exits 1
//
// Exit code 2 on a command-line or file error.
#include <cstdio>
#include <string>

#include "support/screen_catalogue.h"
#include "support/screen_image.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: kirvo_screens shots | walk | compare EXPECTED ACTUAL DIFF\n");
  return 2;
}

int Compare(const std::string& expected_path, const std::string& actual_path, const std::string& diff_path) {
  RgbImage expected;
  RgbImage actual;
  std::string why;
  if (!ReadPngRgb(expected_path, expected, why) || !ReadPngRgb(actual_path, actual, why)) {
    std::fprintf(stderr, "kirvo_screens: %s\n", why.c_str());
    return 2;
  }
  const std::string first = FirstDifference(expected, actual);
  if (first.empty()) {
    return 0;
  }
  if (!WriteDifferencePng(expected, actual, diff_path)) {
    std::fprintf(stderr, "kirvo_screens: cannot write %s\n", diff_path.c_str());
    return 2;
  }
  std::printf("%lld pixels differ, the first at %s\n", DifferentPixels(expected, actual), first.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "shots" && argc == 2) {
    for (const ScreenShot& shot : ScreenShots()) {
      std::printf("%s\t%dx%d\t%s\t%s\n", shot.stem.c_str(), shot.width, shot.height, shot.mono ? "mono" : "colour",
                  KeysFromMainMenu(*shot.screen).c_str());
    }
    return 0;
  }
  if (command == "walk" && argc == 2) {
    std::printf("%s\n", WalkThroughEveryScreen().c_str());
    return 0;
  }
  if (command == "compare" && argc == 5) {
    return Compare(argv[2], argv[3], argv[4]);
  }
  return Usage();
}
