#include "calc/passive/dc_ohms_law.h"

#include <cmath>

#include "os/runtime.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

DcOhmsLawResult SolveDcOhmsLaw(double resistance_ohm, double current_a, double voltage_v, double power_w) {
  double r = resistance_ohm;
  double i = current_a;
  double v = voltage_v;
  double w = power_w;
  DcOhmsLawResult result;
  result.solved = true;
  if (r != 0.0 && i != 0.0) {
    v = r * i;
    w = i * i * r;
    result.formula1 = "V = R * I";
    result.formula2 = "W = R * I\xFD";
  } else if (r != 0.0 && v != 0.0) {
    i = v / r;
    w = v * v / r;
    result.formula1 = "I = V / R";
    result.formula2 = "W = V\xFD / R";
  } else if (r != 0.0 && w != 0.0) {
    v = std::sqrt(w * r);
    i = std::sqrt(w / r);
    result.formula1 = "V = \xFBW * R";
    result.formula2 = "I = \xFBW / R";
  } else if (i != 0.0 && v != 0.0) {
    r = v / i;
    w = v * i;
    result.formula1 = "R = V / I";
    result.formula2 = "W = V * I";
  } else if (i != 0.0 && w != 0.0) {
    r = w / (i * i);
    v = w / i;
    result.formula1 = "R = W / I\xFD";
    result.formula2 = "V = W / I";
  } else if (v != 0.0 && w != 0.0) {
    i = w / v;
    r = v * v / w;
    result.formula1 = "I = W / V";
    result.formula2 = "R = V\xFD / W";
  } else {
    result.solved = false;
  }
  if (!result.solved || !AllFinite({r, i, v, w})) {
    return DcOhmsLawResult{};
  }
  result.resistance_ohm = r;
  result.current_a = i;
  result.voltage_v = v;
  result.power_w = w;
  return result;
}

bool DcVoltageAsked(double resistance_ohm, double current_a) {
  return resistance_ohm == 0.0 || current_a == 0.0;
}

bool DcWattageAsked(double resistance_ohm, double current_a, double voltage_v) {
  const bool resistance_and_current = resistance_ohm != 0.0 && current_a != 0.0;
  const bool resistance_and_voltage = resistance_ohm != 0.0 && voltage_v != 0.0;
  const bool current_and_voltage = current_a != 0.0 && voltage_v != 0.0;
  return !resistance_and_current && !resistance_and_voltage && !current_and_voltage;
}

void DcOhmsLawScreen(std::string& formula_text1, std::string& formula_text2) {
  for (;;) {
    formula_text1.clear();
    formula_text2.clear();
    ClearDevice();
    DrawFrameTopTwoBottom();
    SetColor(AccentColor());

    CursorX = ScaleX(0.23);
    CursorY = ScaleY(0.65);
    DrawResistor(CursorX, CursorY);

    SetColor(White);
    CursorX = ScaleX(0.3);
    CursorY = ScaleY(0.03);
    WriteLine(CursorX, CursorY, "Must have (2) known values!!!");
    SetColor(AccentColor());
    WriteLine(CursorX, CursorY, "");

    // A question is skipped once two quantities are known; a skipped quantity
    // stays 0 and takes no part in the pass.
    const double r = AskValue("Enter resistance value or \"ENTER\" = ", 0.13);
    const double i = AskValue("Enter current in Amps or \"ENTER\" = ", 0.13);
    double v = 0.0;
    if (DcVoltageAsked(r, i)) {
      v = AskValue("Enter voltage in volts or \"ENTER\" = ", 0.13);
    }
    double w = 0.0;
    if (DcWattageAsked(r, i, v)) {
      w = AskValue("Enter wattage in watts or \"ENTER\" = ", 0.13);
    }

    const DcOhmsLawResult result = SolveDcOhmsLaw(r, i, v, w);
    if (!result.solved) {
      ErrorBeep();
    }
    formula_text1 = result.formula1;
    formula_text2 = result.formula2;

    SetColor(AccentColor());
    CursorX = ScaleX(0.53);
    CursorY = ScaleY(0.6);
    ResultLine("RESISTANCE = ", result.resistance_ohm, 3, 0.53);
    ResultLine("CURRENT    = ", result.current_a, 9, 0.53);
    ResultLine("VOLTS       = ", result.voltage_v, 9, 0.53);
    ResultLine("WATTS       = ", result.power_w, 6, 0.53);

    SetColor(White);
    CursorX = ScaleX(0.34);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, formula_text1);
    CursorX = ScaleX(0.54);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, formula_text2);

    if (QuitOrRepeatPrompt(0.52, 0.9) == 'Q') {
      return;
    }
  }
}
