/*
 * Binds the four resistor tools to keys 1 to 4 and QUIT to key 5, and sets the layout that RunMenu
 * draws and dispatches from.
 */
#include "calc/resistor/resistor_menu.h"

#include "calc/resistor/color_code_from_resistance.h"
#include "calc/resistor/parallel_resistance.h"
#include "calc/resistor/resistance_from_color.h"
#include "calc/resistor/standard_value_chart.h"

namespace {

constexpr MenuHeadingLine kHeading[] = {{0.382, 0.08, "**** RESISTORS ****"}};

// Each entry pairs its key and text with the screen function to call. QUIT carries no function.
constexpr MenuEntry kEntries[] = {
    {'1', "PARALLEL RESISTANCE", ParallelResistanceScreen},
    {'2', "RESISTANCE FOR KNOWN COLOR CODE", ResistanceFromColorScreen},
    {'3', "COLOR CODE FOR KNOWN RESISTANCE", ColorCodeFromResistanceScreen},
    {'4', "RESISTANCE CHART", StandardValueChart},
    {'5', "QUIT", nullptr},
};

}  // namespace

const Menu kResistorMenu = {
    .heading = kHeading,
    .entries_in_accent = false,
    .blank_lines = 3,
    .entry_x_fraction = 0.29,
    .key_mark = MenuKeyMark::kDot,
    .entries = kEntries,
    .spacer_at_entry_column = false,
    .prompt = nullptr,
    .keys = MenuKeys::kRedrawOnOthers,
    .last_choice = nullptr,
};

void ResistorMenu() {
  RunMenu(kResistorMenu);
}
