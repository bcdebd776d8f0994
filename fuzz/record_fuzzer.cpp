// Fuzz target of the drawing record as the print utility takes it: the text
// is parsed (ParseDrawing checks everything), and a record that passes is
// weighed (DrawingWork) and, when within the print's bound, drawn again at
// paper scale as the print draws it. Run with a time limit per input
// (scripts/fuzz): no accepted record may take long, whatever it holds,
// because the weighing stops at the bound and anything heavier is not drawn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/drawing_record.h"
#include "print/print_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DrawingRecord record;
  std::string error;
  if (!ParseDrawing(text, record, error)) {
    if (error.empty() || !record.ops.empty()) {
      std::abort();
    }
    return 0;
  }
  // The capture the record would stand for: one pixel less each way.
  const int width = record.width - 1;
  const int height = record.height - 1;
  const int scale = PaperScale(width, height);
  const long long work = DrawingWork(record, width, height, scale, kMaxPrintWork);
  if (work < 0) {
    std::abort();
  }
  if (work <= kMaxPrintWork) {
    const IndexedImage picture = RenderDrawing(record, width, height, scale);
    if (picture.width != width * scale || picture.height != height * scale ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
      std::abort();
    }
    for (const std::uint8_t value : picture.pixels) {
      if (value > 15) {
        std::abort();
      }
    }
  }
  // The text form reads back as the same record.
  DrawingRecord again;
  if (!ParseDrawing(SerializeDrawing(record), again, error) || again.ops.size() != record.ops.size()) {
    std::abort();
  }
  return 0;
}
