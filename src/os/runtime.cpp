#include "os/runtime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

long long Round(double value) {
  return std::llround(value);
}

// The C library prints a double in fixed point correctly rounded from its
// exact binary value, so only an exact half needs care: there the library
// rounds to even and this routine away from zero. A double lies exactly half
// way between two numbers of d decimals only when it is an odd multiple of
// 2^-(d+1); its expansion then ends at decimal d + 1 with a 5, which is
// printed exactly and rounded up here by hand.
std::string Str(double value, int decimals) {
  if (!std::isfinite(value)) {
    return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  }
  if (decimals < 0) {
    decimals = 0;
  }
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  const double scaled = std::ldexp(magnitude, decimals + 1);
  const bool exact_half = std::isfinite(scaled) && std::fmod(scaled, 2.0) == 1.0;
  // Up to 309 integer digits, the point, the decimals and the terminator.
  std::vector<char> buffer(static_cast<std::size_t>(decimals) + 320);
  std::snprintf(buffer.data(), buffer.size(), "%.*f", exact_half ? decimals + 1 : decimals, magnitude);
  std::string text(buffer.data());
  if (exact_half) {
    text.pop_back();
    if (decimals == 0) {
      text.pop_back();
    }
    int i = static_cast<int>(text.size()) - 1;
    for (; i >= 0; --i) {
      char& digit = text[static_cast<std::size_t>(i)];
      if (digit == '.') {
        continue;
      }
      if (digit != '9') {
        ++digit;
        break;
      }
      digit = '0';
    }
    if (i < 0) {
      text.insert(text.begin(), '1');
    }
  }
  const bool all_zero = text.find_first_not_of("0.") == std::string::npos;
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
    if (value > 32767) {
      return 0;
    }
  }
  return static_cast<int>(value);
}

char UpCase(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::string UpCaseText(std::string text) {
  for (char& ch : text) {
    ch = UpCase(ch);
  }
  return text;
}
