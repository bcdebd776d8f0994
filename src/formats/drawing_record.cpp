#include "formats/drawing_record.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace {

constexpr std::string_view kHeader = "KIRVO-DRAWING 1";

// How far outside the screen a coordinate of a read record may lie.
constexpr double kMaxReach = 100000.0;

// The most pixels RenderDrawing is asked for by PaperScale, and the width it
// aims at.
constexpr long long kMaxPaperPixels = 40000000;
constexpr int kPaperWidth = 2400;

// The most straight pieces one arc is drawn with.
constexpr int kMaxArcPieces = 20000;

// The work of one primitive (a stroke, a disc, a fill, a piece of an arc)
// besides its pixels, in pixels: what setting it up costs, about as much as
// looking at so many pixels.
constexpr long long kStepWork = 64;

char KindLetter(DrawKind kind) {
  switch (kind) {
    case DrawKind::kLine:
      return 'L';
    case DrawKind::kArc:
      return 'A';
    case DrawKind::kDisc:
      return 'D';
    case DrawKind::kFill:
      return 'F';
  }
  return '?';
}

// Seventeen significant digits read back as the same double. Written with
// snprintf rather than std::to_chars, which the browser build's library
// lacks for floating point; the program never changes the C locale, so the
// point is always ".".
void AppendNumber(std::string& out, double value) {
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof buffer, "%.17g", value);
  out.push_back(' ');
  out.append(buffer, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
}

void AppendNumber(std::string& out, int value) {
  out.push_back(' ');
  out += std::to_string(value);
}

// The words of one line, split at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t end = line.find(' ', start);
    words.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  return words;
}

bool ReadInt(std::string_view word, int& value) {
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

// A decimal number and nothing else: an optional minus sign, then a digit or
// the point. strtod is used on a copy of the word because the browser build's
// library has no std::from_chars for floating point; the check of the first
// character keeps out what strtod alone would take (blanks, "+", "inf").
bool ReadDouble(std::string_view word, double& value) {
  const std::size_t first = !word.empty() && word[0] == '-' ? 1 : 0;
  if (word.size() <= first || (std::isdigit(static_cast<unsigned char>(word[first])) == 0 && word[first] != '.')) {
    return false;
  }
  const std::string text(word);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

// One operation line: kind letter, colour, width, the six numbers and the
// clipping rectangle. false when anything is out of its range.
bool ParseOp(std::string_view line, int width, int height, DrawOp& op) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 13 || words[0].size() != 1) {
    return false;
  }
  switch (words[0][0]) {
    case 'L':
      op.kind = DrawKind::kLine;
      break;
    case 'A':
      op.kind = DrawKind::kArc;
      break;
    case 'D':
      op.kind = DrawKind::kDisc;
      break;
    case 'F':
      op.kind = DrawKind::kFill;
      break;
    default:
      return false;
  }
  int color = 0;
  int line_width = 0;
  if (!ReadInt(words[1], color) || color < 0 || color > 15 || !ReadInt(words[2], line_width) ||
      (line_width != 1 && line_width != 3)) {
    return false;
  }
  op.color = static_cast<std::uint8_t>(color);
  op.width_px = static_cast<std::uint8_t>(line_width);
  double* numbers[6] = {&op.x1, &op.y1, &op.x2, &op.y2, &op.a0_deg, &op.sweep_deg};
  for (int i = 0; i < 6; ++i) {
    if (!ReadDouble(words[static_cast<std::size_t>(3 + i)], *numbers[i]) || std::fabs(*numbers[i]) > kMaxReach) {
      return false;
    }
  }
  const double limit_x = kMaxReach + width;
  const double limit_y = kMaxReach + height;
  if (std::fabs(op.x1) > limit_x || std::fabs(op.y1) > limit_y || std::fabs(op.x2) > limit_x ||
      std::fabs(op.y2) > limit_y || op.sweep_deg < 0 || op.sweep_deg > 360) {
    return false;
  }
  if ((op.kind == DrawKind::kArc || op.kind == DrawKind::kDisc) && (op.x2 < 0 || op.y2 < 0)) {
    return false;
  }
  int* clip[4] = {&op.clip_x1, &op.clip_y1, &op.clip_x2, &op.clip_y2};
  for (int i = 0; i < 4; ++i) {
    if (!ReadInt(words[static_cast<std::size_t>(9 + i)], *clip[i])) {
      return false;
    }
  }
  return op.clip_x1 >= 0 && op.clip_y1 >= 0 && op.clip_x1 <= op.clip_x2 && op.clip_y1 <= op.clip_y2 &&
         op.clip_x2 < width && op.clip_y2 < height;
}

// The pixels an operation may change in the scaled picture, both ends
// included; empty when x1 > x2 or y1 > y2.
struct Box {
  int x1;
  int y1;
  int x2;
  int y2;
};

// The picture pixel where a screen pixel edge at v (scaled) falls: exact
// for whole scales.
int Edge(double v) {
  return static_cast<int>(std::lround(v));
}

class Painter {
 public:
  // Draws scale_x x scale_y picture pixels a screen pixel; lines are as wide
  // as at the scale of the same area both ways. With work given, nothing is
  // drawn: each primitive adds its step and the pixels it would look at to
  // *work instead, until that passes work_limit.
  Painter(IndexedImage& image, double scale_x, double scale_y, const DrawOp& op, long long* work = nullptr,
          long long work_limit = 0)
      : image_(image),
        scale_x_(scale_x),
        scale_y_(scale_y),
        mean_scale_(std::sqrt(scale_x * scale_y)),
        color_(op.color),
        work_(work),
        work_limit_(work_limit) {
    box_ = Box{std::max(0, Edge(op.clip_x1 * scale_x)), std::max(0, Edge(op.clip_y1 * scale_y)),
               std::min(image.width - 1, Edge((op.clip_x2 + 1) * scale_x) - 1),
               std::min(image.height - 1, Edge((op.clip_y2 + 1) * scale_y) - 1)};
    const double scale = mean_scale_;
    // Half a screen pixel across for a normal line, three times that for a
    // thick one; never so thin that a slanted line falls apart into dots.
    half_width_ = op.width_px == 3 ? std::max(0.75 * scale, 1.5) : std::max(0.25 * scale, 0.75);
  }

  // The scaled position of a device coordinate: pixel centres map to the
  // centres of their scaled areas.
  double AtX(double device) const { return (device + 0.5) * scale_x_; }
  double AtY(double device) const { return (device + 0.5) * scale_y_; }
  double MeanScale() const { return mean_scale_; }

  void Set(int x, int y) {
    image_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x)] =
        color_;
  }

  // A stroke with round ends between two scaled points: every pixel whose
  // centre lies within half the width of the segment.
  void Stroke(double ax, double ay, double bx, double by) {
    const double r = half_width_;
    const int x1 = std::max(box_.x1, static_cast<int>(std::floor(std::min(ax, bx) - r)));
    const int x2 = std::min(box_.x2, static_cast<int>(std::ceil(std::max(ax, bx) + r)));
    const int y1 = std::max(box_.y1, static_cast<int>(std::floor(std::min(ay, by) - r)));
    const int y2 = std::min(box_.y2, static_cast<int>(std::ceil(std::max(ay, by) + r)));
    if (Counted(x1, y1, x2, y2)) {
      return;
    }
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        const double px = x + 0.5 - ax;
        const double py = y + 0.5 - ay;
        const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
        const double ex = px - t * dx;
        const double ey = py - t * dy;
        if (ex * ex + ey * ey <= r * r) {
          Set(x, y);
        }
      }
    }
  }

  void Disc(double cx, double cy, double radius) {
    const int x1 = std::max(box_.x1, static_cast<int>(std::floor(cx - radius)));
    const int x2 = std::min(box_.x2, static_cast<int>(std::ceil(cx + radius)));
    const int y1 = std::max(box_.y1, static_cast<int>(std::floor(cy - radius)));
    const int y2 = std::min(box_.y2, static_cast<int>(std::ceil(cy + radius)));
    if (Counted(x1, y1, x2, y2)) {
      return;
    }
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        const double ex = x + 0.5 - cx;
        const double ey = y + 0.5 - cy;
        if (ex * ex + ey * ey <= radius * radius) {
          Set(x, y);
        }
      }
    }
  }

  void Fill(const DrawOp& op) {
    const int x1 = std::max(box_.x1, Edge(static_cast<int>(op.x1) * scale_x_));
    const int x2 = std::min(box_.x2, Edge((static_cast<int>(op.x2) + 1) * scale_x_) - 1);
    const int y1 = std::max(box_.y1, Edge(static_cast<int>(op.y1) * scale_y_));
    const int y2 = std::min(box_.y2, Edge((static_cast<int>(op.y2) + 1) * scale_y_) - 1);
    if (Counted(x1, y1, x2, y2)) {
      return;
    }
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        Set(x, y);
      }
    }
  }

  void Arc(const DrawOp& op) {
    const double cx = AtX(op.x1);
    const double cy = AtY(op.y1);
    const double rx = op.x2 * scale_x_;
    const double ry = op.y2 * scale_y_;
    auto point = [&](double deg, double& x, double& y) {
      const double rad = deg * std::numbers::pi / 180.0;
      x = cx + rx * std::cos(rad);
      y = cy - ry * std::sin(rad);
    };
    double px = 0;
    double py = 0;
    point(op.a0_deg, px, py);
    const double length = op.sweep_deg / 360.0 * 2.0 * std::numbers::pi * std::max(rx, ry);
    if (op.sweep_deg <= 0 || length <= 0) {
      Stroke(px, py, px, py);
      return;
    }
    const int pieces = std::clamp(static_cast<int>(std::ceil(length / 2.0)), 8, kMaxArcPieces);
    for (int i = 1; i <= pieces; ++i) {
      double nx = 0;
      double ny = 0;
      if (work_ != nullptr && *work_ > work_limit_) {
        return;
      }
      point(op.a0_deg + op.sweep_deg * i / pieces, nx, ny);
      Stroke(px, py, nx, ny);
      px = nx;
      py = ny;
    }
  }

 private:
  // When counting, adds the pixels of the box x1..x2, y1..y2 (and one for
  // the primitive itself) to the work and returns true.
  bool Counted(int x1, int y1, int x2, int y2) {
    if (work_ == nullptr) {
      return false;
    }
    *work_ += kStepWork;
    if (x1 <= x2 && y1 <= y2) {
      *work_ += static_cast<long long>(x2 - x1 + 1) * static_cast<long long>(y2 - y1 + 1);
    }
    return true;
  }

  IndexedImage& image_;
  double scale_x_;
  double scale_y_;
  double mean_scale_;
  std::uint8_t color_;
  long long* work_ = nullptr;
  long long work_limit_ = 0;
  Box box_{};
  double half_width_ = 1;
};

}  // namespace

std::string SerializeDrawing(const DrawingRecord& record) {
  std::string out(kHeader);
  out += "\nsize " + std::to_string(record.width) + " " + std::to_string(record.height) + "\n";
  for (const DrawOp& op : record.ops) {
    out.push_back(KindLetter(op.kind));
    AppendNumber(out, static_cast<int>(op.color));
    AppendNumber(out, static_cast<int>(op.width_px));
    for (const double value : {op.x1, op.y1, op.x2, op.y2, op.a0_deg, op.sweep_deg}) {
      AppendNumber(out, value);
    }
    for (const int value : {op.clip_x1, op.clip_y1, op.clip_x2, op.clip_y2}) {
      AppendNumber(out, value);
    }
    out.push_back('\n');
  }
  out += "end\n";
  return out;
}

bool ParseDrawing(std::string_view text, DrawingRecord& record, std::string& error) {
  record = DrawingRecord{};
  auto fail = [&](const std::string& why) {
    record = DrawingRecord{};
    error = why;
    return false;
  };
  std::size_t at = 0;
  auto next_line = [&](std::string_view& line) {
    if (at >= text.size()) {
      return false;
    }
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      return false;
    }
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
  };
  std::string_view line;
  if (!next_line(line) || line != kHeader) {
    return fail("not a drawing record");
  }
  if (!next_line(line)) {
    return fail("the drawing record ends before its size");
  }
  const std::vector<std::string_view> size = Words(line);
  int width = 0;
  int height = 0;
  if (size.size() != 3 || size[0] != "size" || !ReadInt(size[1], width) || !ReadInt(size[2], height) || width < 64 ||
      height < 64 || width > 4096 || height > 4096) {
    return fail("the drawing record has no valid size");
  }
  DrawingRecord read;
  read.width = width;
  read.height = height;
  for (;;) {
    if (!next_line(line)) {
      return fail("the drawing record ends without its end line");
    }
    if (line == "end") {
      break;
    }
    if (read.ops.size() >= kMaxDrawOps) {
      return fail("the drawing record holds too many operations");
    }
    DrawOp op;
    if (!ParseOp(line, width, height, op)) {
      return fail("invalid operation in line " + std::to_string(read.ops.size() + 3) + " of the drawing record");
    }
    read.ops.push_back(op);
  }
  if (at != text.size()) {
    return fail("text after the end of the drawing record");
  }
  record = std::move(read);
  return true;
}

int PaperScale(int width, int height) {
  if (width <= 0 || height <= 0) {
    return 1;
  }
  int scale = (kPaperWidth + width - 1) / width;
  while (scale > 1 && static_cast<long long>(width) * scale * height * scale > kMaxPaperPixels) {
    --scale;
  }
  return std::max(scale, 1);
}

namespace {

// Draws the record into image (its width and height set), scale_x x
// scale_y picture pixels a screen pixel, or with work given only adds up the
// pixels each operation would look at.
void PaintDrawing(const DrawingRecord& record, IndexedImage& image, double scale_x, double scale_y, long long* work,
                  long long work_limit) {
  for (const DrawOp& op : record.ops) {
    if (work != nullptr && *work > work_limit) {
      return;
    }
    Painter painter(image, scale_x, scale_y, op, work, work_limit);
    switch (op.kind) {
      case DrawKind::kLine:
        painter.Stroke(painter.AtX(op.x1), painter.AtY(op.y1), painter.AtX(op.x2), painter.AtY(op.y2));
        break;
      case DrawKind::kArc:
        painter.Arc(op);
        break;
      case DrawKind::kDisc:
        painter.Disc(painter.AtX(op.x1), painter.AtY(op.y1), op.x2 * painter.MeanScale());
        break;
      case DrawKind::kFill:
        painter.Fill(op);
        break;
    }
  }
}

// The picture RenderDrawing makes, its pixels not yet allocated.
IndexedImage ScaledPicture(const DrawingRecord& record, int& width, int& height, int& scale) {
  IndexedImage image;
  scale = std::max(scale, 1);
  width = std::clamp(width, 0, record.width);
  height = std::clamp(height, 0, record.height);
  image.width = width * scale;
  image.height = height * scale;
  return image;
}

}  // namespace

IndexedImage RenderDrawing(const DrawingRecord& record, int width, int height, int scale) {
  IndexedImage image = ScaledPicture(record, width, height, scale);
  image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
  if (image.pixels.empty()) {
    return image;
  }
  PaintDrawing(record, image, scale, scale, nullptr, 0);
  return image;
}

IndexedImage RenderDrawingAt(const DrawingRecord& record, int width, int height) {
  IndexedImage image;
  if (record.width <= 0 || record.height <= 0) {
    return image;
  }
  image.width = std::clamp(width, 0, kMaxShownSide);
  image.height = std::clamp(height, 0, kMaxShownSide);
  image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
  if (!image.pixels.empty()) {
    PaintDrawing(record, image, static_cast<double>(image.width) / record.width,
                 static_cast<double>(image.height) / record.height, nullptr, 0);
  }
  return image;
}

long long DrawingWork(const DrawingRecord& record, int width, int height, int scale, long long limit) {
  IndexedImage image = ScaledPicture(record, width, height, scale);
  long long work = static_cast<long long>(image.width) * static_cast<long long>(image.height);
  if (work == 0) {
    return 0;
  }
  PaintDrawing(record, image, scale, scale, &work, limit);
  return work;
}

bool DrawingFitsCapture(const DrawingRecord& record, int width, int height) {
  return record.complete && !record.ops.empty() && record.width - 1 == width && record.height - 1 == height;
}
