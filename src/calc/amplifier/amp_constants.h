// The design constants of the amplifier stages, defined once for every stage
// that uses them.
#pragma once

#include "calc/units.h"

// The rms value of a sine wave per volt of peak, and its inverse.
constexpr double kRms = 0.707;
constexpr double kPeak = 1.414;
// The thermal voltage in the dynamic emitter resistance 26 mV / IC (mA),
// millivolts.
constexpr double kThermalMv = 26.0;
// The base volts above ground of the common-base and transformer-coupled
// stages.
constexpr double kBaseV = 1.7;

// The transformer-coupled stages: collector headroom (V), the collector
// current margin over the peak current of the full swing, the emitter volts
// above ground, the usable part of the collector swing, and the efficiency
// of the power stage's output transformer.
constexpr double kHeadroomV = 0.5;
constexpr double kCurrentMargin = 1.5;
constexpr double kEmitterV = 1.0;
constexpr double kUsableSwing = 0.9;
constexpr double kOutputTransformerEfficiency = 0.9;
