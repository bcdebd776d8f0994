/*
 * Holds one fixed table of every screen of the program. Each entry gives the menu keys that reach
 * the screen from the main menu, the keys that choose it and the answers it needs. It also gives
 * the devices it is shown on, the routine that enters it directly, and the keys that lead from its
 * end back to the main menu. ScreenCatalogue exposes the screens alone, and KeysFromMainMenu and
 * KeysOfRoutine build key scripts from one entry. ScreenShots turns the table into a list of sizes
 * to draw. WalkThroughEveryScreen chains every entry's keys and leave keys into one script that
 * visits all screens and ends back at the main menu.
 */
#include "support/screen_catalogue.h"

#include <cctype>

#include "calc/amplifier/common_base.h"
#include "calc/amplifier/common_collector.h"
#include "calc/amplifier/common_emitter.h"
#include "calc/amplifier/power_stage.h"
#include "calc/amplifier/semiconductor_menu.h"
#include "calc/amplifier/transformer_stage.h"
#include "calc/heatsink/heatsink.h"
#include "calc/passive/ac_circuit.h"
#include "calc/passive/dc_ohms_law.h"
#include "calc/passive/filter_capacitance.h"
#include "calc/passive/passive_menu.h"
#include "calc/passive/rc_time.h"
#include "calc/passive/transformer.h"
#include "calc/resistor/color_code_from_resistance.h"
#include "calc/resistor/parallel_resistance.h"
#include "calc/resistor/resistance_from_color.h"
#include "calc/resistor/resistor_menu.h"
#include "calc/resistor/standard_value_chart.h"
#include "calc/timer/astable_555.h"
#include "calc/timer/monostable_555.h"
#include "calc/timer/put_oscillator.h"
#include "calc/timer/timers_menu.h"
#include "calc/timer/ujt_oscillator.h"
#include "ui/screen_geometry.h"

namespace {

// The amplifier letter the choosers keep for their screens.
char g_amp_variant = 'A';

// The amplifier stages are entered in the dense text style their chooser
// leaves in force, with the chooser's letter.
template <void (*Screen)(char), char Letter>
void EnterAmplifier() {
  // The letter is kept in g_amp_variant before the screen is entered, so the shared state matches
  // what the screen was given.
  g_amp_variant = Letter;
  DenseTextStyle();
  Screen(g_amp_variant);
}

template <std::int16_t Mode>
void EnterUjt() {
  // UjtMode is set before UjtScreen runs; the table uses 0 for the oscillator entries and 1 for
  // the timer entries.
  UjtMode = Mode;
  UjtScreen();
}

// The answers shared by the common-emitter and common-base screens.
#define KIRVO_CE_ANSWERS "12{enter}.001{enter}100{enter}100{enter}300{enter}"

// A screen with the keys that take it from its end back to the main menu,
// used by the walk through every screen.
struct Entry {
  // The screen as the catalogue exposes it.
  CatalogueScreen screen;
  // The keys that take the screen from its end back to the main menu; the main menu's own entry
  // has none.
  std::string leave_keys;
};

}  // namespace

std::string LeaveKeyTyped(const Menu& menu) {
  // The char is cast to unsigned char before std::tolower, as that function requires for any value
  // outside the basic range. A leave key 'Q' becomes "q".
  return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(LeaveKey(menu)))));
}

namespace {

// The leave-key strings are built on every call. The static table captures them only on the first
// call, so later calls return that first table unchanged.
const std::vector<Entry>& Entries() {
  using K = ScreenKind;
  // From a menu back to the main menu, each taken from the menus' tables.
  const std::string passive = LeaveKeyTyped(kPassiveMenu);
  // The resistor menu is entered from the passive menu ("r3"), so leaving it takes its own key and
  // then the passive menu's key.
  const std::string resistor = LeaveKeyTyped(kResistorMenu) + passive;
  const std::string timers = LeaveKeyTyped(kTimersMenu);
  const std::string semiconductor = LeaveKeyTyped(kSemiconductorMenu);
  const std::string heatsink = LeaveKeyTyped(kHeatsinkMenu);
  static const std::vector<Entry> entries = {
      // The menus and choosers.
      {{"MainMenu", K::Menu, "", "", "", kAlsoEga | kAlsoMono, nullptr}, ""},
      {{"PassiveMenu", K::Menu, "r", "", "", kAlsoEga, nullptr}, passive},
      {{"ResistorMenu", K::Menu, "r3", "", "", kOnlyVga, nullptr}, resistor},
      {{"TimersMenu", K::Menu, "t", "", "", kOnlyVga, nullptr}, timers},
      {{"UjtTypeList", K::Menu, "t3", "", "", kOnlyVga, nullptr}, "a1000{enter}12{enter}q" + timers},
      {{"SemiconductorMenu", K::Menu, "s", "", "", kOnlyVga, nullptr}, semiconductor},
      {{"SmallSignalChooser", K::Menu, "sa", "", "", kAlsoEga | kAlsoMono, nullptr}, "g" + semiconductor},
      {{"PowerChooser", K::Menu, "sb", "", "", kOnlyVga, nullptr}, "e" + semiconductor},
      {{"HeatsinkMenu", K::Menu, "h", "", "", kOnlyVga, nullptr}, heatsink},
      {{"SelectDisplay", K::Menu, "d", "", "", kOnlyVga, nullptr}, "2"},
      {{"SelectPrinter", K::Menu, "p", "", "", kAlsoMono, nullptr}, "a"},
      // The passive components.
      {{"DcOhmsLaw", K::Calculator, "r1", "", "10{enter}2{enter}", kAlsoEga | kAlsoMono, DcOhmsLawScreen},
       "q" + passive},
      {{"AcCircuit", K::Calculator, "r2", "", "100{enter}50{enter}{enter}{enter}{enter}10{enter}1{enter}", kAlsoEga,
        [] { AcCircuitScreen(); }},
       "q" + passive},
      {{"RcTime", K::Calculator, "r4", "", "10000{enter}100{enter}", kOnlyVga, RcTimeScreen}, "q" + passive},
      {{"FilterCapacitance", K::Calculator, "r5", "", "1{enter}1{enter}120{enter}", kOnlyVga, FilterCapacitanceScreen},
       "q" + passive},
      {{"Transformer", K::Calculator, "r6", "", "230{enter}12{enter}{enter}{enter}1000{enter}", kOnlyVga,
        [] { TransformerScreen(); }},
       "q" + passive},
      // The resistor tools.
      {{"ParallelResistance", K::Calculator, "r31", "", "3{enter}100{enter}100{enter}{enter}25{enter}", kOnlyVga,
        [] { ParallelResistanceScreen(); }},
       "q" + resistor},
      {{"ResistanceFromColor", K::Calculator, "r32", "", "4{enter}7{enter}2{enter}10{enter}1{enter}", kAlsoMono,
        [] { ResistanceFromColorScreen(); }},
       "q" + resistor},
      {{"ColorCodeFromResistance", K::Calculator, "r33", "", "4.7{enter}5{enter}.1{enter}", kOnlyVga,
        [] { ColorCodeFromResistanceScreen(); }},
       "q" + resistor},
      {{"StandardValueChart", K::Chart, "r34", "", "", kOnlyVga, [] { StandardValueChart(); }}, "q" + resistor},
      // The timers and oscillators.
      {{"Astable555", K::Calculator, "t1", "", "10000{enter}1{enter}", kAlsoEga, Astable555Screen},
       // Left by printing it, so that the walk holds one print run.
       "p" + timers},
      {{"Monostable555", K::Calculator, "t2", "", "100000{enter}10{enter}", kAlsoMono, Monostable555Screen},
       "q" + timers},
      {{"UjtOscillator", K::Calculator, "t3", "a", "1000{enter}12{enter}", kOnlyVga, EnterUjt<0>}, "q" + timers},
      {{"UjtOscillatorUnlisted", K::Calculator, "t3", "k",
        "{enter}{enter}{enter}{enter}{enter}{enter}1000{enter}12{enter}", kOnlyVga, EnterUjt<0>},
       "q" + timers},
      {{"UjtTimer", K::Calculator, "t4", "a", ".5{enter}{enter}", kOnlyVga, EnterUjt<1>}, "q" + timers},
      {{"UjtTimerUnlisted", K::Calculator, "t4", "k", "{enter}{enter}{enter}{enter}{enter}{enter}.5{enter}{enter}",
        kOnlyVga, EnterUjt<1>},
       "q" + timers},
      {{"PutOscillator", K::Calculator, "t5", "", "12{enter}100{enter}{enter}{enter}{enter}", kOnlyVga,
        [] { PutScreen(); }},
       "q" + timers},
      // The transistor amplifier stages.
      {{"CommonEmitterA", K::Calculator, "saa", "", KIRVO_CE_ANSWERS, kAlsoMono,
        EnterAmplifier<CommonEmitterScreen, 'A'>},
       "q" + semiconductor},
      {{"CommonEmitterB", K::Calculator, "sab", "", KIRVO_CE_ANSWERS, kOnlyVga,
        EnterAmplifier<CommonEmitterScreen, 'B'>},
       "q" + semiconductor},
      {{"CommonCollector", K::Calculator, "sac", "", "12{enter}6{enter}.01{enter}100{enter}50{enter}150{enter}",
        kOnlyVga, EnterAmplifier<CommonCollectorScreen, 'C'>},
       "q" + semiconductor},
      {{"TransformerStage", K::Calculator, "sad", "",
        "12{enter}100{enter}1000{enter}500{enter}50{enter}8{enter}100{enter}", kOnlyVga,
        EnterAmplifier<TransformerStageScreen, 'D'>},
       "q" + semiconductor},
      {{"CommonBaseE", K::Calculator, "sae", "", KIRVO_CE_ANSWERS, kAlsoEga, EnterAmplifier<CommonBaseScreen, 'E'>},
       "q" + semiconductor},
      {{"CommonBaseF", K::Calculator, "saf", "", KIRVO_CE_ANSWERS, kOnlyVga, EnterAmplifier<CommonBaseScreen, 'F'>},
       "q" + semiconductor},
      {{"PowerStage", K::Calculator, "sba", "", "12{enter}100{enter}1000{enter}50{enter}2.5{enter}8{enter}50{enter}",
        kAlsoEga, EnterAmplifier<PowerStageScreen, 'A'>},
       "q" + semiconductor},
      // The heatsinks.
      {{"HeatsinkSize", K::Calculator, "ha", "", "150{enter}10{enter}1.5{enter}.12{enter}40{enter}", kAlsoEga,
        [] { HeatsinkSizeScreen(); }},
       "q" + heatsink},
      {{"HeatsinkWattage", K::Calculator, "hb", "", "150{enter}2{enter}1.5{enter}.12{enter}40{enter}", kAlsoMono,
        [] { HeatsinkWattageScreen(); }},
       "q" + heatsink},
      {{"HeatsinkRise", K::Calculator, "hc", "", "10{enter}30{enter}", kOnlyVga, [] { HeatsinkRiseScreen(); }},
       "q" + heatsink},
  };
  return entries;
}

}  // namespace

// The list is copied once from Entries and then kept for good. The elements never move, so
// ScreenShots can store their addresses.
const std::vector<CatalogueScreen>& ScreenCatalogue() {
  static const std::vector<CatalogueScreen> screens = [] {
    std::vector<CatalogueScreen> list;
    for (const Entry& entry : Entries()) {
      list.push_back(entry.screen);
    }
    return list;
  }();
  return screens;
}

std::string KeysFromMainMenu(const CatalogueScreen& screen) {
  // For UjtOscillator this gives "t3" + "a" + "1000{enter}12{enter}".
  return std::string(screen.menu_keys) + std::string(screen.choice_keys) + std::string(screen.answer_keys);
}

// Without the menu keys: these are the keys for a screen entered directly through its routine.
std::string KeysOfRoutine(const CatalogueScreen& screen) {
  return std::string(screen.choice_keys) + std::string(screen.answer_keys);
}

std::vector<ScreenShot> ScreenShots() {
  std::vector<ScreenShot> shots;
  for (const CatalogueScreen& screen : ScreenCatalogue()) {
    // Every screen first gets a 640x480 colour shot, named after it alone. The 640x350 and
    // monochrome shots follow in separate passes, so all shots of one kind stay together.
    shots.push_back({&screen, 640, 480, false, std::string(screen.name)});
  }
  for (const CatalogueScreen& screen : ScreenCatalogue()) {
    // Only screens whose devices carry kAlsoEga get the 640x350 shot; those with neither flag get
    // the 640x480 colour shot alone.
    if ((screen.devices & kAlsoEga) != 0) {
      shots.push_back({&screen, 640, 350, false, std::string(screen.name) + "-640x350"});
    }
  }
  for (const CatalogueScreen& screen : ScreenCatalogue()) {
    if ((screen.devices & kAlsoMono) != 0) {
      shots.push_back({&screen, 640, 480, true, std::string(screen.name) + "-mono"});
    }
  }
  return shots;
}

std::string WalkThroughEveryScreen() {
  std::string keys;
  for (const Entry& entry : Entries()) {
    // Each entry's leave keys bring the walk back to the main menu, so the next entry's menu keys
    // start from there.
    keys += KeysFromMainMenu(entry.screen) + entry.leave_keys;
  }
  // The walk ends at the main menu, and the final "q" leaves it.
  return keys + "q";
}
