/*
 * Solves a series resistor, inductor and capacitor circuit from whatever quantities the user
 * gives. AcCircuitScreen asks its questions in a fixed order, and predicates such as
 * AcImpedanceAsked decide from the answers so far whether each one is asked. SolveAcCircuit copies
 * the answers and runs the Derive steps in sequence on that one struct, with 0 meaning unknown
 * throughout. Each step reads what earlier steps set, so changing their order changes the results.
 * AcCircuitResultLines then formats the solved struct for the screen.
 */
#include "calc/passive/ac_circuit.h"

#include <cmath>

#include "calc/units.h"
#include "os/runtime.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// The sine, cosine and tangent helpers take degrees and convert with this factor; angles from atan
// are turned back with kRadiansToDegrees.
constexpr double kDegreesToRadians = 3.14 / 180.0;
constexpr double kRadiansToDegrees = 57.3;

double CosDegrees(double angle) {
  return std::cos(angle * kDegreesToRadians);
}

double SinDegrees(double angle) {
  return std::sin(angle * kDegreesToRadians);
}

double TanDegrees(double angle) {
  return std::tan(angle * kDegreesToRadians);
}

// The kind of a reactance difference: inductive when XL is larger,
// capacitive when XC is larger, empty when they are equal.
std::string KindOf(double xl, double xc) {
  if (xl > xc) {
    return "Inductive";
  }
  if (xc > xl) {
    return "Capacitive";
  }
  return "";
}

// The reactances from the components and the frequency, the net reactance
// and its kind, what the angle gives with the resistance or the net
// reactance, and the frequency from a component and the net reactance.
void DeriveReactances(AcCircuitQuantities& q) {
  // The clamp comes first so the tangent rules below, and DerivePhaseAngle's test for 90, see at
  // most a right angle.
  if (q.angle_deg > 90) {
    q.angle_deg = 90;
  }
  if (q.inductance_h != 0 && q.frequency_hz != 0) {
    // At 60 Hz, 0.1 H gives XL = 6.28 * 60 * 0.1 = 37.68 ohms, and 100 microfarads gives XC = 1 /
    // 0.03768, about 26.54 ohms.
    q.xl_ohm = kTwoPi * q.frequency_hz * q.inductance_h;
  }
  if (q.capacitance_f != 0 && q.frequency_hz != 0) {
    q.xc_ohm = 1 / (kTwoPi * q.frequency_hz * q.capacitance_f);
  }
  // With those figures the net reactance is 37.68 - 26.54 = 11.14, Inductive. Equal reactances
  // leave reactance_ohm and kind as they were.
  if (q.xl_ohm > q.xc_ohm) {
    q.reactance_ohm = q.xl_ohm - q.xc_ohm;
    q.kind = "Inductive";
  } else if (q.xc_ohm > q.xl_ohm) {
    q.reactance_ohm = q.xc_ohm - q.xl_ohm;
    q.kind = "Capacitive";
  }
  // This applies only when no net reactance came from XL and XC. R 10 at 45 degrees gives X = 10 *
  // tan(0.785), about 9.99.
  if (q.resistance_ohm != 0 && q.angle_deg != 0 && q.reactance_ohm == 0) {
    q.reactance_ohm = q.resistance_ohm * TanDegrees(q.angle_deg);
  }
  if (q.reactance_ohm != 0 && q.angle_deg != 0 && q.resistance_ohm == 0) {
    q.resistance_ohm = q.reactance_ohm / TanDegrees(q.angle_deg);
  }
  // The frequency is derived only when it was not given. With both a capacitance and an
  // inductance, the inductance rule runs second and its value is kept.
  if (q.frequency_hz == 0) {
    if (q.reactance_ohm != 0 && q.capacitance_f != 0) {
      q.frequency_hz = 1 / (kTwoPi * q.capacitance_f * q.reactance_ohm);
    }
    if (q.reactance_ohm != 0 && q.inductance_h != 0) {
      q.frequency_hz = q.reactance_ohm / (kTwoPi * q.inductance_h);
    }
  }
}

// The phase angle from the reactances, when it was not given; a right angle
// then leaves no resistance in the circuit.
void DerivePhaseAngle(AcCircuitQuantities& q) {
  // Runs only when no angle was given. reactance_difference_ohm is set here and nowhere else, and
  // KindOf replaces the kind, leaving it empty when XL equals XC.
  if (q.angle_deg == 0 && (q.resistance_ohm != 0 || q.xl_ohm != 0 || q.xc_ohm != 0)) {
    if (q.xl_ohm != 0 || q.xc_ohm != 0) {
      q.reactance_difference_ohm = std::fabs(q.xl_ohm - q.xc_ohm);
      q.kind = KindOf(q.xl_ohm, q.xc_ohm);
    }
    if (q.resistance_ohm != 0) {
      // R 10 with a difference of 10 gives atan(1) * 57.3, about 45.0 degrees. With no resistance,
      // any difference means a right angle.
      q.angle_deg = std::atan(q.reactance_difference_ohm / q.resistance_ohm) * kRadiansToDegrees;
    } else if (q.reactance_difference_ohm != 0) {
      q.angle_deg = 90;
    }
  }
  // A right angle, given or found, zeroes the resistance. The later steps then treat the circuit
  // as purely reactive, and DerivePower leaves the power as it was.
  if (q.angle_deg >= 90) {
    q.resistance_ohm = 0;
  }
}

// The impedance, when it was not given. Each later rule that applies
// replaces an earlier result.
void DeriveImpedance(AcCircuitQuantities& q) {
  if (q.impedance_ohm != 0) {
    return;
  }
  const double R = q.resistance_ohm;
  const double XL = q.xl_ohm;
  const double XC = q.xc_ohm;
  const double X = q.reactance_ohm;
  const double I = q.current_a;
  const double E = q.voltage_v;
  const double W = q.power_w;
  const double A = q.angle_deg;
  double& Z = q.impedance_ohm;
  // R 3 with XL 4 and no XC gives sqrt(9 + 16) = 5.
  if (R != 0 && (XL != 0 || XC != 0)) {
    Z = std::sqrt(R * R + (XL - XC) * (XL - XC));
  }
  if (R != 0 && XL == 0 && XC == 0 && X == 0) {
    Z = R;
  }
  // With no resistance the impedance is the net reactance alone; equal reactances set the kind to
  // Capacitive here.
  if (R == 0 && (XL != 0 || XC != 0)) {
    Z = std::fabs(XL - XC);
    q.kind = XL > XC ? "Inductive" : "Capacitive";
  }
  // Voltage over current replaces any reactance-based value above, and the later power rules
  // replace it in turn.
  if (E != 0 && I != 0) {
    Z = E / I;
  }
  if (A != 0) {
    if (R != 0 && XL == 0 && XC == 0 && X != 0) {
      Z = std::sqrt(R * R + X * X);
    }
    if (W != 0 && I != 0) {
      Z = W / (I * I * CosDegrees(A));
    }
    if (E != 0 && W != 0) {
      Z = E * E * CosDegrees(A) / W;
    }
  }
  // At angle 0 the circuit is taken as resistive, so Z starts at R, even when R is 0. Each later
  // pair that is known replaces it: E 120 with W 60 gives Z = 14400 / 60 = 240, whatever came
  // before.
  if (A == 0) {
    Z = R;
    if (I != 0 && E != 0) {
      Z = E / I;
    }
    if (I != 0 && W != 0) {
      Z = W / (I * I);
    }
    if (E != 0 && W != 0) {
      Z = E * E / W;
    }
  }
}

// The voltage, when it was not given.
void DeriveVoltage(AcCircuitQuantities& q) {
  if (q.voltage_v != 0) {
    return;
  }
  const double Z = q.impedance_ohm;
  const double I = q.current_a;
  const double W = q.power_w;
  const double A = q.angle_deg;
  double& E = q.voltage_v;
  // Above 0 degrees the three rules run in turn and the last one that applies wins. Z 10 and I 2
  // give 20, but a known W then replaces that with W / (I * cos A).
  if (A != 0) {
    if (Z != 0 && I != 0) {
      E = Z * I;
    }
    if (W != 0 && I != 0) {
      E = W / (I * CosDegrees(A));
    }
    if (W != 0 && Z != 0) {
      E = std::sqrt(W * Z / CosDegrees(A));
    }
  }
  if (E == 0 && A == 0) {
    if (Z != 0 && I != 0) {
      E = Z * I;
    }
    if (Z != 0 && W != 0) {
      E = std::sqrt(W * Z);
    }
    if (I != 0 && W != 0) {
      E = W / I;
    }
  }
}

// The current, when it was not given.
void DeriveCurrent(AcCircuitQuantities& q) {
  if (q.current_a != 0) {
    return;
  }
  const double R = q.resistance_ohm;
  const double Z = q.impedance_ohm;
  const double E = q.voltage_v;
  const double W = q.power_w;
  const double A = q.angle_deg;
  double& I = q.current_a;
  // E / Z runs last, so with E and Z known it replaces either power-based value.
  if (A != 0) {
    if (W != 0 && Z != 0) {
      I = std::sqrt(W / (Z * CosDegrees(A)));
    }
    if (W != 0 && E != 0) {
      I = W / (E * CosDegrees(A));
    }
    if (E != 0 && Z != 0) {
      I = E / Z;
    }
  }
  // At angle 0, W 100 on R 4 gives sqrt(25) = 5 A, which W / E replaces when E is known too.
  if (I == 0 && A == 0) {
    if (Z != 0 && E != 0) {
      I = E / Z;
    }
    if (R != 0 && W != 0) {
      I = std::sqrt(W / R);
    }
    if (E != 0 && W != 0) {
      I = W / E;
    }
  }
}

// The power in the resistor: below a right angle the first rule that
// applies while it is still unknown; at angle 0 the first rule that applies
// replaces any value.
void DerivePower(AcCircuitQuantities& q) {
  const double R = q.resistance_ohm;
  const double Z = q.impedance_ohm;
  const double I = q.current_a;
  const double E = q.voltage_v;
  const double A = q.angle_deg;
  double& W = q.power_w;
  // Below a right angle and with no power given, the else-if chain takes the first pair available,
  // each scaled by cos A as the power factor.
  if (A < 90 && W == 0) {
    if (I != 0 && Z != 0) {
      W = I * I * Z * CosDegrees(A);
    } else if (I != 0 && E != 0) {
      W = I * E * CosDegrees(A);
    } else if (E != 0 && Z != 0) {
      W = E * E * CosDegrees(A) / Z;
    }
  }
  // At angle 0 a value from R replaces even a given power: R 10 and I 2 give 40 W.
  if (A == 0) {
    if (R != 0 && I != 0) {
      W = I * I * R;
    } else if (R != 0 && E != 0) {
      W = E * E / R;
    } else if (I != 0 && E != 0) {
      W = E * I;
    }
  }
}

// The net reactance and the resistance from the impedance and the angle
// alone, when neither came from the reactances.
void DeriveFromImpedanceAndAngle(AcCircuitQuantities& q) {
  // Z 100 at 30 degrees gives X about 49.98 and R about 86.62. At 90 degrees only X is set,
  // because the resistance must stay 0.
  if (q.reactance_difference_ohm == 0 && q.resistance_ohm == 0) {
    q.reactance_ohm = SinDegrees(q.angle_deg) * q.impedance_ohm;
    if (q.angle_deg < 90) {
      q.resistance_ohm = CosDegrees(q.angle_deg) * q.impedance_ohm;
    }
  }
}

// The component values back from the reactances; a net reactance known
// only from the angle may be either component.
void DeriveComponents(AcCircuitQuantities& q) {
  // Inverts the reactance formulas when the frequency is known: XL 37.68 at 60 Hz gives back 0.1
  // H.
  if (q.frequency_hz != 0 && (q.xl_ohm != 0 || q.xc_ohm != 0)) {
    if (q.xl_ohm != 0) {
      q.inductance_h = q.xl_ohm / (kTwoPi * q.frequency_hz);
    }
    if (q.xc_ohm != 0) {
      q.capacitance_f = 1 / (kTwoPi * q.frequency_hz * q.xc_ohm);
    }
  }
  // When the only net reactance came from the angle, the same X yields both candidates. X 37.68 at
  // 60 Hz gives 0.1 H or about 70.4 microfarads.
  if (q.angle_deg != 0 && q.reactance_ohm != 0 && q.frequency_hz != 0 && q.inductance_h == 0 && q.capacitance_f == 0) {
    q.inductance_h = q.reactance_ohm / (kTwoPi * q.frequency_hz);
    q.capacitance_f = 1 / (kTwoPi * q.frequency_hz * q.reactance_ohm);
  }
}

// Because 0 stands for not given, a true zero can never be entered as a value.
bool Given(double value) {
  return value != 0;
}

// Whether any reactive quantity (XL, inductance, Xc, capacitance) is given.
bool AnyReactanceGiven(const AcCircuitQuantities& a) {
  return Given(a.xl_ohm) || Given(a.inductance_h) || Given(a.xc_ohm) || Given(a.capacitance_f);
}

}  // namespace

AcCircuitResult SolveAcCircuit(const AcCircuitQuantities& answers) {
  // Works on a copy, so answers stays as entered.
  AcCircuitQuantities q = answers;
  DeriveReactances(q);
  DerivePhaseAngle(q);
  DeriveImpedance(q);
  DeriveVoltage(q);
  DeriveCurrent(q);
  DerivePower(q);
  DeriveFromImpedanceAndAngle(q);
  DeriveComponents(q);

  AcCircuitResult result;
  result.finite =
      AllFinite({q.resistance_ohm, q.frequency_hz, q.xl_ohm, q.inductance_h, q.xc_ohm, q.capacitance_f, q.impedance_ohm,
                 q.current_a, q.voltage_v, q.power_w, q.angle_deg, q.reactance_ohm, q.reactance_difference_ohm});
  if (result.finite) {
    result.q = q;
  }
  return result;
}

// Comparing the two bools acts as exclusive or. XL 37.68 alone asks for the inductance, while XL
// with 60 Hz skips it because DeriveComponents finds it.
bool AcInductanceAsked(const AcCircuitQuantities& answers) {
  return Given(answers.xl_ohm) != Given(answers.frequency_hz);
}

bool AcCapacitanceAsked(const AcCircuitQuantities& answers) {
  return Given(answers.xc_ohm) != Given(answers.frequency_hz);
}

bool AcImpedanceAsked(const AcCircuitQuantities& answers) {
  return !Given(answers.resistance_ohm) && !AnyReactanceGiven(answers);
}

bool AcVoltageAsked(const AcCircuitQuantities& answers) {
  return !Given(answers.current_a) ||
         (!Given(answers.resistance_ohm) && !Given(answers.impedance_ohm) && !AnyReactanceGiven(answers));
}

bool AcWattageAsked(const AcCircuitQuantities& answers) {
  const auto both = [](double a, double b) { return Given(a) && Given(b); };
  return !both(answers.current_a, answers.resistance_ohm) && !both(answers.voltage_v, answers.current_a) &&
         !both(answers.voltage_v, answers.resistance_ohm) && !both(answers.voltage_v, answers.impedance_ohm) &&
         !both(answers.current_a, answers.impedance_ohm);
}

bool AcPhaseAngleAsked(const AcCircuitQuantities& answers) {
  return !Given(answers.resistance_ohm) || !AnyReactanceGiven(answers);
}

std::vector<std::string> AcCircuitResultLines(const AcCircuitQuantities& q) {
  std::vector<std::string> lines;
  if (q.current_a != 0) {
    lines.push_back(ResultText("I = ", q.current_a, 6));
  }
  if (q.impedance_ohm != 0) {
    lines.push_back(ResultText("Z = ", q.impedance_ohm, 3));
  }
  // The angle line is always shown, even at 0, with the kind after three spaces, and is cut to 60
  // characters.
  std::string angle_line = ResultText("Deg = ", q.angle_deg, 1) + "   " + q.kind;
  if (angle_line.size() > 60) {
    angle_line.resize(60);
  }
  lines.push_back(angle_line);
  if (q.frequency_hz != 0) {
    lines.push_back(ResultText("Freq = ", q.frequency_hz, 1));
  }
  if (q.voltage_v != 0) {
    lines.push_back(ResultText("E = ", q.voltage_v, 3));
  }
  lines.push_back(ResultText("W = ", q.power_w, 3));
  lines.push_back(ResultText("X = ", q.reactance_ohm, 3));
  lines.push_back(ResultText("R = ", q.resistance_ohm, 3));
  if (q.inductance_h != 0) {
    lines.push_back(ResultText("Inductance (MilliH) = ", MillihenriesFromHenries(q.inductance_h), 6));
  }
  // These conditions match the last case in DeriveComponents, where both values come from one net
  // reactance and no kind was set.
  if (q.inductance_h != 0 && q.capacitance_f != 0 && q.kind.empty() && q.xl_ohm == 0 && q.xc_ohm == 0) {
    lines.push_back(" or");
  }
  if (q.capacitance_f != 0) {
    lines.push_back(ResultText("Capacitance (MFD) = ", MicrofaradsFromFarads(q.capacitance_f), 6));
  }
  return lines;
}

void AcCircuitScreen() {
  TextSettingsType saved_settings;
  // The text settings are saved before the dense style is set, and they are restored only on the Q
  // path out of the loop.
  GetTextSettings(saved_settings);
  DenseTextStyle();
  for (;;) {
    ClearDevice();
    DrawFrameTopTwoBottom();
    SetColor(AccentColor());

    CursorX = ScaleX(0.25);
    CursorY = ScaleY(0.57);
    DrawResistor(CursorX, CursorY);
    CursorX = ScaleX(0.25);
    CursorY = ScaleY(0.75);
    DrawInductor(CursorX, CursorY);
    CursorX = ScaleX(0.25);
    CursorY = ScaleY(0.81);
    DrawCapacitor(CursorX, CursorY);

    SetColor(White);
    // Writes OPTIONAL at three heights beside the component figures.
    for (const double y_fraction : {0.61, 0.73, 0.84}) {
      OutTextXY(ScaleX(0.27), ScaleY(y_fraction), "OPTIONAL");
    }

    AcCircuitQuantities answers;
    CursorX = ScaleX(0.2);
    CursorY = ScaleY(0.01);
    WriteLine(CursorX, CursorY, "Will compute data, based on questions answered");

    // Each question is asked only while the answers so far leave room for
    // it; a skipped quantity stays 0.
    CursorY = ScaleY(0.05);
    answers.resistance_ohm = AskValueWhiteEcho("Resistance in ohms or (ENTER) = ", 0.13);
    answers.frequency_hz = AskValueWhiteEcho("Frequency in Hertz or (ENTER) = ", 0.13);
    answers.xl_ohm = AskValueWhiteEcho("Enter XL in (ohms) or (ENTER) = ", 0.13);
    // The questions must stay in this order: each predicate reads only the answers already filled
    // in and sees the later fields still at 0.
    if (AcInductanceAsked(answers)) {
      answers.inductance_h =
          HenriesFromMillihenries(AskValueWhiteEcho("Enter inductance in (MilliH) or (ENTER) = ", 0.13));
    }
    answers.xc_ohm = AskValueWhiteEcho("Enter Xc in (ohms) or (ENTER) = ", 0.13);
    if (AcCapacitanceAsked(answers)) {
      answers.capacitance_f =
          FaradsFromMicrofarads(AskValueWhiteEcho("Enter capacitance in (MFD) or (ENTER) = ", 0.13));
    }
    if (AcImpedanceAsked(answers)) {
      answers.impedance_ohm = AskValueWhiteEcho("Enter impedance or (ENTER) = ", 0.13);
    }
    answers.current_a = AskValueWhiteEcho("Enter current or (ENTER) = ", 0.13);
    if (AcVoltageAsked(answers)) {
      answers.voltage_v = AskValueWhiteEcho("Enter volts or (ENTER) = ", 0.13);
    }
    if (AcWattageAsked(answers)) {
      answers.power_w = AskValueWhiteEcho("Enter watts across resistor or (ENTER) = ", 0.13);
    }
    if (AcPhaseAngleAsked(answers)) {
      answers.angle_deg = AskValueWhiteEcho("Enter phase angle or (ENTER) = ", 0.13);
    }

    const AcCircuitResult result = SolveAcCircuit(answers);
    // On failure result.q is all zeros, so the block below still prints the lines that are always
    // shown, with 0 values.
    if (!result.finite) {
      ErrorBeep();
    }

    SetColor(White);
    CursorX = ScaleX(0.55);
    CursorY = ScaleY(0.5);
    for (const std::string& line : AcCircuitResultLines(result.q)) {
      CursorX = ScaleX(0.55);
      WriteLine(CursorX, CursorY, line);
    }

    SetColor(White);
    if (QuitOrRepeatPrompt(0.56, 0.945) == 'Q') {
      RestoreTextSettings(saved_settings);
      return;
    }
  }
}
