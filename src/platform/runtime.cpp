/*
 * Conversions between numbers and text: rounding to the nearest integer, fixed-decimal formatting
 * rounded from the exact decimal value of a double, strict parsers that answer 0 for any text they
 * refuse, and ASCII upper-casing of one character.
 */
#include "platform/runtime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

long long Round(double value) {
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  return std::llround(value);
}

// The exact decimal expansion of a double has at most 1074 fractional
// digits, so printing 1100 decimals involves no rounding; the digit after
// the last kept one then decides, 5 and above rounding the magnitude up.
std::string Str(double value, int decimals) {
  if (!std::isfinite(value)) {
    return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  }
  if (decimals < 0) {
    decimals = 0;
  }
  const bool negative = std::signbit(value);
  constexpr int kExactDigits = 1100;
  // Room for the largest double's 309 integer digits, the point, 1100 decimals and the terminating
  // null.
  std::vector<char> buffer(kExactDigits + 400);
  std::snprintf(buffer.data(), buffer.size(), "%.*f", kExactDigits, std::fabs(value));
  const std::string exact(buffer.data());
  const std::size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
  const char next = exact[point + 1 + static_cast<std::size_t>(decimals)];
  // The carry runs left through the nines: Str(9.96, 1) keeps "99", sees 6 and carries to "100",
  // which is split as "10.0".
  if (next >= '5') {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
      digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  const std::size_t int_len = digits.size() - static_cast<std::size_t>(decimals);
  std::string text = digits.substr(0, int_len);
  if (decimals > 0) {
    text += "." + digits.substr(int_len);
  }
  // A value that rounds to zero, such as -0.004 with 2 decimals, gets no minus sign.
  const bool all_zero = digits.find_first_not_of('0') == std::string::npos;
  if (negative && !all_zero) {
    text.insert(text.begin(), '-');
  }
  return text;
}

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    ++i;
  }
  const std::string_view number = text.substr(i);
  int points = 0;
  int digits = 0;
  // Only digits and points may follow the leading spaces: a sign, an exponent or a trailing space
  // gives 0, while "12." and ".5" are read.
  for (const char ch : number) {
    if (ch == '.') {
      ++points;
    } else if (ch >= '0' && ch <= '9') {
      ++digits;
    } else {
      return 0.0;
    }
  }
  if (digits == 0 || points > 1) {
    return 0.0;
  }
  const std::string copy(number);
  const double value = std::strtod(copy.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

int ValInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    ++i;
  }
  if (i == text.size()) {
    return 0;
  }
  long value = 0;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') {
      return 0;
    }
    value = value * 10 + (ch - '0');
    // Checked after each digit, so the value cannot grow past long's range; "32768" gives 0.
    if (value > 32767) {
      return 0;
    }
  }
  return static_cast<int>(value);
}

char UpCase(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}
