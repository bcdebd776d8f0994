// The semiconductor menu and the two amplifier choosers. The choosers show
// the stage circuits as thumbnails and start the stage calculators with the
// chosen letter in AmpVariant.
#pragma once

#include "ui/menu.h"

// The letter a chooser hands to a stage calculator and its drawing:
//   A  common emitter without the emitter bypass capacitor CE
//   B  common emitter with CE
//   C  common collector
//   D  transformer-coupled stage
//   E  common base without the input resistor Rin
//   F  common base with Rin
//   A  (from the class A chooser) class A power stage
// A pair of variants is one calculator that tests the letter.
extern char AmpVariant;

// The semiconductor menu's table: its entries, their keys and its layout.
extern const Menu kSemiconductorMenu;

// "**** SEMICONDUCTOR MENU ****": its entries open the small-signal chooser
// and the class A chooser, its leaving entry returns to the main menu.
// Redrawn after every chooser.
void SemiconductorMenu();

// The four small-signal stages as thumbnails in the four quadrants; A-F start
// a calculator, G returns. Returns after the calculator returns, with the
// body text style in force.
void TransistorAmpChooser();

// The class A power stage thumbnail; A starts its calculator, B-E return.
// Returns with the body text style in force.
void ClassAAmpChooser();
