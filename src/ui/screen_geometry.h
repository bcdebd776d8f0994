// Screen fractions, the three text styles, the colours of the display mode,
// and the frames every menu and calculator screen is drawn in.
#pragma once

// '1' monochrome, '2' colour. Set at start-up from the device's colour count,
// changed only by the display selection screen.
extern char DisplayMode;

// Pixel coordinate of a screen fraction: Round(GetMaxX * f), Round(GetMaxY * f),
// halves away from zero.
int ScaleX(double fraction);
int ScaleY(double fraction);

// Yellow in colour mode, White in monochrome.
int AccentColor();
// Blue in colour mode, Black in monochrome.
int BackgroundColor();

// The small stroked font at ratios taken from the screen size in whole
// tenths: title (x/15, y/10), body (x/43, y/20), dense (x/47, y/21). The
// justification is left as it is.
void TitleTextStyle();
void BodyTextStyle();
void DenseTextStyle();

// Three thick rectangles inset 1, 3 and 5 pixels in AccentColor, then the
// background colour of the display mode. Leaves the thick line style and
// AccentColor in force.
void DrawTripleBorder();

// Calculator frames: a thick rectangle inset 1 pixel in AccentColor, the
// background colour, two thick divider lines, then normal-width lines again.
// HalfX = GetMaxX div 2, HalfY = GetMaxY div 2. Leave AccentColor in force.
void DrawFrameTopTwoBottom();      // top half; bottom-left and bottom-right
void DrawFrameQuadrants();         // four quadrants
void DrawFrameTwoLeftOneRight();   // top-left and bottom-left; right half
void DrawFrameTallTopTwoBottom();  // top panel to HalfY + 40; two below
