// Ohm's law in an AC circuit: a series resistor, inductor and capacitor on
// an alternating voltage. Every quantity the answers allow is derived in a
// fixed order; what cannot be derived stays 0.
#pragma once

#include <string>
#include <vector>

// The quantities of one pass; 0 means not given or not derived. Inductance
// and capacitance are held in henries and farads here (the screen asks and
// shows millihenries and microfarads).
struct AcCircuitQuantities {
  double resistance_ohm = 0.0;
  double frequency_hz = 0.0;
  double xl_ohm = 0.0;  // inductive reactance
  double inductance_h = 0.0;
  double xc_ohm = 0.0;  // capacitive reactance
  double capacitance_f = 0.0;
  double impedance_ohm = 0.0;
  double current_a = 0.0;
  double voltage_v = 0.0;      // across the circuit
  double power_w = 0.0;        // in the resistor
  double angle_deg = 0.0;      // phase angle, from 0 to 90
  double reactance_ohm = 0.0;  // net reactance
  // The reactance difference the angle is found from.
  double reactance_difference_ohm = 0.0;
  std::string kind;  // "Inductive", "Capacitive" or empty
};

// Derives every quantity the answers allow. The circuit uses 6.28 for two
// pi, 3.14 / 180 from degrees to radians and 57.3 from radians to degrees;
// the printed figures depend on these rounded constants. An angle above 90
// is taken as 90. When a derived value is not a finite number, finite is
// false and every quantity is 0 with an empty kind.
struct AcCircuitResult {
  AcCircuitQuantities q;
  bool finite = true;
};
AcCircuitResult SolveAcCircuit(const AcCircuitQuantities& answers);

// The lines of the result block, top to bottom; lines whose value is 0 are
// left out where the block leaves them out. Inductance is shown in
// millihenries and capacitance in microfarads.
std::vector<std::string> AcCircuitResultLines(const AcCircuitQuantities& q);

// Which questions a pass asks, from the answers before them (0 = not given;
// the later quantities of answers are still 0 when a question is decided).
// Resistance, frequency, XL, Xc and current are always asked.
// The inductance when exactly one of XL and the frequency is given (with
// both, it follows; with neither, it cannot be used); the capacitance
// likewise with Xc.
bool AcInductanceAsked(const AcCircuitQuantities& answers);
bool AcCapacitanceAsked(const AcCircuitQuantities& answers);
// The impedance when neither the resistance nor any reactive quantity (XL,
// inductance, Xc, capacitance) is given.
bool AcImpedanceAsked(const AcCircuitQuantities& answers);
// The voltage when the current is not given, or when neither the resistance,
// the impedance nor any reactive quantity is.
bool AcVoltageAsked(const AcCircuitQuantities& answers);
// The watts when none of the pairs (current, resistance), (voltage,
// current), (voltage, resistance), (voltage, impedance) and (current,
// impedance) is given.
bool AcWattageAsked(const AcCircuitQuantities& answers);
// The phase angle when the resistance is not given, or no reactive quantity
// is.
bool AcPhaseAngleAsked(const AcCircuitQuantities& answers);

// The calculator screen; runs passes in the dense text style until Q, then
// restores the text settings it found.
void AcCircuitScreen();
