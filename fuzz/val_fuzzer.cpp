// Fuzz target of the answer conversions: Val and ValInteger take any text
// without fault, and their results keep their contracts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "os/runtime.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = Val(text);
  Require(std::isfinite(value), "Val gave a value that is not finite", text);
  Require(value >= 0.0, "Val gave a negative value", text);

  // Only digits with at most one point (after leading blanks) give a value.
  std::size_t start = text.find_first_not_of(' ');
  const std::string_view number = start == std::string_view::npos ? std::string_view() : text.substr(start);
  bool well_formed = !number.empty() && number.find_first_not_of("0123456789.") == std::string_view::npos &&
                     number.find_first_of("0123456789") != std::string_view::npos &&
                     number.find('.') == number.rfind('.');
  if (!well_formed) {
    Require(value == 0.0, "Val gave a value for a malformed text", text);
  } else {
    const double expected = std::strtod(std::string(number).c_str(), nullptr);
    Require(value == (std::isfinite(expected) ? expected : 0.0), "Val differs from the decimal value", text);
  }

  const int whole = ValInteger(text);
  Require(whole >= 0 && whole <= 32767, "ValInteger left the 16-bit range", text);
  if (whole != 0) {
    Require(number.find_first_not_of("0123456789") == std::string_view::npos, "ValInteger took a non-digit", text);
    Require(static_cast<double>(whole) == value, "ValInteger and Val disagree", text);
  }
  return 0;
}
