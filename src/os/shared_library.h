// Shared libraries loaded when the program first needs them instead of being
// linked in: a run that never needs one never maps it, nor the libraries it
// pulls in.
#pragma once

#include <dlfcn.h>

#include <string>

// Loads the library of that versioned file name ("libSDL2-2.0.so.0") for the
// rest of the run; loading it again gives the same handle. Null, with
// "cannot load <what>: <the loader's reason>" in why, when it cannot be
// loaded.
void* LoadSharedLibrary(const char* file_name, const char* what, std::string& why);

// Points function at the loaded library's function of that name; false when
// the library has none.
template <typename Function>
bool FindFunction(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}
