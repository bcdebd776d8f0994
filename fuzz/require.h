// The check of the fuzz targets: a property that does not hold ends the run
// with one line on standard error, the target's name (the program's own) and
// what failed, so that libFuzzer keeps the input that broke it.
#pragma once

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
    std::abort();
  }
}

// The same, naming the text the target was given.
inline void Require(bool condition, const char* what, std::string_view text) {
  if (!condition) {
    std::fprintf(stderr, "%s: %s for \"%.*s\"\n", program_invocation_short_name, what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
  }
}
