#include "formats/drawing_record.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace {

constexpr std::string_view kHeader = "KIRVO-DRAWING 2";

// How far outside the screen a coordinate of a read record may lie.
constexpr double kMaxReach = 100000.0;

// The largest size of a read text, as a multiple of the font's own, and the
// largest divisor of its ratios.
constexpr int kMaxTextRatio = 100;
constexpr int kMaxTextDivisor = 10000;

// The most words a line of the record has (a text's line).
constexpr std::size_t kMaxWords = 15;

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
    case DrawKind::kText:
      return 'T';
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

// The words of one line, split at single spaces: count of them in words, or
// false when there are more than kMaxWords.
struct LineWords {
  std::array<std::string_view, kMaxWords> words{};
  std::size_t count = 0;
};

bool SplitWords(std::string_view line, LineWords& out) {
  out.count = 0;
  std::size_t start = 0;
  for (;;) {
    if (out.count == kMaxWords) {
      return false;
    }
    const std::size_t end = line.find(' ', start);
    out.words[out.count++] = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end == std::string_view::npos) {
      return true;
    }
    start = end + 1;
  }
}

bool ReadInt(std::string_view word, int& value) {
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

// A decimal number and nothing else: an optional minus sign, then a digit or
// the point, at most 40 characters. strtod is used on a copy of the word
// because the browser build's library has no std::from_chars for floating
// point; the check of the first character keeps out what strtod alone would
// take (blanks, "+", "inf").
bool ReadDouble(std::string_view word, double& value) {
  const std::size_t first = !word.empty() && word[0] == '-' ? 1 : 0;
  char text[41];
  if (word.size() <= first || word.size() >= sizeof text ||
      (std::isdigit(static_cast<unsigned char>(word[first])) == 0 && word[first] != '.')) {
    return false;
  }
  word.copy(text, word.size());
  text[word.size()] = '\0';
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text, &end);
  return errno == 0 && end == text + word.size() && std::isfinite(value);
}

// Whether a byte of a text is written as it is (else as %XX).
bool WrittenPlain(unsigned char byte) {
  return byte > ' ' && byte <= '~' && byte != '%';
}

void AppendTextBytes(std::string& out, std::string_view bytes) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out.push_back(' ');
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (WrittenPlain(byte)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') {
    return ch - '0';
  }
  if (ch >= 'A' && ch <= 'F') {
    return ch - 'A' + 10;
  }
  return -1;
}

// The bytes of a text's word, appended to chars; false unless the word is
// exactly what AppendTextBytes writes for 1..kMaxDrawTextBytes bytes.
bool ReadTextBytes(std::string_view word, std::string& chars) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < word.size(); ++length) {
    const auto byte = static_cast<unsigned char>(word[i]);
    if (byte == '%') {
      const int high = i + 2 < word.size() ? HexDigit(word[i + 1]) : -1;
      const int low = i + 2 < word.size() ? HexDigit(word[i + 2]) : -1;
      if (high < 0 || low < 0 || WrittenPlain(static_cast<unsigned char>(high * 16 + low))) {
        return false;
      }
      chars.push_back(static_cast<char>(high * 16 + low));
      i += 3;
    } else if (WrittenPlain(byte)) {
      chars.push_back(static_cast<char>(byte));
      ++i;
    } else {
      return false;
    }
  }
  return length >= 1 && length <= kMaxDrawTextBytes;
}

// The colour, then the four numbers of the clipping rectangle at words
// first.., checked against the device.
bool ReadColor(std::string_view word, DrawOp& op) {
  int color = 0;
  if (!ReadInt(word, color) || color < 0 || color > 15) {
    return false;
  }
  op.color = static_cast<std::uint8_t>(color);
  return true;
}

bool ReadClip(const LineWords& line, std::size_t first, int width, int height, DrawOp& op) {
  int* clip[4] = {&op.clip_x1, &op.clip_y1, &op.clip_x2, &op.clip_y2};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!ReadInt(line.words[first + i], *clip[i])) {
      return false;
    }
  }
  return op.clip_x1 >= 0 && op.clip_y1 >= 0 && op.clip_x1 <= op.clip_x2 && op.clip_y1 <= op.clip_y2 &&
         op.clip_x2 < width && op.clip_y2 < height;
}

// One operation line but a text: kind letter, colour, width, the six numbers
// and the clipping rectangle. false when anything is out of its range.
bool ParseShape(const LineWords& line, int width, int height, DrawOp& op) {
  if (line.count != 13) {
    return false;
  }
  switch (line.words[0][0]) {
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
  int line_width = 0;
  if (!ReadColor(line.words[1], op) || !ReadInt(line.words[2], line_width) || (line_width != 1 && line_width != 3)) {
    return false;
  }
  op.width_px = static_cast<std::uint8_t>(line_width);
  double* numbers[6] = {&op.x1, &op.y1, &op.x2, &op.y2, &op.a0_deg, &op.sweep_deg};
  for (std::size_t i = 0; i < 6; ++i) {
    if (!ReadDouble(line.words[3 + i], *numbers[i]) || std::fabs(*numbers[i]) > kMaxReach) {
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
  return ReadClip(line, 9, width, height, op);
}

// A text's line: T, colour, position, viewport corner, the four ratios of
// its size, the clipping rectangle and its bytes (appended to chars). false
// when anything is out of its range.
bool ParseText(const LineWords& line, int width, int height, DrawOp& op, DrawText& text, std::string& chars) {
  if (line.count != 15 || line.words[0] != "T" || !ReadColor(line.words[1], op)) {
    return false;
  }
  int* numbers[8] = {&text.x,           &text.y,          &text.origin_x,    &text.origin_y,
                     &text.size.mult_x, &text.size.div_x, &text.size.mult_y, &text.size.div_y};
  for (std::size_t i = 0; i < 8; ++i) {
    if (!ReadInt(line.words[2 + i], *numbers[i])) {
      return false;
    }
  }
  const auto reach = static_cast<int>(kMaxReach);
  auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  auto ratio_fits = [&](int mult, int div) {
    return within(div, 1, kMaxTextDivisor) && within(mult, 0, kMaxTextRatio * div);
  };
  if (!within(text.x, -reach, reach) || !within(text.y, -reach, reach) || !within(text.origin_x, 0, reach) ||
      !within(text.origin_y, 0, reach) || !ratio_fits(text.size.mult_x, text.size.div_x) ||
      !ratio_fits(text.size.mult_y, text.size.div_y)) {
    return false;
  }
  op.kind = DrawKind::kText;
  op.width_px = 1;
  return ReadClip(line, 10, width, height, op) && ReadTextBytes(line.words[14], chars);
}

// Calls line(x1, y1, x2, y2) for each stroke of a text operation (see
// ExpandText).
template <typename Line>
void ForEachTextLine(const DrawingRecord& record, const DrawOp& op, Line&& line) {
  const DrawText& text = record.texts[op.text];
  const FontLayout layout = LayoutOfFont(text.size);
  const auto first_row = static_cast<double>(text.y);
  const auto last_row = static_cast<double>(text.y + std::max(layout.band_px, 1) - 1);
  double prev_x = 0;
  double prev_y = 0;
  ForEachFontPoint(DrawTextChars(record, text), layout, [&](double dx, double dy, FontPen pen) {
    const double x = text.x + dx;
    const double y = std::clamp(text.y + layout.top_px + dy, first_row, last_row);
    if (pen == FontPen::kLine) {
      line(prev_x + text.origin_x, prev_y + text.origin_y, x + text.origin_x, y + text.origin_y);
    } else if (pen == FontPen::kDot) {
      line(x + text.origin_x, y + text.origin_y, x + text.origin_x, y + text.origin_y);
    }
    prev_x = x;
    prev_y = y;
  });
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
    auto point = [&](double deg, double& x, double& y) { EllipsePoint(cx, cy, rx, ry, deg, x, y); };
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

void ClearDrawing(DrawingRecord& record, int width, int height) {
  record.width = width;
  record.height = height;
  record.complete = true;
  record.ops.clear();
  record.texts.clear();
  record.chars.clear();
  record.strokes = 0;
}

void AddDrawText(DrawingRecord& record, DrawOp op, DrawText text, std::string_view chars, std::size_t strokes) {
  text.at = static_cast<std::uint32_t>(record.chars.size());
  text.length = static_cast<std::uint32_t>(chars.size());
  record.chars.append(chars);
  op.kind = DrawKind::kText;
  op.width_px = 1;
  op.text = static_cast<std::uint32_t>(record.texts.size());
  record.texts.push_back(text);
  record.ops.push_back(op);
  record.strokes += strokes;
}

std::string_view DrawTextChars(const DrawingRecord& record, const DrawText& text) {
  return std::string_view(record.chars).substr(text.at, text.length);
}

void ExpandText(const DrawingRecord& record, const DrawOp& text_op, const std::function<void(const DrawOp&)>& line) {
  DrawOp stroke = text_op;
  stroke.kind = DrawKind::kLine;
  stroke.width_px = 1;
  stroke.text = 0;
  ForEachTextLine(record, text_op, [&](double x1, double y1, double x2, double y2) {
    stroke.x1 = x1;
    stroke.y1 = y1;
    stroke.x2 = x2;
    stroke.y2 = y2;
    line(stroke);
  });
}

std::string SerializeDrawing(const DrawingRecord& record) {
  std::string out(kHeader);
  out += "\nsize " + std::to_string(record.width) + " " + std::to_string(record.height) + "\n";
  out.reserve(out.size() + record.ops.size() * 64 + record.chars.size() * 2);
  for (const DrawOp& op : record.ops) {
    out.push_back(KindLetter(op.kind));
    AppendNumber(out, static_cast<int>(op.color));
    if (op.kind == DrawKind::kText) {
      const DrawText& text = record.texts[op.text];
      for (const int value : {text.x, text.y, text.origin_x, text.origin_y, text.size.mult_x, text.size.div_x,
                              text.size.mult_y, text.size.div_y}) {
        AppendNumber(out, value);
      }
    } else {
      AppendNumber(out, static_cast<int>(op.width_px));
      for (const double value : {op.x1, op.y1, op.x2, op.y2, op.a0_deg, op.sweep_deg}) {
        AppendNumber(out, value);
      }
    }
    for (const int value : {op.clip_x1, op.clip_y1, op.clip_x2, op.clip_y2}) {
      AppendNumber(out, value);
    }
    if (op.kind == DrawKind::kText) {
      AppendTextBytes(out, DrawTextChars(record, record.texts[op.text]));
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
  LineWords words;
  int width = 0;
  int height = 0;
  if (!SplitWords(line, words) || words.count != 3 || words.words[0] != "size" || !ReadInt(words.words[1], width) ||
      !ReadInt(words.words[2], height) || width < 64 || height < 64 || width > 4096 || height > 4096) {
    return fail("the drawing record has no valid size");
  }
  DrawingRecord read;
  read.width = width;
  read.height = height;
  std::string chars;
  for (std::size_t line_number = 3;; ++line_number) {
    if (!next_line(line)) {
      return fail("the drawing record ends without its end line");
    }
    if (line == "end") {
      break;
    }
    if (read.strokes >= kMaxDrawOps) {
      return fail("the drawing record holds too many operations");
    }
    DrawOp op;
    DrawText draw_text;
    const bool split = SplitWords(line, words) && words.words[0].size() == 1;
    if (split && words.words[0] == "T") {
      chars.clear();
      const std::size_t strokes = ParseText(words, width, height, op, draw_text, chars) ? FontStrokeCount(chars) : 0;
      if (strokes == 0) {
        return fail("invalid text in line " + std::to_string(line_number) + " of the drawing record");
      }
      if (read.strokes + strokes > kMaxDrawOps) {
        return fail("the drawing record holds too many operations");
      }
      AddDrawText(read, op, draw_text, chars, strokes);
    } else if (split && ParseShape(words, width, height, op)) {
      read.ops.push_back(op);
      ++read.strokes;
    } else {
      return fail("invalid operation in line " + std::to_string(line_number) + " of the drawing record");
    }
  }
  if (at != text.size()) {
    return fail("text after the end of the drawing record");
  }
  record = std::move(read);
  return true;
}

void EllipsePoint(double cx, double cy, double rx, double ry, double deg, double& x, double& y) {
  const double rad = deg * std::numbers::pi / 180.0;
  x = cx + rx * std::cos(rad);
  y = cy - ry * std::sin(rad);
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
      case DrawKind::kText:
        ForEachTextLine(record, op, [&](double x1, double y1, double x2, double y2) {
          painter.Stroke(painter.AtX(x1), painter.AtY(y1), painter.AtX(x2), painter.AtY(y2));
        });
        break;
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
