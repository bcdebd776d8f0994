#include "calc/heatsink/heatsink.h"

namespace {

constexpr MenuHeadingLine kHeading[] = {{0.355, 0.08, "**** HEATSINK MENU ****"}};

constexpr MenuEntry kEntries[] = {
    {'A', "COMPUTE HEATSINK SIZE", HeatsinkSizeScreen},
    {'B', "COMPUTE MAX. WATTAGE, FOR KNOWN HEATSINK\n   (DEG.C./W) RATING.", HeatsinkWattageScreen},
    {'C', "COMPUTE TEMPERATURE RISE, WHEN SQUARE INCH\n   SIZE, OF HEATSINK IS KNOWN.", HeatsinkRiseScreen},
    {'D', "QUIT", nullptr},
};

}  // namespace

// An extended key (0, then its scan code) is read whole and ignored, so that
// a function key's scan code is never taken for a letter.
const Menu kHeatsinkMenu = {
    .heading = kHeading,
    .entries_in_accent = false,
    .blank_lines = 3,
    .entry_x_fraction = 0.25,
    .key_mark = MenuKeyMark::kDot,
    .entries = kEntries,
    .spacer_at_entry_column = true,
    .prompt = nullptr,
    .keys = MenuKeys::kRedrawOnOthersReadingExtendedKeysWhole,
    .last_choice = nullptr,
};

void HeatsinkMenu() {
  RunMenu(kHeatsinkMenu);
}
