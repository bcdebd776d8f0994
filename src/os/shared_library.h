// Shared libraries loaded when the program first needs them instead of being
// linked in: a run that never needs one never maps it, nor the libraries it
// pulls in.
#pragma once

#include <dlfcn.h>

#include <functional>
#include <string>

// Loads the library of that versioned file name ("libSDL2-2.0.so.0") for the
// rest of the run and calls find_all with it, which finds the functions the
// caller needs (FindFunction) and tells whether all are there. Null, with
// "cannot load <what>: <reason>" in why, when the library cannot be loaded
// or lacks one of them (it is then closed again).
void* LoadSharedLibrary(const char* file_name, const char* what, const std::function<bool(void* library)>& find_all,
                        std::string& why);

// Loads the library as above the first time, keeping it in library (null
// until then); later calls find it loaded. False with the reason when it
// cannot be loaded, and the next call tries again.
bool LoadSharedLibraryOnce(void*& library, const char* file_name, const char* what,
                           const std::function<bool(void* library)>& find_all, std::string& why);

// Points function at the loaded library's function of that name; false when
// the library has none.
template <typename Function>
bool FindFunction(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The functions a caller needs of a library, listed as an X-macro
// (LIST(X), with X(function) for each): LIST(KIRVO_FUNCTION_POINTER) in a
// struct declares a pointer named after each function, and, in find_all,
// `true LIST(KIRVO_FIND_FUNCTION)` finds each in `library` for the members
// of `functions` and tells whether all are there.
#define KIRVO_FUNCTION_POINTER(function) decltype(&::function) function = nullptr;
#define KIRVO_FIND_FUNCTION(function) &&FindFunction(library, #function, functions.function)
