/*
 * Converts the record's device-pixel operations into VectorCanvas calls in picture units. The
 * background is painted first, and a new clip is set only when an operation's clip differs from
 * the one before.
 */
#include "formats/vector.h"

#include <cmath>
#include <numbers>

namespace {

// Device coordinates (pixel centres) in picture units.
double At(double device) {
  // Device 3, the centre of pixel 3, becomes 3.5.
  return device + 0.5;
}

}  // namespace

void DrawRecordAsVectors(const DrawingRecord& record, const VectorStyle& style, VectorCanvas& canvas) {
  const double width = record.width;
  const double height = record.height;
  canvas.SetClip(0, 0, width, height);
  canvas.Rect(0, 0, width, height, style.palette[0]);
  // The clip starts as the whole screen in inclusive device bounds, so operations clipped to the
  // screen add no clip; a change to x 10..19 gives a clip of width 10.
  int clip[4] = {0, 0, record.width - 1, record.height - 1};
  for (const DrawOp& op : record.ops) {
    if (op.clip_x1 != clip[0] || op.clip_y1 != clip[1] || op.clip_x2 != clip[2] || op.clip_y2 != clip[3]) {
      clip[0] = op.clip_x1;
      clip[1] = op.clip_y1;
      clip[2] = op.clip_x2;
      clip[3] = op.clip_y2;
      canvas.SetClip(clip[0], clip[1], clip[2] - clip[0] + 1, clip[3] - clip[1] + 1);
    }
    // Colour numbers are masked to 0..15; a width of 3 pixels picks the thick width, any other the
    // normal one.
    const PaletteEntry colour = style.palette[op.color & 15];
    const double line_width = op.width_px == 3 ? style.thick_width : style.normal_width;
    switch (op.kind) {
      case DrawKind::kLine:
        canvas.Line(At(op.x1), At(op.y1), At(op.x2), At(op.y2), line_width, colour);
        break;
      case DrawKind::kArc:
        if (op.sweep_deg > 0) {
          canvas.Arc(At(op.x1), At(op.y1), op.x2, op.y2, op.a0_deg, op.sweep_deg, line_width, colour);
        } else {
          // An arc of no sweep is a dot where it starts.
          double x = 0;
          double y = 0;
          EllipsePoint(At(op.x1), At(op.y1), op.x2, op.y2, op.a0_deg, x, y);
          canvas.Line(x, y, x, y, line_width, colour);
        }
        break;
      case DrawKind::kDisc:
        // The radius is widened by half a unit, so radius 2 is drawn as 2.5.
        canvas.Disc(At(op.x1), At(op.y1), op.x2 + 0.5, colour);
        break;
      case DrawKind::kFill:
        // Fill bounds are inclusive pixel indices, used without the half-unit shift: x 2..4 covers
        // 2 to 5, width 3.
        canvas.Rect(op.x1, op.y1, op.x2 - op.x1 + 1, op.y2 - op.y1 + 1, colour);
        break;
      case DrawKind::kText:
        ExpandText(record, op, [&](const DrawOp& stroke) {
          canvas.Line(At(stroke.x1), At(stroke.y1), At(stroke.x2), At(stroke.y2), line_width, colour);
        });
        break;
    }
  }
}
