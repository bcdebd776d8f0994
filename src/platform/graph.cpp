#include "platform/graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "formats/drawing_record.h"
#include "formats/stroke_font.h"
#include "platform/backend.h"
#include "platform/event_log.h"

namespace {

struct ViewPort {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool clip = true;
};

// Everything the graphics layer keeps between calls.
struct GraphState {
  DeviceSpec device;
  std::vector<std::uint8_t> pixels;
  std::unique_ptr<Backend> backend;
  int graph_result = 0;
  int color = 15;
  int bk_color = 0;
  int thickness = NormWidth;
  int cp_x = 0;
  int cp_y = 0;
  ViewPort view;
  TextSettingsType text;
  int pending_scan = -1;
  int tone_hz = 0;
  long long clock_ms = 0;
  long long tone_start_ms = 0;
  std::function<void()> end_of_run;
  int failed_output_exit_code = 0;
  std::function<void(const TextBox&)> text_observer;
  // Whether the record of the drawing and the texts on the screen are kept
  // (see SetDrawingRecordKept).
  bool keep_record = true;
  // The texts on the screen, in the order drawn (see ScreenTranscript): each box
  // with where its bytes lie in screen_chars.
  struct ScreenText {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::size_t at = 0;
    std::size_t length = 0;
  };
  std::vector<ScreenText> screen_texts;
  std::string screen_chars;
  // Set while the number field reads an answer (see SetNumberEntry).
  bool number_entry = false;
  DrawingRecord drawing;
};

GraphState g;

constexpr PaletteEntry kStandardPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

int RoundHalfAway(double v) {
  return static_cast<int>(std::lround(v));
}

// The colour number stored for a drawing colour: 0..15 on a 16-colour
// device; on a monochrome device every colour but 0 is stored as 1.
int StoredColor(int color) {
  if (g.device.max_color <= 1) {
    return color != 0 ? 1 : 0;
  }
  return color & 15;
}

// The bytes of erased texts screen_chars may hold before it is compacted.
constexpr std::size_t kScreenCharsSlack = 16384;

// Starts the record of the screen afresh (the screen is now all background).
void ForgetDrawing() {
  ClearDrawing(g.drawing, g.device.width, g.device.height);
  g.drawing.complete = g.keep_record;
}

void ForgetScreenTexts() {
  g.screen_texts.clear();
  g.screen_chars.clear();
}

// The bytes of a text on the screen.
std::string_view TextOf(const GraphState::ScreenText& box) {
  return std::string_view(g.screen_chars).substr(box.at, box.length);
}

// Leaves out the rest of the screen's drawing (see drawing_record.h).
void MarkDrawingIncomplete() {
  ClearDrawing(g.drawing, g.device.width, g.device.height);
  g.drawing.complete = false;
}

// Whether the record has room for another operation; marks it incomplete
// when it has none.
bool DrawingHasRoom() {
  if (!g.drawing.complete) {
    return false;
  }
  if (g.drawing.strokes >= kMaxDrawOps) {
    MarkDrawingIncomplete();
    return false;
  }
  return true;
}

// Moves an operation given in viewport coordinates to absolute ones (a text
// keeps its own, see DrawText), in the colour in force (unless it carries
// its own) and with the clipping rectangle in force. false when that
// rectangle is empty: nothing of the operation can show.
bool Place(DrawOp& op, bool own_color) {
  if (!own_color) {
    op.color = static_cast<std::uint8_t>(StoredColor(g.color));
  }
  if (op.kind != DrawKind::kText) {
    op.x1 += g.view.x1;
    op.y1 += g.view.y1;
  }
  if (op.kind == DrawKind::kLine || op.kind == DrawKind::kFill) {
    op.x2 += g.view.x1;
    op.y2 += g.view.y1;
  }
  if (g.view.clip) {
    op.clip_x1 = std::max(g.view.x1, 0);
    op.clip_y1 = std::max(g.view.y1, 0);
    op.clip_x2 = std::min(g.view.x2, g.device.width - 1);
    op.clip_y2 = std::min(g.view.y2, g.device.height - 1);
  } else {
    op.clip_x1 = 0;
    op.clip_y1 = 0;
    op.clip_x2 = g.device.width - 1;
    op.clip_y2 = g.device.height - 1;
  }
  return op.clip_x1 <= op.clip_x2 && op.clip_y1 <= op.clip_y2;
}

// Adds an operation, given in viewport coordinates, to the record of the
// screen (see Place).
void Record(DrawOp op, bool own_color = false) {
  if (DrawingHasRoom() && Place(op, own_color)) {
    g.drawing.ops.push_back(op);
    ++g.drawing.strokes;
  }
}

// Adds a text of that many strokes, its band's top-left corner at (x, y) in
// viewport coordinates, in the colour and size in force. A text with no
// strokes draws nothing and is not kept.
void RecordText(int x, int y, const FontSize& size, const std::string& text, std::size_t strokes) {
  DrawOp op;
  op.kind = DrawKind::kText;
  if (strokes == 0 || !DrawingHasRoom() || !Place(op, false)) {
    return;
  }
  if (g.drawing.strokes + strokes > kMaxDrawOps || text.size() > kMaxDrawTextBytes) {
    MarkDrawingIncomplete();
    return;
  }
  DrawText draw_text;
  draw_text.x = x;
  draw_text.y = y;
  draw_text.origin_x = g.view.x1;
  draw_text.origin_y = g.view.y1;
  draw_text.size = size;
  AddDrawText(g.drawing, op, draw_text, text, strokes);
}

// A straight stroke in viewport coordinates in the line width given.
void RecordLine(double x1, double y1, double x2, double y2, int thickness) {
  DrawOp op;
  op.kind = DrawKind::kLine;
  op.width_px = static_cast<std::uint8_t>(thickness == ThickWidth ? ThickWidth : NormWidth);
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  Record(op);
}

// Sets one pixel given in absolute screen coordinates, inside the viewport
// when clipping is on and inside the screen always.
void PlotAbsolute(int x, int y, int value) {
  if (g.view.clip && (x < g.view.x1 || x > g.view.x2 || y < g.view.y1 || y > g.view.y2)) {
    return;
  }
  if (x < 0 || y < 0 || x >= g.device.width || y >= g.device.height) {
    return;
  }
  g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.device.width) + static_cast<std::size_t>(x)] =
      static_cast<std::uint8_t>(value);
}

// Bresenham's line between two viewport points, both ends included. With a
// thick line style each pixel also sets its two neighbours across the line
// (above and below for lines nearer horizontal, left and right otherwise).
void RasterLine(int x1, int y1, int x2, int y2, int thickness) {
  const int value = StoredColor(g.color);
  const int ax1 = x1 + g.view.x1;
  const int ay1 = y1 + g.view.y1;
  const int ax2 = x2 + g.view.x1;
  const int ay2 = y2 + g.view.y1;
  const int dx = std::abs(ax2 - ax1);
  const int dy = -std::abs(ay2 - ay1);
  const int sx = ax1 < ax2 ? 1 : -1;
  const int sy = ay1 < ay2 ? 1 : -1;
  const bool mostly_horizontal = dx >= -dy;
  int err = dx + dy;
  int x = ax1;
  int y = ay1;
  for (;;) {
    PlotAbsolute(x, y, value);
    if (thickness == ThickWidth) {
      if (mostly_horizontal) {
        PlotAbsolute(x, y - 1, value);
        PlotAbsolute(x, y + 1, value);
      } else {
        PlotAbsolute(x - 1, y, value);
        PlotAbsolute(x + 1, y, value);
      }
    }
    if (x == ax2 && y == ay2) {
      break;
    }
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Midpoint circle of one radius around a viewport point.
void RasterCircle(int cx, int cy, int radius) {
  const int value = StoredColor(g.color);
  const int ax = cx + g.view.x1;
  const int ay = cy + g.view.y1;
  // A one-pixel stroke around a circle of radius 1 covers its centre and all
  // eight neighbours; radius 0 is the centre alone.
  if (radius <= 1) {
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        PlotAbsolute(ax + dx, ay + dy, value);
      }
    }
    return;
  }
  int x = radius;
  int y = 0;
  int err = 1 - radius;
  while (x >= y) {
    const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& p : pts) {
      PlotAbsolute(ax + p[0], ay + p[1], value);
    }
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

void ResetState() {
  g.color = g.device.max_color <= 1 ? 1 : 15;
  g.bk_color = 0;
  g.thickness = NormWidth;
  g.cp_x = 0;
  g.cp_y = 0;
  g.view = ViewPort{0, 0, g.device.width - 1, g.device.height - 1, true};
  g.text = TextSettingsType{};
  g.pending_scan = -1;
  g.tone_hz = 0;
  g.clock_ms = 0;
  std::fill(g.pixels.begin(), g.pixels.end(), 0);
  ForgetScreenTexts();
  g.number_entry = false;
  ForgetDrawing();
}

// The size of text in force.
FontSize TextSize() {
  return FontSize{g.text.mult_x, g.text.div_x, g.text.mult_y, g.text.div_y};
}

// The layout of text in the size in force.
FontLayout TextLayout() {
  return LayoutOfFont(TextSize());
}

}  // namespace

void SetBackend(std::unique_ptr<Backend> backend) {
  g.backend = std::move(backend);
}

Backend& CurrentBackend() {
  if (!g.backend) {
    g.backend = MakeWindowBackend();
  }
  return *g.backend;
}

void InitGraph(const DeviceSpec& device) {
  g.device = device;
  g.pixels.assign(static_cast<std::size_t>(device.width) * static_cast<std::size_t>(device.height), 0);
  ResetState();
  std::string why;
  if (!CurrentBackend().Open(device, why)) {
    g.graph_result = -2;
    GraphErrorText() = why;
    return;
  }
  g.graph_result = 0;
}

std::string& GraphErrorText() {
  static std::string text;
  return text;
}

int GraphResult() {
  return g.graph_result;
}

void CloseGraph() {
  if (g.backend) {
    g.backend->Close();
  }
}

int GetMaxX() {
  return g.device.width - 1;
}

int GetMaxY() {
  return g.device.height - 1;
}

int GetMaxColor() {
  return g.device.max_color;
}

void SetColor(int color) {
  g.color = color;
}

int GetColor() {
  return g.color;
}

void SetBkColor(int color) {
  g.bk_color = color & 15;
}

int GetBkColor() {
  return g.bk_color;
}

void SetLineStyle(int /*style*/, unsigned /*pattern*/, int thickness) {
  g.thickness = thickness == ThickWidth ? ThickWidth : NormWidth;
}

void MoveTo(int x, int y) {
  g.cp_x = x;
  g.cp_y = y;
}

void LineTo(int x, int y) {
  RecordLine(g.cp_x, g.cp_y, x, y, g.thickness);
  RasterLine(g.cp_x, g.cp_y, x, y, g.thickness);
  g.cp_x = x;
  g.cp_y = y;
}

void Line(int x1, int y1, int x2, int y2) {
  RecordLine(x1, y1, x2, y2, g.thickness);
  RasterLine(x1, y1, x2, y2, g.thickness);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  RecordLine(x1, y1, x2, y1, g.thickness);
  RecordLine(x2, y1, x2, y2, g.thickness);
  RecordLine(x2, y2, x1, y2, g.thickness);
  RecordLine(x1, y2, x1, y1, g.thickness);
  RasterLine(x1, y1, x2, y1, g.thickness);
  RasterLine(x2, y1, x2, y2, g.thickness);
  RasterLine(x2, y2, x1, y2, g.thickness);
  RasterLine(x1, y2, x1, y1, g.thickness);
}

// Whether the last operation recorded is a filled disc or a whole circle of
// a normal line around the viewport point (x, y), in the colour in force and
// under the clipping in force, whose ring is one pixel inside radius.
bool ExtendsFilledDisc(int x, int y, int radius) {
  if (!g.drawing.complete || g.drawing.ops.empty()) {
    return false;
  }
  // The disc this circle would be, placed as the record would keep it, gives
  // its absolute centre, colour and clipping.
  DrawOp probe;
  probe.kind = DrawKind::kDisc;
  probe.x1 = x;
  probe.y1 = y;
  if (!DrawingHasRoom() || !Place(probe, false)) {
    return false;
  }
  const DrawOp& prev = g.drawing.ops.back();
  int ring = -1;
  if (prev.kind == DrawKind::kDisc) {
    ring = static_cast<int>(std::floor(prev.x2 - 0.25 + 1e-9));
  } else if (prev.kind == DrawKind::kArc && prev.width_px == NormWidth && prev.sweep_deg == 360 && prev.x2 == prev.y2) {
    ring = static_cast<int>(prev.x2);
  }
  return ring == radius - 1 && prev.x1 == probe.x1 && prev.y1 == probe.y1 && prev.color == probe.color &&
         prev.clip_x1 == probe.clip_x1 && prev.clip_y1 == probe.clip_y1 && prev.clip_x2 == probe.clip_x2 &&
         prev.clip_y2 == probe.clip_y2;
}

// A circle whose outermost ring has radius 0 or 1 is a filled block on the
// screen; it is recorded as a filled disc of that block's size. A negative
// radius draws nothing.
void Circle(int x, int y, int radius) {
  DrawOp op;
  op.x1 = x;
  op.y1 = y;
  const int outer_radius = radius + (g.thickness == ThickWidth ? 1 : 0);
  if (outer_radius < 0) {
    // Nothing to record.
  } else if (outer_radius <= 1 || radius <= 0) {
    op.kind = DrawKind::kDisc;
    op.x2 = outer_radius + 0.5;
    Record(op);
  } else if (g.thickness == NormWidth && ExtendsFilledDisc(x, y, radius)) {
    // Rings one pixel apart fill a dot on the screen (a junction): drawn
    // again as thin rings they would leave gaps, so the dot is kept as one
    // filled disc out to this ring's outer edge.
    g.drawing.ops.back().kind = DrawKind::kDisc;
    g.drawing.ops.back().x2 = radius + 0.25;
    g.drawing.ops.back().y2 = 0;
    g.drawing.ops.back().sweep_deg = 0;
  } else {
    op.kind = DrawKind::kArc;
    op.width_px = static_cast<std::uint8_t>(g.thickness);
    op.x2 = radius;
    op.y2 = radius;
    op.sweep_deg = 360;
    Record(op);
  }
  RasterCircle(x, y, radius);
  if (g.thickness == ThickWidth) {
    RasterCircle(x, y, radius - 1);
    RasterCircle(x, y, radius + 1);
  }
}

// The arc is drawn as a chain of straight pieces between points of the
// ellipse, each point rounded on its own, from the start angle to the end
// angle; an end angle below the start one goes on through 360 degrees.
// The first and last points are exactly the arc's end points.
void Ellipse(int x, int y, int start_deg, int end_deg, int rx, int ry) {
  int sweep = end_deg - start_deg;
  while (sweep < 0) {
    sweep += 360;
  }
  if (sweep == 0 && end_deg != start_deg) {
    sweep = 360;
  }
  const double length = sweep / 360.0 * 2.0 * std::numbers::pi * std::max(std::max(rx, ry), 1);
  const int pieces = std::max(4, static_cast<int>(std::ceil(length / 2.0)));
  auto point = [&](int i) {
    const double deg = start_deg + static_cast<double>(sweep) * i / pieces;
    const double rad = deg * std::numbers::pi / 180.0;
    return std::pair<int, int>{x + RoundHalfAway(rx * std::cos(rad)), y - RoundHalfAway(ry * std::sin(rad))};
  };
  DrawOp op;
  op.kind = DrawKind::kArc;
  op.width_px = static_cast<std::uint8_t>(g.thickness);
  op.x1 = x;
  op.y1 = y;
  op.x2 = std::abs(rx);
  op.y2 = std::abs(ry);
  op.a0_deg = start_deg;
  op.sweep_deg = sweep;
  Record(op);
  auto prev = point(0);
  if (sweep == 0) {
    RasterLine(prev.first, prev.second, prev.first, prev.second, g.thickness);
    return;
  }
  for (int i = 1; i <= pieces; ++i) {
    const auto next = point(i);
    RasterLine(prev.first, prev.second, next.first, next.second, g.thickness);
    prev = next;
  }
}

int GetX() {
  return g.cp_x;
}

int GetY() {
  return g.cp_y;
}

void PutPixel(int x, int y, int color) {
  DrawOp op;
  op.kind = DrawKind::kFill;
  op.color = static_cast<std::uint8_t>(StoredColor(color));
  op.x1 = x;
  op.y1 = y;
  op.x2 = x;
  op.y2 = y;
  Record(op, true);
  PlotAbsolute(x + g.view.x1, y + g.view.y1, StoredColor(color));
}

int GetPixel(int x, int y) {
  const int ax = x + g.view.x1;
  const int ay = y + g.view.y1;
  if (ax < 0 || ay < 0 || ax >= g.device.width || ay >= g.device.height) {
    return 0;
  }
  return g
      .pixels[static_cast<std::size_t>(ay) * static_cast<std::size_t>(g.device.width) + static_cast<std::size_t>(ax)];
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  g.view = ViewPort{std::max(0, x1), std::max(0, y1), std::min(x2, GetMaxX()), std::min(y2, GetMaxY()), clip};
  g.cp_x = 0;
  g.cp_y = 0;
}

void ClearViewPort() {
  if (g.view.x1 <= 0 && g.view.y1 <= 0 && g.view.x2 >= GetMaxX() && g.view.y2 >= GetMaxY()) {
    ForgetDrawing();
  } else {
    DrawOp op;
    op.kind = DrawKind::kFill;
    op.x2 = g.view.x2 - g.view.x1;
    op.y2 = g.view.y2 - g.view.y1;
    // The clear ignores clipping: it always covers the viewport.
    const bool clip = g.view.clip;
    g.view.clip = true;
    Record(op, true);
    g.view.clip = clip;
  }
  for (int y = g.view.y1; y <= g.view.y2; ++y) {
    for (int x = g.view.x1; x <= g.view.x2; ++x) {
      g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.device.width) + static_cast<std::size_t>(x)] =
          0;
    }
  }
  g.cp_x = 0;
  g.cp_y = 0;
  std::erase_if(g.screen_texts, [](const GraphState::ScreenText& box) {
    return box.x <= g.view.x2 && box.x + box.w > g.view.x1 && box.y <= g.view.y2 && box.y + box.h > g.view.y1;
  });
  // The bytes of erased texts stay in screen_chars until they outweigh the
  // ones still shown.
  if (g.screen_chars.size() > kScreenCharsSlack) {
    std::size_t shown = 0;
    for (const GraphState::ScreenText& box : g.screen_texts) {
      shown += box.length;
    }
    if (2 * shown < g.screen_chars.size()) {
      std::string kept;
      kept.reserve(shown);
      for (GraphState::ScreenText& box : g.screen_texts) {
        const std::size_t at = kept.size();
        kept.append(g.screen_chars, box.at, box.length);
        box.at = at;
      }
      g.screen_chars = std::move(kept);
    }
  }
}

void ClearDevice() {
  std::fill(g.pixels.begin(), g.pixels.end(), 0);
  ForgetScreenTexts();
  ForgetDrawing();
  g.view = ViewPort{0, 0, GetMaxX(), GetMaxY(), g.view.clip};
  g.cp_x = 0;
  g.cp_y = 0;
  LogEvent("clear");
}

void SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y) {
  g.text.mult_x = mult_x;
  g.text.div_x = div_x > 0 ? div_x : 1;
  g.text.mult_y = mult_y;
  g.text.div_y = div_y > 0 ? div_y : 1;
}

void SetTextStyle(int font, int direction, int charsize) {
  g.text.font = font;
  g.text.direction = direction;
  g.text.charsize = charsize;
}

void SetTextJustify(int horiz, int vert) {
  g.text.horiz = horiz;
  g.text.vert = vert;
}

void GetTextSettings(TextSettingsType& settings) {
  settings = g.text;
}

void RestoreTextSettings(const TextSettingsType& settings) {
  g.text = settings;
}

int TextHeight(const std::string& /*text*/) {
  return TextLayout().band_px;
}

int TextWidth(const std::string& text) {
  return FontTextWidth(text, TextLayout());
}

// Each glyph starts where the unrounded advance of the text before it ends.
// Stroke points are rounded on their own and kept inside the text band: rows
// y .. y + TextHeight - 1.
void OutTextXY(int x, int y, const std::string& text) {
  if (EventLogActive()) {
    LogEvent("text\t" + std::to_string(x + g.view.x1) + "\t" + std::to_string(y + g.view.y1) + "\t" +
             std::to_string(g.color) + "\t" + Cp437ToUtf8(text));
  }
  const FontSize size = TextSize();
  const FontLayout layout = LayoutOfFont(size);
  const int band = layout.band_px;
  const int width = FontTextWidth(text, layout);
  if (g.text.horiz == CenterText) {
    x -= width / 2;
  } else if (g.text.horiz == RightText) {
    x -= width;
  }
  if (g.text.vert == CenterText) {
    y -= band / 2;
  } else if (g.text.vert == BottomText) {
    y -= band;
  }
  if (g.text_observer) {
    g.text_observer(TextBox{x + g.view.x1, y + g.view.y1, width, band, text});
  }
  if (g.keep_record && !text.empty()) {
    g.screen_texts.push_back(
        GraphState::ScreenText{x + g.view.x1, y + g.view.y1, width, band, g.screen_chars.size(), text.size()});
    g.screen_chars += text;
  }
  const int last_row = y + std::max(band, 1) - 1;
  std::size_t strokes = 0;
  int prev_x = 0;
  int prev_y = 0;
  ForEachFontPoint(text, layout, [&](double dx, double dy, FontPen pen) {
    const int px = x + RoundHalfAway(dx);
    const int py = std::clamp(y + RoundHalfAway(layout.top_px + dy), y, last_row);
    if (pen == FontPen::kLine) {
      RasterLine(prev_x, prev_y, px, py, NormWidth);
      ++strokes;
    } else if (pen == FontPen::kDot) {
      RasterLine(px, py, px, py, NormWidth);
      ++strokes;
    }
    prev_x = px;
    prev_y = py;
  });
  RecordText(x, y, size, text, strokes);
}

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsKeyCharacter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

bool IsLetter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// The key a menu line names at its start: "(R). TEXT", "(J)  TEXT",
// "1. TEXT" or "A. TEXT" (a key in brackets, before a point, or both, then
// a space and more text); 0 for any other text.
int MenuLineKey(std::string_view text) {
  const bool bracket = text.starts_with('(');
  std::size_t at = bracket ? 1 : 0;
  if (at >= text.size() || !IsKeyCharacter(text[at])) {
    return 0;
  }
  const char key = text[at++];
  if (bracket) {
    if (at >= text.size() || text[at] != ')') {
      return 0;
    }
    ++at;
  }
  const bool point = at < text.size() && text[at] == '.';
  at += point ? 1 : 0;
  if ((!bracket && !point) || at >= text.size() || text[at] != ' ' || Trimmed(text.substr(at)).empty()) {
    return 0;
  }
  return key;
}

// The keys a text names as "K = label", K a letter or SPACE and the label
// starting with a letter: "E = Quit", "P = PRINT  SPACE = continue  Q =
// quit". A result such as "F = 72" names none.
std::vector<int> LabelledKeys(std::string_view text) {
  std::vector<int> keys;
  for (std::size_t at = text.find(" = "); at != std::string_view::npos; at = text.find(" = ", at + 1)) {
    if (at == 0) {
      continue;
    }
    const std::size_t space_before = text.rfind(' ', at - 1);
    const std::size_t start = space_before == std::string_view::npos ? 0 : space_before + 1;
    const std::string_view name = text.substr(start, at - start);
    if (at + 3 >= text.size() || !IsLetter(text[at + 3])) {
      continue;
    }
    if (name == "SPACE") {
      keys.push_back(' ');
    } else if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
      keys.push_back(name[0]);
    }
  }
  return keys;
}

// The letter of a chooser's "SELECT  A"; 0 for any other text.
int SelectedKey(std::string_view text) {
  if (!text.starts_with("SELECT")) {
    return 0;
  }
  const std::string_view rest = Trimmed(text.substr(6));
  return rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z' && text[6] == ' ' ? rest[0] : 0;
}

// The keys an end-of-screen prompt names: the quoted keys and the space bar
// of "Press "Q" to quit or space bar...", or the keys of a text naming
// several as "K = label".
std::vector<int> PromptKeys(std::string_view text) {
  std::vector<int> keys;
  if (text.starts_with("Press ")) {
    for (std::size_t at = text.find('"'); at != std::string_view::npos && at + 2 < text.size();
         at = text.find('"', at + 1)) {
      if (IsKeyCharacter(text[at + 1]) && text[at + 2] == '"') {
        keys.push_back(text[at + 1]);
        ++at;
      }
    }
    if (text.find("space bar") != std::string_view::npos) {
      keys.push_back(' ');
    }
    return keys;
  }
  std::vector<int> labelled = LabelledKeys(text);
  return labelled.size() >= 2 ? labelled : std::vector<int>{};
}

}  // namespace

std::string ScreenTranscript() {
  // A line of the transcript: where its first text starts, where its last
  // text ends, and its texts joined.
  struct Line {
    int x;
    int y;
    int end_x;
    std::string text;
  };
  std::vector<Line> lines;
  for (const GraphState::ScreenText& box : g.screen_texts) {
    const auto continued = std::find_if(lines.rbegin(), lines.rend(),
                                        [&box](const Line& line) { return line.y == box.y && line.end_x == box.x; });
    if (continued != lines.rend()) {
      continued->text += TextOf(box);
      continued->end_x = box.x + box.w;
    } else {
      lines.push_back(Line{box.x, box.y, box.x + box.w, std::string(TextOf(box))});
    }
  }
  std::string transcript;
  std::set<std::tuple<int, int, std::string>> written;
  for (const Line& line : lines) {
    const std::string text(Trimmed(line.text));
    if (!text.empty() && written.emplace(line.x, line.y, text).second) {
      transcript += Cp437ToUtf8(text) + "\n";
    }
  }
  return transcript;
}

void SetNumberEntry(bool reading) {
  g.number_entry = reading;
}

std::vector<OfferedKey> OfferedKeys() {
  std::vector<OfferedKey> keys;
  auto offer = [&keys](int code, const GraphState::ScreenText* box) {
    if (std::any_of(keys.begin(), keys.end(), [code](const OfferedKey& key) { return key.code == code; })) {
      return;
    }
    OfferedKey key;
    key.code = code;
    if (box != nullptr) {
      key.x = box->x;
      key.y = box->y;
      key.w = box->w;
      key.h = box->h;
      key.text = Cp437ToUtf8(Trimmed(TextOf(*box)));
    }
    keys.push_back(key);
  };
  if (g.number_entry) {
    for (const char digit : std::string_view("1234567890.")) {
      offer(digit, nullptr);
    }
    offer(BackspaceKey, nullptr);
    offer(EnterKey, nullptr);
    return keys;
  }
  for (const GraphState::ScreenText& box : g.screen_texts) {
    for (const int code : PromptKeys(Trimmed(TextOf(box)))) {
      offer(code, nullptr);
    }
  }
  if (!keys.empty()) {
    return keys;
  }
  for (const GraphState::ScreenText& box : g.screen_texts) {
    const std::string_view text = Trimmed(TextOf(box));
    const std::vector<int> labelled = LabelledKeys(text);
    if (const int key = MenuLineKey(text); key != 0) {
      offer(key, &box);
    } else if (labelled.size() == 1) {
      offer(labelled[0], &box);
    } else if (const int selected = SelectedKey(text); selected != 0) {
      offer(selected, &box);
    }
  }
  if (keys.empty()) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      offer(letter, nullptr);
    }
    for (char digit = '0'; digit <= '9'; ++digit) {
      offer(digit, nullptr);
    }
    for (const int code : {static_cast<int>('.'), BackspaceKey, EnterKey, static_cast<int>(' ')}) {
      offer(code, nullptr);
    }
  }
  return keys;
}

void SetTextObserver(std::function<void(const TextBox&)> observer) {
  g.text_observer = std::move(observer);
}

char ReadKey() {
  if (g.pending_scan >= 0) {
    const int scan_code = g.pending_scan;
    g.pending_scan = -1;
    return static_cast<char>(scan_code);
  }
  const KeyCode key = CurrentBackend().WaitKey();
  if (key >= ExtendedKey) {
    g.pending_scan = key - ExtendedKey;
    return 0;
  }
  return static_cast<char>(key);
}

void Sound(int hz) {
  if (g.tone_hz != 0) {
    NoSound();
  }
  g.tone_hz = hz;
  g.tone_start_ms = g.clock_ms;
  CurrentBackend().ToneOn(hz);
}

void NoSound() {
  if (g.tone_hz == 0) {
    return;
  }
  CurrentBackend().ToneOff();
  LogEvent("beep\t" + std::to_string(g.tone_hz) + "\t" + std::to_string(g.clock_ms - g.tone_start_ms));
  g.tone_hz = 0;
}

void Delay(int ms) {
  if (ms <= 0) {
    return;
  }
  g.clock_ms += ms;
  CurrentBackend().Delay(ms);
}

void GotoXY(int /*column*/, int /*row*/) {}

void ShowScreen() {
  CurrentBackend().Present();
}

void Halt(int code) {
  LogEvent("exit\t" + std::to_string(code));
  EndRun(code);
}

void EndRun(int code) {
  if (g.end_of_run) {
    g.end_of_run();
  }
  if (code == 0 && g.failed_output_exit_code != 0) {
    code = g.failed_output_exit_code;
  }
  if (g.backend) {
    g.backend->Close();
  }
  std::exit(code);
}

void SetEndOfRunRoutine(std::function<void()> routine) {
  g.end_of_run = std::move(routine);
}

void SetFailedOutputExitCode(int code) {
  g.failed_output_exit_code = code;
}

const DrawingRecord& ScreenDrawing() {
  return g.drawing;
}

void SetDrawingRecordKept(bool kept) {
  g.keep_record = kept;
  ForgetDrawing();
  ForgetScreenTexts();
}

const std::vector<std::uint8_t>& FramebufferPixels() {
  return g.pixels;
}

PaletteEntry StandardColor(int color) {
  return kStandardPalette[color & 15];
}

PaletteEntry DisplayedColor(int value) {
  if (value == 0) {
    return StandardColor(g.bk_color);
  }
  if (g.device.max_color <= 1) {
    return StandardColor(White);
  }
  return StandardColor(value);
}
