/*
 * Draws a menu from its table and turns keys into chosen entries. ShowMenu draws and reads again
 * and again until ReadChoice yields an entry's key. RunMenuChoice looks that key up and calls its
 * routine. RunMenu repeats the two until the entry without a routine is picked. Every step uses
 * EntryOf's linear search, so when keys repeat, the earliest entry in the table wins.
 */
#include "ui/menu.h"

#include <string>
#include <string_view>

#include "os/runtime.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// The first entry with a matching key is returned, and the search covers hidden entries too.
const MenuEntry* EntryOf(const Menu& menu, char key) {
  for (const MenuEntry& entry : menu.entries) {
    if (entry.key == key) {
      return &entry;
    }
  }
  return nullptr;
}

std::string KeyMark(MenuKeyMark mark, char key) {
  if (mark == MenuKeyMark::kInParentheses) {
    // For example, key R gives "(R). " and, in the other style, key 1 gives "1. ".
    return std::string("(") + key + "). ";
  }
  return std::string(1, key) + ". ";
}

// Writes the entry's lines at the entry column, the first after its key's
// mark.
void WriteEntry(const Menu& menu, const MenuEntry& entry) {
  // For label "A\nB" and key '1' the lines are "1. A" and "B". The mark is only on the first line
  // because line is cleared before each further piece, and substr with npos takes the remainder.
  std::string_view rest = entry.label;
  std::string line = KeyMark(menu.key_mark, entry.key);
  for (;;) {
    const std::size_t end = rest.find('\n');
    line += rest.substr(0, end);
    CursorX = ScaleX(menu.entry_x_fraction);
    WriteLine(CursorX, CursorY, line);
    if (end == std::string_view::npos) {
      return;
    }
    // Skips the '\n' itself.
    rest.remove_prefix(end + 1);
    line.clear();
  }
}

void DrawMenu(const Menu& menu) {
  ClearDevice();
  DrawTripleBorder();
  SetColor(White);
  for (const MenuHeadingLine& line : menu.heading) {
    // A negative fraction keeps the coordinate where the previous WriteLine left it: the left
    // margin for x, the next row for y.
    if (line.x_fraction >= 0.0) {
      CursorX = ScaleX(line.x_fraction);
    }
    if (line.y_fraction >= 0.0) {
      CursorY = ScaleY(line.y_fraction);
    }
    WriteLine(CursorX, CursorY, line.text);
  }
  SetColor(menu.entries_in_accent ? AccentColor() : White);
  for (int i = 0; i < menu.blank_lines; ++i) {
    WriteLine(CursorX, CursorY, "");
  }
  for (const MenuEntry& entry : menu.entries) {
    // A hidden entry leaves no empty row, but ReadChoice still accepts its key, because EntryOf
    // searches the whole table.
    if (entry.shown == nullptr || entry.shown()) {
      WriteEntry(menu, entry);
    }
  }
  if (menu.spacer_at_entry_column) {
    CursorX = ScaleX(menu.entry_x_fraction);
  }
  WriteLine(CursorX, CursorY, "");
  CursorX = ScaleX(menu.entry_x_fraction);
  if (menu.prompt != nullptr) {
    WriteText(CursorX, CursorY, menu.prompt);
  } else {
    // The range comes from the first and last entries in table order, whether or not they are
    // shown.
    WriteText(CursorX, CursorY,
              std::string("Enter your choice (") + menu.entries.front().key + "-" + menu.entries.back().key + "): ");
  }
}

// Reads keys as menu.keys says: the key of an entry, or 0 when the menu is
// to be drawn again first.
char ReadChoice(const Menu& menu) {
  if (menu.keys == MenuKeys::kIgnoreOthers) {
    for (;;) {
      const char key = ReadMenuKey();
      if (EntryOf(menu, key) != nullptr) {
        return key;
      }
    }
  }
  const char key = ReadKey();
  // For an extended key, ReadKey gives 0 first. Reading the scan code here keeps it from being
  // taken as the next choice.
  if (key == 0 && menu.keys == MenuKeys::kRedrawOnOthersReadingExtendedKeysWhole) {
    ReadKey();
    return 0;
  }
  // UpCase lets lower-case letters match. A key that matches no entry gives 0, and ShowMenu then
  // redraws.
  const char upper = UpCase(key);
  return EntryOf(menu, upper) != nullptr ? upper : 0;
}

}  // namespace

char ShowMenu(const Menu& menu) {
  for (;;) {
    DrawMenu(menu);
    const char key = ReadChoice(menu);
    // 0 is the redraw signal, so the loop draws the whole menu again before reading.
    if (key != 0) {
      if (menu.last_choice != nullptr) {
        *menu.last_choice = key;
      }
      return key;
    }
  }
}

bool RunMenuChoice(const Menu& menu, char key) {
  const MenuEntry* entry = EntryOf(menu, key);
  if (entry == nullptr) {
    return true;
  }
  // The entry with a null routine is the leaving entry: false ends RunMenu.
  if (entry->routine == nullptr) {
    return false;
  }
  entry->routine();
  return true;
}

void RunMenu(const Menu& menu) {
  // The body is empty on purpose; all the work happens in the condition.
  while (RunMenuChoice(menu, ShowMenu(menu))) {
  }
}

char LeaveKey(const Menu& menu) {
  for (const MenuEntry& entry : menu.entries) {
    if (entry.routine == nullptr) {
      return entry.key;
    }
  }
  // When every entry has a routine, RunMenuChoice never returns false, so RunMenu on such a menu
  // never returns.
  return 0;
}
