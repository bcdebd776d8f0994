// The transformer-coupled class A common-emitter stage: T1 drives the base,
// the primary of T2 is the collector load, RA/RB bias the base, RE is
// bypassed by CE and the lower end of T1's secondary by CB. The collector
// current follows from the power the supply can drive into T2's primary.
#pragma once

// The seven answers, in the order the screen asks them; 0 means not given.
struct TransformerStageAnswers {
  double vcc = 0.0;   // supply volts
  double fmin = 0.0;  // lowest frequency, Hz
  double zp1 = 0.0;   // T1 primary impedance (stage input), ohms
  double zp2 = 0.0;   // T2 primary impedance (collector load), ohms
  double rdc2 = 0.0;  // T2 primary DC resistance, ohms
  double zs2 = 0.0;   // T2 secondary impedance (stage output), ohms
  double beta = 0.0;  // transistor current gain
};

// Every quantity the design derives. valid is false when an answer is 0 or
// when the answers lead to a division by zero or the root of a negative
// number (any quantity not finite); the other fields are then meaningless.
struct TransformerStageResults {
  bool valid = false;
  double pac = 0.0;     // AC power of the full supply swing in ZP2, W
  double idc = 0.0;     // average current of that power, A
  double ipk = 0.0;     // peak current of that power, A
  double ic = 0.0;      // designed collector current, A
  double re = 0.0;      // emitter resistor, ohms
  double vc = 0.0;      // collector volts after the drop in T2's primary
  double red = 0.0;     // dynamic emitter resistance, ohms
  double zb = 0.0;      // impedance into the base, ohms
  double rb = 0.0;      // lower bias resistor, ohms
  double ra = 0.0;      // upper bias resistor, ohms
  double alpha = 0.0;   // BETA / (BETA + 1)
  double zin = 0.0;     // stage input impedance = T1 secondary Z, ohms
  double ait = 0.0;     // transistor current gain
  double avt = 0.0;     // transistor voltage gain
  double apt = 0.0;     // transistor power gain
  double ve = 0.0;      // emitter volts
  double pd = 0.0;      // transistor dissipation, W
  double vpk = 0.0;     // usable collector peak volts
  double vrms = 0.0;    // its rms value
  double vin = 0.0;     // rms volts at T1's primary
  double pin_w = 0.0;   // power into T1's primary, W
  double pout_w = 0.0;  // power out of T2's secondary, W
  double eff = 0.0;     // output power as a fraction of the supply power
  double vout = 0.0;    // rms volts at T2's secondary
  double ais = 0.0;     // stage current gain, input to output
  double avs = 0.0;     // stage voltage gain, input to output
  double pre_w = 0.0;   // DC power in RE, W
  double cbe_uf = 0.0;  // CB and CE, microfarads
  double s = 0.0;       // DC stability factor
};

// Designs the stage from the answers.
TransformerStageResults ComputeTransformerStage(const TransformerStageAnswers& answers);

// The calculator screen, reached with amp_variant 'D'. Runs passes until the
// user leaves the end-of-screen prompt with Q (or P, after printing).
void TransformerStageScreen(char amp_variant);

// The circuit drawing with the pen (x, y) at T2's right-hand winding, in the
// colour, line style and text style in force. The letter is not used. The pen
// is left at the point of the "OUT" label.
void DrawTransformerStage(int& x, int& y, char amp_variant);
