// The transformer-coupled class A common-emitter stage: T1 drives the base,
// the primary of T2 is the collector load, RA/RB bias the base, RE is
// bypassed by CE and the lower end of T1's secondary by CB. The collector
// current follows from the power the supply can drive into T2's primary.
#pragma once

#include "calc/amplifier/transformer_coupled.h"

// Designs the stage from the answers.
TransformerCoupledResults ComputeTransformerStage(const TransformerCoupledAnswers& answers);

// The calculator screen, reached with amp_variant 'D'. Runs passes until the
// user leaves the end-of-screen prompt with Q (or P, after printing).
void TransformerStageScreen(char amp_variant);

// The circuit drawing with the pen (x, y) at T2's right-hand winding, in the
// colour, line style and text style in force. The letter is not used. The pen
// is left at the point of the "OUT" label.
void DrawTransformerStage(int& x, int& y, char amp_variant);
