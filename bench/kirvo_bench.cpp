// The drawing benchmarks: every calculator screen's full pass at 640 x 480
// (clear, frame, schematic, questions with their typed answers, results, up
// to the end-of-screen prompt) on the scripted device, once as the program
// runs it and once without the drawing record and the screen's texts (to
// measure what keeping them costs), the drawing primitives the screens are
// made of, and the capture of a result screen as a PGL raster.
//
// A screen's key script holds its answers and nothing more, so the keys run
// out at the end-of-screen prompt; the device then throws out of the screen
// routine and the next iteration rewinds the keys and enters the screen
// afresh, like a user pressing space for a new pass.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/pgl_codec.h"
#include "platform/backend.h"
#include "platform/backends/scripted_backend.h"
#include "platform/event_log.h"
#include "platform/graph.h"
#include "platform/key_script.h"
#include "print/print.h"
#include "support/screen_catalogue.h"
#include "ui/screen_geometry.h"

namespace {

struct KeysExhausted {};

DeviceSpec BenchDevice() {
  DeviceSpec device;
  device.width = 640;
  device.height = 480;
  device.max_color = 15;
  return device;
}

// Starts the 640 x 480 16-colour scripted device with the keys, in colour
// display mode and the body text style, with no event log.
bool StartDevice(const std::string& keys) {
  std::vector<KeyCode> codes;
  std::string error;
  if (!ParseKeyScript(keys, codes, error)) {
    return false;
  }
  auto backend = std::make_unique<ScriptedBackend>(std::move(codes));
  backend->SetKeysExhaustedRoutine([]() { throw KeysExhausted{}; });
  SetBackend(std::move(backend));
  SetEventSink(nullptr);
  SetTextObserver(nullptr);
  InitGraph(BenchDevice());
  DisplayMode = '2';
  BodyTextStyle();
  return GraphResult() == 0;
}

// Puts the scripted keys back at their start without touching the screen.
void RewindKeys() {
  std::string why;
  CurrentBackend().Open(BenchDevice(), why);
}

void RunUntilKeysRunOut(const std::function<void()>& screen) {
  try {
    screen();
  } catch (const KeysExhausted&) {
  }
}

// Runs the screen once with the event log on and checks that the pass drew
// the screen from scratch (the UJT screen clears twice: its type list, then
// the calculator) and that the keys ran out at the end-of-screen prompt (the
// last text drawn offers to quit). Empty when it did; otherwise what went
// wrong.
std::string CheckScreenScript(const std::function<void()>& screen) {
  int clears = 0;
  std::string last_text;
  SetEventSink([&](std::string_view line) {
    if (line == "clear") {
      ++clears;
    } else if (line.substr(0, 5) == "text\t") {
      const std::size_t at = line.rfind('\t');
      if (at + 1 < line.size()) {
        last_text = std::string(line.substr(at + 1));
      }
    }
  });
  RunUntilKeysRunOut(screen);
  SetEventSink(nullptr);
  if (clears == 0) {
    return "the screen was not cleared";
  }
  if (last_text.find("quit") == std::string::npos) {
    return "the keys ran out before the end-of-screen prompt (last text \"" + last_text + "\")";
  }
  return "";
}

// Runs the screen again and again, with the drawing record and the screen's
// texts kept or not.
void BenchScreen(benchmark::State& state, const std::string& keys, const std::function<void()>& screen,
                 bool record_kept) {
  if (!StartDevice(keys)) {
    state.SkipWithError("the device cannot start");
    return;
  }
  SetDrawingRecordKept(record_kept);
  const std::string fault = CheckScreenScript(screen);
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  for (auto _ : state) {
    RewindKeys();
    RunUntilKeysRunOut(screen);
    benchmark::DoNotOptimize(FramebufferPixels().data());
    benchmark::ClobberMemory();
  }
  SetDrawingRecordKept(true);
}

// The catalogue entry of the given name; the benchmarks fail when it is
// gone.
const CatalogueScreen* CatalogueEntry(std::string_view name) {
  for (const CatalogueScreen& screen : ScreenCatalogue()) {
    if (screen.name == name) {
      return &screen;
    }
  }
  return nullptr;
}

// A 60-character result line, the longest a result line may be.
constexpr const char* kSixtyCharacters = "COLLECTOR LOAD RESISTOR (RL) in ohms = 4700.123456 ohms ABCD";
static_assert(std::string_view("COLLECTOR LOAD RESISTOR (RL) in ohms = 4700.123456 ohms ABCD").size() == 60);

void BM_ClearDevice(benchmark::State& state) {
  StartDevice("");
  for (auto _ : state) {
    ClearDevice();
    benchmark::ClobberMemory();
  }
}

// A thick line corner to corner, the longest a line can be.
void BM_ThickLine(benchmark::State& state) {
  StartDevice("");
  SetLineStyle(SolidLn, 0, ThickWidth);
  SetColor(14);
  for (auto _ : state) {
    Line(0, 0, GetMaxX(), GetMaxY());
    benchmark::ClobberMemory();
  }
}

// A half ellipse of the size of a large schematic arc.
void BM_Arc(benchmark::State& state) {
  StartDevice("");
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(14);
  for (auto _ : state) {
    Ellipse(320, 240, 0, 180, 100, 60);
    benchmark::ClobberMemory();
  }
}

void BenchText(benchmark::State& state, void (*style)()) {
  StartDevice("");
  style();
  SetColor(15);
  const std::string text = kSixtyCharacters;
  for (auto _ : state) {
    OutTextXY(10, 200, text);
    benchmark::ClobberMemory();
  }
}

// Draws the common-emitter result screen, the one with the most results,
// for the capture benchmarks.
bool DrawResultScreen() {
  const CatalogueScreen* screen = CatalogueEntry("CommonEmitterA");
  if (screen == nullptr || !StartDevice(KeysOfRoutine(*screen))) {
    return false;
  }
  RunUntilKeysRunOut(screen->enter);
  return true;
}

// The capture as CaptureScreen reads it (every pixel but the last column and
// row, through GetPixel), coded as PGL row blocks into memory: row number,
// length, coded bytes, length, each word low byte first.
void BM_CapturePglToMemory(benchmark::State& state) {
  if (!DrawResultScreen()) {
    state.SkipWithError("the device cannot start");
    return;
  }
  const int width = GetMaxX();
  const int height = GetMaxY();
  std::vector<std::uint16_t> row(static_cast<std::size_t>(width), 0);
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(width + 1) / 2, 0);
  std::string coded_file;
  auto put_word = [&coded_file](int value) {
    coded_file.push_back(static_cast<char>(value & 0xFF));
    coded_file.push_back(static_cast<char>((value >> 8) & 0xFF));
  };
  for (auto _ : state) {
    coded_file.clear();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        row[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(GetPixel(x, y));
      }
      std::fill(packed.begin(), packed.end(), 0);
      for (std::size_t x = 0; x < row.size(); ++x) {
        const auto nibble = static_cast<std::uint8_t>(row[x] & 0x0F);
        packed[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? nibble : nibble << 4);
      }
      const std::string coded = PglCodeRow(packed);
      put_word(y);
      put_word(static_cast<int>(coded.size()));
      coded_file += coded;
      put_word(static_cast<int>(coded.size()));
    }
    benchmark::DoNotOptimize(coded_file.data());
  }
}

// CaptureScreen itself: BITMAP.PGL written in a temporary directory.
void BM_CapturePglToFile(benchmark::State& state) {
  if (!DrawResultScreen()) {
    state.SkipWithError("the device cannot start");
    return;
  }
  std::string dir_template =
      std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/kirvo-bench-XXXXXX";
  const char* dir = mkdtemp(dir_template.data());
  std::vector<char> old_dir(4096, '\0');
  if (dir == nullptr || getcwd(old_dir.data(), old_dir.size()) == nullptr || chdir(dir) != 0) {
    state.SkipWithError("no temporary directory to write BITMAP.PGL in");
    return;
  }
  for (auto _ : state) {
    CaptureScreen();
  }
  std::remove("BITMAP.PGL");
  if (chdir(old_dir.data()) != 0 || rmdir(dir) != 0) {
    state.SkipWithError("the temporary directory cannot be removed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Every screen of the catalogue that the benchmarks can enter directly:
  // the calculators and the chart, entered as their menus enter them; each
  // also as NoRecord/Screen/..., without the drawing record.
  for (const CatalogueScreen& c : ScreenCatalogue()) {
    if (c.enter == nullptr) {
      continue;
    }
    const std::string keys = KeysOfRoutine(c);
    const std::function<void()> screen = c.enter;
    for (const bool kept : {true, false}) {
      const std::string name = std::string(kept ? "" : "NoRecord/") + "Screen/" + std::string(c.name);
      benchmark::RegisterBenchmark(name.c_str(), [keys, screen, kept](benchmark::State& state) {
        BenchScreen(state, keys, screen, kept);
      })->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::RegisterBenchmark("Primitive/ClearDevice", BM_ClearDevice)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Primitive/ThickLine", BM_ThickLine)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Primitive/Arc", BM_Arc)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Primitive/OutTextXY60/Title", BenchText, &TitleTextStyle)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Primitive/OutTextXY60/Body", BenchText, &BodyTextStyle)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Primitive/OutTextXY60/Dense", BenchText, &DenseTextStyle)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Capture/PglToMemory", BM_CapturePglToMemory)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Capture/PglToFile", BM_CapturePglToFile)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
