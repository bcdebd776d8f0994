#include "calc/passive/ac_circuit.h"

#include <cmath>

#include "calc/units.h"
#include "platform/graph.h"
#include "platform/runtime.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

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
  if (q.A > 90) {
    q.A = 90;
  }
  if (q.L != 0 && q.F != 0) {
    q.XL = kTwoPi * q.F * q.L;
  }
  if (q.C != 0 && q.F != 0) {
    q.XC = 1 / (kTwoPi * q.F * q.C);
  }
  if (q.XL > q.XC) {
    q.X = q.XL - q.XC;
    q.kind = "Inductive";
  } else if (q.XC > q.XL) {
    q.X = q.XC - q.XL;
    q.kind = "Capacitive";
  }
  if (q.R != 0 && q.A != 0 && q.X == 0) {
    q.X = q.R * TanDegrees(q.A);
  }
  if (q.X != 0 && q.A != 0 && q.R == 0) {
    q.R = q.X / TanDegrees(q.A);
  }
  if (q.F == 0) {
    if (q.X != 0 && q.C != 0) {
      q.F = 1 / (kTwoPi * q.C * q.X);
    }
    if (q.X != 0 && q.L != 0) {
      q.F = q.X / (kTwoPi * q.L);
    }
  }
}

// The phase angle from the reactances, when it was not given; a right angle
// then leaves no resistance in the circuit.
void DerivePhaseAngle(AcCircuitQuantities& q) {
  if (q.A == 0 && (q.R != 0 || q.XL != 0 || q.XC != 0)) {
    if (q.XL != 0 || q.XC != 0) {
      q.N = std::fabs(q.XL - q.XC);
      q.kind = KindOf(q.XL, q.XC);
    }
    if (q.R != 0) {
      q.A = std::atan(q.N / q.R) * kRadiansToDegrees;
    } else if (q.N != 0) {
      q.A = 90;
    }
  }
  if (q.A >= 90) {
    q.R = 0;
  }
}

// The impedance, when it was not given. Each later rule that applies
// replaces an earlier result.
void DeriveImpedance(AcCircuitQuantities& q) {
  if (q.Z != 0) {
    return;
  }
  const double R = q.R;
  const double XL = q.XL;
  const double XC = q.XC;
  const double X = q.X;
  const double I = q.I;
  const double E = q.E;
  const double W = q.W;
  const double A = q.A;
  double& Z = q.Z;
  if (R != 0 && (XL != 0 || XC != 0)) {
    Z = std::sqrt(R * R + (XL - XC) * (XL - XC));
  }
  if (R != 0 && XL == 0 && XC == 0 && X == 0) {
    Z = R;
  }
  if (R == 0 && (XL != 0 || XC != 0)) {
    Z = std::fabs(XL - XC);
    q.kind = XL > XC ? "Inductive" : "Capacitive";
  }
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
  if (q.E != 0) {
    return;
  }
  const double Z = q.Z;
  const double I = q.I;
  const double W = q.W;
  const double A = q.A;
  double& E = q.E;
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
  if (q.I != 0) {
    return;
  }
  const double R = q.R;
  const double Z = q.Z;
  const double E = q.E;
  const double W = q.W;
  const double A = q.A;
  double& I = q.I;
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
  const double R = q.R;
  const double Z = q.Z;
  const double I = q.I;
  const double E = q.E;
  const double A = q.A;
  double& W = q.W;
  if (A < 90 && W == 0) {
    if (I != 0 && Z != 0) {
      W = I * I * Z * CosDegrees(A);
    } else if (I != 0 && E != 0) {
      W = I * E * CosDegrees(A);
    } else if (E != 0 && Z != 0) {
      W = E * E * CosDegrees(A) / Z;
    }
  }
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
  if (q.N == 0 && q.R == 0) {
    q.X = SinDegrees(q.A) * q.Z;
    if (q.A < 90) {
      q.R = CosDegrees(q.A) * q.Z;
    }
  }
}

// The component values back from the reactances; a net reactance known
// only from the angle may be either component.
void DeriveComponents(AcCircuitQuantities& q) {
  if (q.F != 0 && (q.XL != 0 || q.XC != 0)) {
    if (q.XL != 0) {
      q.L = q.XL / (kTwoPi * q.F);
    }
    if (q.XC != 0) {
      q.C = 1 / (kTwoPi * q.F * q.XC);
    }
  }
  if (q.A != 0 && q.X != 0 && q.F != 0 && q.L == 0 && q.C == 0) {
    q.L = q.X / (kTwoPi * q.F);
    q.C = 1 / (kTwoPi * q.F * q.X);
  }
}

bool Given(double value) {
  return value != 0;
}

// Whether any reactive quantity (XL, inductance, Xc, capacitance) is given.
bool AnyReactanceGiven(const AcCircuitQuantities& a) {
  return Given(a.XL) || Given(a.L) || Given(a.XC) || Given(a.C);
}

}  // namespace

AcCircuitResult SolveAcCircuit(const AcCircuitQuantities& answers) {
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
  result.finite = AllFinite({q.R, q.F, q.XL, q.L, q.XC, q.C, q.Z, q.I, q.E, q.W, q.A, q.X, q.N});
  if (result.finite) {
    result.q = q;
  }
  return result;
}

bool AcInductanceAsked(const AcCircuitQuantities& answers) {
  return Given(answers.XL) != Given(answers.F);
}

bool AcCapacitanceAsked(const AcCircuitQuantities& answers) {
  return Given(answers.XC) != Given(answers.F);
}

bool AcImpedanceAsked(const AcCircuitQuantities& answers) {
  return !Given(answers.R) && !AnyReactanceGiven(answers);
}

bool AcVoltageAsked(const AcCircuitQuantities& answers) {
  return !Given(answers.I) || (!Given(answers.R) && !Given(answers.Z) && !AnyReactanceGiven(answers));
}

bool AcWattageAsked(const AcCircuitQuantities& answers) {
  const auto both = [](double a, double b) { return Given(a) && Given(b); };
  return !both(answers.I, answers.R) && !both(answers.E, answers.I) && !both(answers.E, answers.R) &&
         !both(answers.E, answers.Z) && !both(answers.I, answers.Z);
}

bool AcPhaseAngleAsked(const AcCircuitQuantities& answers) {
  return !Given(answers.R) || !AnyReactanceGiven(answers);
}

std::vector<std::string> AcCircuitResultLines(const AcCircuitQuantities& q) {
  std::vector<std::string> lines;
  if (q.I != 0) {
    lines.push_back(ResultText("I = ", q.I, 6));
  }
  if (q.Z != 0) {
    lines.push_back(ResultText("Z = ", q.Z, 3));
  }
  std::string angle_line = ResultText("Deg = ", q.A, 1) + "   " + q.kind;
  if (angle_line.size() > 60) {
    angle_line.resize(60);
  }
  lines.push_back(angle_line);
  if (q.F != 0) {
    lines.push_back(ResultText("Freq = ", q.F, 1));
  }
  if (q.E != 0) {
    lines.push_back(ResultText("E = ", q.E, 3));
  }
  lines.push_back(ResultText("W = ", q.W, 3));
  lines.push_back(ResultText("X = ", q.X, 3));
  lines.push_back(ResultText("R = ", q.R, 3));
  if (q.L != 0) {
    lines.push_back(ResultText("Inductance (MilliH) = ", MillihenriesFromHenries(q.L), 6));
  }
  if (q.L != 0 && q.C != 0 && q.kind.empty() && q.XL == 0 && q.XC == 0) {
    lines.push_back(" or");
  }
  if (q.C != 0) {
    lines.push_back(ResultText("Capacitance (MFD) = ", MicrofaradsFromFarads(q.C), 6));
  }
  return lines;
}

void AcCircuitScreen() {
  TextSettingsType saved_settings;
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
    answers.R = AskValueWhiteEcho("Resistance in ohms or (ENTER) = ", 0.13);
    answers.F = AskValueWhiteEcho("Frequency in Hertz or (ENTER) = ", 0.13);
    answers.XL = AskValueWhiteEcho("Enter XL in (ohms) or (ENTER) = ", 0.13);
    if (AcInductanceAsked(answers)) {
      answers.L = AskValueWhiteEcho("Enter inductance in (MilliH) or (ENTER) = ", 0.13);
    }
    if (answers.L != 0) {
      answers.L = HenriesFromMillihenries(answers.L);
    }
    answers.XC = AskValueWhiteEcho("Enter Xc in (ohms) or (ENTER) = ", 0.13);
    if (AcCapacitanceAsked(answers)) {
      answers.C = AskValueWhiteEcho("Enter capacitance in (MFD) or (ENTER) = ", 0.13);
    }
    if (answers.C != 0) {
      answers.C = FaradsFromMicrofarads(answers.C);
    }
    if (AcImpedanceAsked(answers)) {
      answers.Z = AskValueWhiteEcho("Enter impedance or (ENTER) = ", 0.13);
    }
    answers.I = AskValueWhiteEcho("Enter current or (ENTER) = ", 0.13);
    if (AcVoltageAsked(answers)) {
      answers.E = AskValueWhiteEcho("Enter volts or (ENTER) = ", 0.13);
    }
    if (AcWattageAsked(answers)) {
      answers.W = AskValueWhiteEcho("Enter watts across resistor or (ENTER) = ", 0.13);
    }
    if (AcPhaseAngleAsked(answers)) {
      answers.A = AskValueWhiteEcho("Enter phase angle or (ENTER) = ", 0.13);
    }

    const AcCircuitResult result = SolveAcCircuit(answers);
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
