#include "ui/text_input.h"

#include "os/runtime.h"
#include "platform/backend.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"

int CursorX = 0;
int CursorY = 0;

namespace {
constexpr std::size_t kFieldCapacity = 81;

// Echoes one typed character of a number field at (x, y) when it ends
// inside the band that Backspace erases (4 pixels short of the right edge)
// and returns true; returns false and draws nothing for a character past
// it, which the answer keeps. The caller echoes nothing after the first
// character that did not fit, so that a narrower character typed later
// (a point after a digit) is not drawn where the digit belongs and a long
// answer never runs off the screen or over the frame.
bool EchoFieldCharacter(int& x, int& y, char ch) {
  const std::string text(1, ch);
  if (x + TextWidth(text) > GetMaxX() - 4) {
    return false;
  }
  WriteText(x, y, text);
  return true;
}
}  // namespace

// The part of text that, drawn at x, ends inside the screen: the whole text
// unless it would run past the right edge (a huge number can be wider than
// the screen), else its longest beginning that fits.
std::string FitToScreen(int x, const std::string& text) {
  if (x + TextWidth(text) <= GetMaxX() + 1) {
    return text;
  }
  std::string fitted = text;
  while (!fitted.empty() && x + TextWidth(fitted) > GetMaxX() + 1) {
    fitted.pop_back();
  }
  return fitted;
}

void WriteText(int& x, int& y, const std::string& text) {
  const std::string shown = FitToScreen(x, text);
  OutTextXY(x, y, shown);
  x += TextWidth(shown);
}

void WriteLine(int& x, int& y, const std::string& text) {
  OutTextXY(x, y, FitToScreen(x, text));
  y += TextHeight("M");
  x = 10;
}

char ReadMenuKey() {
  for (;;) {
    char key = UpCase(ReadKey());
    if (key == 0) {
      ReadKey();
    }
    const bool accepted = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == EnterKey ||
                          key == BackspaceKey || key == '.' || key == ' ';
    if (accepted) {
      return key;
    }
  }
}

void ReadNumberField(int& x, int& y, std::string& answer) {
  const int x0 = x;
  const int y0 = y;
  const int half_limit = ScaleX(0.5) - 4;
  const int drop = ScaleY(0.005);
  std::string typed;
  // False from the first typed character that could not be echoed on.
  bool echoing = true;
  answer.clear();
  SetNumberEntry(true);
  for (;;) {
    const char key = ReadMenuKey();
    if ((key >= '0' && key <= '9') || key == '.') {
      if (typed.size() < kFieldCapacity) {
        typed.push_back(key);
        echoing = echoing && EchoFieldCharacter(x, y, key);
      }
    } else if (key == BackspaceKey) {
      const int y1 = y0 + TextHeight("M");
      const int right = static_cast<double>(x) < GetMaxX() / 2.0 ? half_limit : GetMaxX() - 4;
      SetViewPort(x0, y0 + drop, right, y1 + drop, true);
      ClearViewPort();
      SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
      MoveTo(x0, y0);
      x = x0;
      y = y0;
      if (!typed.empty()) {
        typed.pop_back();
      }
      echoing = true;
      for (const char ch : typed) {
        echoing = echoing && EchoFieldCharacter(x, y, ch);
      }
    } else if (key == EnterKey) {
      SetNumberEntry(false);
      answer = typed;
      return;
    }
  }
}

int ResultDecimals(double value, int n) {
  if (n < 1) {
    return 0;
  }
  if (n > 10) {
    n = 10;
  }
  const std::string s = Str(value, 9);
  const std::size_t p = s.find('.');
  if (p == std::string::npos) {
    return 0;
  }
  std::size_t q = p + static_cast<std::size_t>(n);
  do {
    --q;
  } while (s[q] == '0' && q != p);
  return static_cast<int>(q - p);
}
