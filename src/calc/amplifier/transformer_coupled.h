// The transformer-coupled class A common-emitter stage shared by the
// small-signal transformer stage and the class A power stage: T1 drives the
// base, the primary of T2 is the collector load, RA/RB bias the base and RE
// sets the emitter current. The collector current follows from the power the
// supply can drive into T2's primary. The two stages differ only in what a
// TransformerCoupledStage describes.
#pragma once

// The seven answers, in the order the screens ask them; 0 means not given.
struct TransformerCoupledAnswers {
  double vcc_v = 0.0;     // supply volts
  double fmin_hz = 0.0;   // lowest frequency
  double zp1_ohm = 0.0;   // T1 primary impedance (stage input)
  double zp2_ohm = 0.0;   // T2 primary impedance (collector load)
  double rdc2_ohm = 0.0;  // T2 primary DC resistance
  double zs2_ohm = 0.0;   // T2 secondary impedance (stage output)
  double beta = 0.0;      // transistor current gain
};

// Every quantity the design derives. valid is false when an answer is 0 or
// when the answers lead to a division by zero or the root of a negative
// number (any quantity not finite); the other fields are then meaningless.
struct TransformerCoupledResults {
  bool valid = false;
  double pac_w = 0.0;    // AC power of the full supply swing in ZP2
  double idc_a = 0.0;    // average current of that power
  double ipk_a = 0.0;    // peak current of that power
  double ic_a = 0.0;     // designed collector current
  double re_ohm = 0.0;   // emitter resistor
  double vc_v = 0.0;     // collector volts after the drop in T2's primary
  double red_ohm = 0.0;  // emitter resistance the signal sees
  double zb_ohm = 0.0;   // impedance into the base
  double rb_ohm = 0.0;   // lower bias resistor
  double ra_ohm = 0.0;   // upper bias resistor
  double alpha = 0.0;    // BETA / (BETA + 1)
  double zin_ohm = 0.0;  // stage input impedance = T1 secondary Z
  double ait = 0.0;      // transistor current gain
  double avt = 0.0;      // transistor voltage gain
  double apt = 0.0;      // transistor power gain
  double ve_v = 0.0;     // emitter volts
  double pd_w = 0.0;     // transistor dissipation
  double vpk_v = 0.0;    // usable collector peak volts
  double vrms_v = 0.0;   // its rms value
  double vin_v = 0.0;    // rms volts at T1's primary
  double pin_w = 0.0;    // power into T1's primary
  double pout_w = 0.0;   // power out of T2's secondary
  double eff = 0.0;      // output power as a fraction of the supply power
  double vout_v = 0.0;   // rms volts at T2's secondary
  double ais = 0.0;      // stage current gain, input to output
  double avs = 0.0;      // stage voltage gain, input to output
  double pre_w = 0.0;    // DC power in RE
  double cb_uf = 0.0;    // the capacitor CB (and CE where RE is bypassed)
  double s = 0.0;        // DC stability factor
};

// What sets one transformer-coupled stage apart, in its design and on its
// screen.
struct TransformerCoupledStage {
  // True when CE bypasses RE: the signal then sees the dynamic emitter
  // resistance 26 mV / IC, CB and CE are sized against a tenth of RE and the
  // bias current through RB is BETA * RE / rb_divisor. False: the signal
  // sees all of RE and CB is sized against a tenth of RB.
  bool re_bypassed;
  double rb_divisor;
  // The part of T2's power and voltage that reaches its secondary.
  double output_efficiency;
  // The screen: the question for T2's DC resistance, the label of CB, the
  // decimals of the input volts, and whether the input power is shown in
  // microwatts ("Input MicroWatts = ") or watts ("Input Watts = ").
  const char* rdc2_question;
  const char* cb_label;
  int input_volts_decimals;
  bool input_power_in_microwatts;
  // The stage's name for the print's title.
  const char* name;
};

// Designs the stage from the answers.
TransformerCoupledResults DesignTransformerCoupled(const TransformerCoupledStage& stage,
                                                   const TransformerCoupledAnswers& answers);

// The calculator screen of a stage whose circuit draw_stage draws with the
// pen at T2's right-hand winding. Runs passes until the user leaves the
// end-of-screen prompt with Q (or P, after printing).
void TransformerCoupledScreen(const TransformerCoupledStage& stage,
                              void (*draw_stage)(int& x, int& y, char amp_variant), char amp_variant);
