// The unit conversions and the constants the calculators share. Capacitances
// are typed and shown in microfarads and inductances in millihenries; the
// formulas work in farads and henries.
#pragma once

// 2 pi, rounded as every calculator of the program rounds it.
constexpr double kTwoPi = 6.28;

// Micro-units and milli-units per unit.
constexpr double kMicroPerUnit = 1000000.0;
constexpr double kMilliPerUnit = 1000.0;

constexpr double FaradsFromMicrofarads(double capacitance_uf) {
  return capacitance_uf / kMicroPerUnit;
}
constexpr double MicrofaradsFromFarads(double capacitance_f) {
  return capacitance_f * kMicroPerUnit;
}
constexpr double HenriesFromMillihenries(double inductance_mh) {
  return inductance_mh / kMilliPerUnit;
}
constexpr double MillihenriesFromHenries(double inductance_h) {
  return inductance_h * kMilliPerUnit;
}
