// The class A power stage for collector currents up to 1 A: transformer
// coupled like the small-signal transformer stage, but with RE unbypassed,
// T1's secondary grounded and driving the base through the capacitor Cin,
// and a transformer efficiency of 0.9 in the output figures.
#pragma once

#include "calc/amplifier/transformer_coupled.h"

// Designs the stage from the answers.
TransformerCoupledResults ComputePowerStage(const TransformerCoupledAnswers& answers);

// The calculator screen, reached from the class A chooser with amp_variant
// 'A'. Runs passes until the user leaves the end-of-screen prompt with Q (or
// P, after printing).
void PowerStageScreen(char amp_variant);

// The circuit drawing with the pen (x, y) at T2's right-hand winding, in the
// colour, line style and text style in force. The letter is not used. The pen
// is left at the point of the "OUT" label.
void DrawPowerStage(int& x, int& y, char amp_variant);
