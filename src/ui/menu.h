// The menus: each is a table of entries {key, label, routine} with its
// heading and layout, and one routine draws a menu, reads its choice and
// runs the chosen routine. A menu's keys are written only in its table:
// the entry texts ("1. ", "(R). "), the prompt's range ("(1-7)") and the
// key that leaves are all taken from it.
#pragma once

#include <span>

// One entry: the key that chooses it (upper case), its text after the key's
// mark (a '\n' starts a further line at the entry column, written without a
// mark), and the routine it runs; the entry whose routine is null leaves the
// menu. An entry with shown set is drawn only while shown() is true; its key
// works either way.
struct MenuEntry {
  char key = 0;
  const char* label = "";
  void (*routine)() = nullptr;
  bool (*shown)() = nullptr;
};

// One line of a menu's heading, in White: at (ScaleX(x_fraction),
// ScaleY(y_fraction)); a negative fraction keeps the cursor's coordinate
// (for y: the next line, where the line before left it; for x: the left
// margin where WriteLine leaves it).
struct MenuHeadingLine {
  double x_fraction = -1.0;
  double y_fraction = -1.0;
  const char* text = "";
};

// How an entry's key is shown before its text.
enum class MenuKeyMark {
  kDot,            // "1. TEXT"
  kInParentheses,  // "(R). TEXT"
};

// How a menu reads its choice.
enum class MenuKeys {
  // ReadMenuKey until the key of an entry; other keys are ignored.
  kIgnoreOthers,
  // One key with ReadKey, upper-cased; any other key draws the menu again.
  // An extended key counts as two keys: 0, then its scan code.
  kRedrawOnOthers,
  // As kRedrawOnOthers, but an extended key is read whole and draws the
  // menu again once, so that its scan code is never taken for a letter.
  kRedrawOnOthersReadingExtendedKeysWhole,
};

struct Menu {
  std::span<const MenuHeadingLine> heading;
  // The colour from the empty lines under the heading on: AccentColor when
  // true, White when false.
  bool entries_in_accent = false;
  // Empty lines between the heading and the entries.
  int blank_lines = 0;
  double entry_x_fraction = 0.0;
  MenuKeyMark key_mark = MenuKeyMark::kDot;
  std::span<const MenuEntry> entries;
  // The empty line between the entries and the prompt: at the entry column
  // when true, at the left margin when false.
  bool spacer_at_entry_column = false;
  // The prompt at the entry column; null: "Enter your choice (F-L): " with
  // the first and the last entry's keys.
  const char* prompt = nullptr;
  MenuKeys keys = MenuKeys::kIgnoreOthers;
  // Where the accepted key is left, or null.
  char* last_choice = nullptr;
};

// Draws the menu in the text style in force: ClearDevice, DrawTripleBorder,
// the heading, the empty lines, the entries, the spacer and the prompt. Then
// reads keys as menu.keys says until the key of an entry, leaves it in
// *menu.last_choice and returns it.
char ShowMenu(const Menu& menu);

// Runs the routine of the entry of key and returns true; returns false,
// running nothing, when key is the leaving entry's. A key of no entry runs
// nothing and returns true.
bool RunMenuChoice(const Menu& menu, char key);

// ShowMenu and RunMenuChoice again and again until the leaving entry is
// chosen.
void RunMenu(const Menu& menu);

// The key of the entry that leaves the menu (0 when there is none).
char LeaveKey(const Menu& menu);
