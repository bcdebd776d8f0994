/*
 * Builds the table for the passive-circuit menu (a heading, seven keyed entries and layout
 * settings) and hands it to RunMenu. Six entries name a screen function, and entry '7' names none.
 * The menu records the accepted key in PassiveMenuKey through last_choice.
 */
#include "calc/passive/passive_menu.h"

#include "calc/passive/ac_circuit.h"
#include "calc/passive/dc_ohms_law.h"
#include "calc/passive/filter_capacitance.h"
#include "calc/passive/rc_time.h"
#include "calc/passive/transformer.h"
#include "calc/resistor/resistor_menu.h"

// Starts as a space; kPassiveMenu.last_choice points here.
char PassiveMenuKey = ' ';

namespace {

constexpr MenuHeadingLine kHeading[] = {{0.19, 0.04, "*** RESISTORS, CAPACITORS, INDUCTORS ***"}};

// Each entry is a key, its label and the function run for it; '7' has a null function.
constexpr MenuEntry kEntries[] = {
    {'1', "OHM'S LAW FOR DC CIRCUITS", DcOhmsLawScreen},
    {'2', "OHM'S LAW FOR AC CIRCUITS", AcCircuitScreen},
    {'3', "RESISTORS", ResistorMenu},
    {'4', "T = RC VALUES", RcTimeScreen},
    {'5', "CAPACITANCE FOR POWER SUPPLY FILTERING", FilterCapacitanceScreen},
    {'6', "TRANSFORMERS", TransformerScreen},
    {'7', "QUIT", nullptr},
};

}  // namespace

const Menu kPassiveMenu = {
    .heading = kHeading,
    .entries_in_accent = true,
    .blank_lines = 2,
    .entry_x_fraction = 0.13,
    .key_mark = MenuKeyMark::kDot,
    .entries = kEntries,
    .spacer_at_entry_column = false,
    .prompt = nullptr,
    .keys = MenuKeys::kIgnoreOthers,
    .last_choice = &PassiveMenuKey,
};

void PassiveComponentsMenu() {
  RunMenu(kPassiveMenu);
}
