#include "calc/passive/ac_circuit.h"

#include <cmath>

#include "calc/passive/passive_menu.h"
#include "platform/graph.h"
#include "platform/runtime.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

constexpr double kTwoPi = 6.28;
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

}  // namespace

AcCircuitResult SolveAcCircuit(const AcCircuitQuantities& answers) {
  AcCircuitQuantities q = answers;
  double& R = q.R;
  double& F = q.F;
  double& XL = q.XL;
  double& L = q.L;
  double& XC = q.XC;
  double& C = q.C;
  double& Z = q.Z;
  double& I = q.I;
  double& E = q.E;
  double& W = q.W;
  double& A = q.A;
  double& X = q.X;
  double& N = q.N;

  if (A > 90) {
    A = 90;
  }
  if (L != 0 && F != 0) {
    XL = kTwoPi * F * L;
  }
  if (C != 0 && F != 0) {
    XC = 1 / (kTwoPi * F * C);
  }
  if (XL > XC) {
    X = XL - XC;
    q.kind = "Inductive";
  } else if (XC > XL) {
    X = XC - XL;
    q.kind = "Capacitive";
  }
  if (R != 0 && A != 0 && X == 0) {
    X = R * TanDegrees(A);
  }
  if (X != 0 && A != 0 && R == 0) {
    R = X / TanDegrees(A);
  }
  if (F == 0) {
    if (X != 0 && C != 0) {
      F = 1 / (kTwoPi * C * X);
    }
    if (X != 0 && L != 0) {
      F = X / (kTwoPi * L);
    }
  }

  // The phase angle from the reactances, when it was not given.
  if (A == 0 && (R != 0 || XL != 0 || XC != 0)) {
    if (XL != 0 || XC != 0) {
      N = std::fabs(XL - XC);
      q.kind = KindOf(XL, XC);
    }
    if (R != 0) {
      A = std::atan(N / R) * kRadiansToDegrees;
    } else if (N != 0) {
      A = 90;
    }
  }
  // A right angle leaves no resistance in the circuit.
  if (A >= 90) {
    R = 0;
  }

  // Impedance. Each later rule that applies replaces an earlier result.
  if (Z == 0) {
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

  // Voltage.
  if (E == 0) {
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

  // Current.
  if (I == 0) {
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

  // Power in the resistor: below a right angle the first rule that applies
  // while it is still unknown; at angle 0 the first rule that applies
  // replaces any value.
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

  // Net reactance and resistance from the impedance and the angle alone.
  if (N == 0 && R == 0) {
    X = SinDegrees(A) * Z;
    if (A < 90) {
      R = CosDegrees(A) * Z;
    }
  }

  // Component values back from the reactances.
  if (F != 0 && (XL != 0 || XC != 0)) {
    if (XL != 0) {
      L = XL / (kTwoPi * F);
    }
    if (XC != 0) {
      C = 1 / (kTwoPi * F * XC);
    }
  }
  // A net reactance known only from the angle may be either component.
  if (A != 0 && X != 0 && F != 0 && L == 0 && C == 0) {
    L = X / (kTwoPi * F);
    C = 1 / (kTwoPi * F * X);
  }

  AcCircuitResult result;
  result.finite = AllFinite({R, F, XL, L, XC, C, Z, I, E, W, A, X, N});
  if (result.finite) {
    result.q = q;
  }
  return result;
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
    lines.push_back(ResultText("Inductance (MilliH) = ", q.L * 1000, 6));
  }
  if (q.L != 0 && q.C != 0 && q.kind.empty() && q.XL == 0 && q.XC == 0) {
    lines.push_back(" or");
  }
  if (q.C != 0) {
    lines.push_back(ResultText("Capacitance (MFD) = ", q.C * 1000000, 6));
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

    CursorX = static_cast<int>(Round(GetMaxX() * 0.25));
    CursorY = static_cast<int>(Round(GetMaxY() * 0.57));
    DrawResistor(CursorX, CursorY);
    CursorX = static_cast<int>(Round(GetMaxX() * 0.25));
    CursorY = static_cast<int>(Round(GetMaxY() * 0.75));
    DrawInductor(CursorX, CursorY);
    CursorX = static_cast<int>(Round(GetMaxX() * 0.25));
    CursorY = static_cast<int>(Round(GetMaxY() * 0.81));
    DrawCapacitor(CursorX, CursorY);

    SetColor(15);
    for (const double y_fraction : {0.61, 0.73, 0.84}) {
      OutTextXY(static_cast<int>(Round(GetMaxX() * 0.27)), static_cast<int>(Round(GetMaxY() * y_fraction)), "OPTIONAL");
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
    if ((answers.XL != 0) != (answers.F != 0)) {
      answers.L = AskValueWhiteEcho("Enter inductance in (MilliH) or (ENTER) = ", 0.13);
    }
    if (answers.L != 0) {
      answers.L = answers.L / 1000;
    }
    answers.XC = AskValueWhiteEcho("Enter Xc in (ohms) or (ENTER) = ", 0.13);
    if ((answers.XC != 0) != (answers.F != 0)) {
      answers.C = AskValueWhiteEcho("Enter capacitance in (MFD) or (ENTER) = ", 0.13);
    }
    if (answers.C != 0) {
      answers.C = answers.C / 1000000;
    }
    if (answers.R == 0 && answers.XL == 0 && answers.L == 0 && answers.XC == 0 && answers.C == 0) {
      answers.Z = AskValueWhiteEcho("Enter impedance or (ENTER) = ", 0.13);
    }
    answers.I = AskValueWhiteEcho("Enter current or (ENTER) = ", 0.13);
    if (answers.I == 0 ||
        (answers.R == 0 && answers.Z == 0 && answers.XL == 0 && answers.XC == 0 && answers.L == 0 && answers.C == 0)) {
      answers.E = AskValueWhiteEcho("Enter volts or (ENTER) = ", 0.13);
    }
    const auto both = [](double a, double b) { return a != 0 && b != 0; };
    if (!both(answers.I, answers.R) && !both(answers.E, answers.I) && !both(answers.E, answers.R) &&
        !both(answers.E, answers.Z) && !both(answers.I, answers.Z)) {
      answers.W = AskValueWhiteEcho("Enter watts across resistor or (ENTER) = ", 0.13);
    }
    if (answers.R == 0 || (answers.L == 0 && answers.XL == 0 && answers.C == 0 && answers.XC == 0)) {
      answers.A = AskValueWhiteEcho("Enter phase angle or (ENTER) = ", 0.13);
    }

    const AcCircuitResult result = SolveAcCircuit(answers);
    if (!result.finite) {
      ErrorBeep();
    }

    SetColor(15);
    CursorX = ScaleX(0.55);
    CursorY = ScaleY(0.5);
    for (const std::string& line : AcCircuitResultLines(result.q)) {
      CursorX = ScaleX(0.55);
      WriteLine(CursorX, CursorY, line);
    }

    SetColor(15);
    if (QuitOrRepeatPrompt(0.56, 0.945) == 'Q') {
      RestoreTextSettings(saved_settings);
      return;
    }
  }
}
