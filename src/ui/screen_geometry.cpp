/*
 * Turns screen fractions into pixels and sets the colours, text sizes and frames from the display
 * mode and the device's size. DisplayMode is the only shared state here. AccentColor and
 * BackgroundColor read it on every call, so anything drawn after a mode change picks up the new
 * colours. The four frame routines share DrawPanelFrame and differ only in where their two
 * dividers run.
 */
#include "ui/screen_geometry.h"

#include "os/runtime.h"
#include "platform/graph.h"

char DisplayMode = '2';

int ScaleX(double fraction) {
  // For GetMaxX 639 and fraction 0.5, 319.5 rounds to 320.
  return static_cast<int>(Round(GetMaxX() * fraction));
}

int ScaleY(double fraction) {
  return static_cast<int>(Round(GetMaxY() * fraction));
}

int AccentColor() {
  return DisplayMode == '2' ? Yellow : White;
}

int BackgroundColor() {
  return DisplayMode == '2' ? Blue : Black;
}

namespace {

void SelectStyle(int divisor_x, int divisor_y) {
  // GetMaxX()/10 is integer division, so 639 gives 63 and the body style's x ratio becomes 63/43.
  SetUserCharSize(GetMaxX() / 10, divisor_x, GetMaxY() / 10, divisor_y);
  SetTextStyle(SmallFont, HorizDir, UserCharSize);
}

// The outer rectangle and the background shared by the four panel frames,
// then the two dividers.
void DrawPanelFrame(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  SetLineStyle(SolidLn, 0, ThickWidth);
  SetColor(AccentColor());
  // This is the same outer rectangle as DrawTripleBorder's innermost inset, drawn without the
  // other two.
  Rectangle(1, 1, GetMaxX() - 1, GetMaxY() - 1);
  SetBkColor(BackgroundColor());
  Line(x1, y1, x2, y2);
  Line(x3, y3, x4, y4);
  // Width goes back to normal so that schematics drawn inside the panels are not thick.
  SetLineStyle(SolidLn, 0, NormWidth);
}

}  // namespace

void TitleTextStyle() {
  SelectStyle(15, 10);
}

void BodyTextStyle() {
  SelectStyle(43, 20);
}

void DenseTextStyle() {
  SelectStyle(47, 21);
}

void DrawTripleBorder() {
  SetLineStyle(SolidLn, 0, ThickWidth);
  SetColor(AccentColor());
  Rectangle(1, 1, GetMaxX() - 1, GetMaxY() - 1);
  Rectangle(3, 3, GetMaxX() - 3, GetMaxY() - 3);
  Rectangle(5, 5, GetMaxX() - 5, GetMaxY() - 5);
  SetBkColor(BackgroundColor());
}

void DrawFrameTopTwoBottom() {
  const int half_x = GetMaxX() / 2;
  const int half_y = GetMaxY() / 2;
  // The vertical divider starts at half_y, so it splits only the bottom half; DrawFrameQuadrants
  // runs it from row 0.
  DrawPanelFrame(0, half_y, GetMaxX(), half_y, half_x, half_y, half_x, GetMaxY() - 1);
}

void DrawFrameQuadrants() {
  const int half_x = GetMaxX() / 2;
  const int half_y = GetMaxY() / 2;
  DrawPanelFrame(0, half_y, GetMaxX(), half_y, half_x, 0, half_x, GetMaxY() - 1);
}

void DrawFrameTwoLeftOneRight() {
  const int half_x = GetMaxX() / 2;
  const int half_y = GetMaxY() / 2;
  DrawPanelFrame(0, half_y, half_x, half_y, half_x, 0, half_x, GetMaxY() - 1);
}

void DrawFrameTallTopTwoBottom() {
  const int half_x = GetMaxX() / 2;
  // For GetMaxY 479 the divider is at 239 + 40 = 279, which leaves the bottom panels 40 pixels
  // shorter.
  const int divider_y = GetMaxY() / 2 + 40;
  DrawPanelFrame(0, divider_y, GetMaxX(), divider_y, half_x, divider_y, half_x, GetMaxY() - 1);
}
