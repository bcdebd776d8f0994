#include "os/shared_library.h"

void* LoadSharedLibrary(const char* file_name, const char* what, std::string& why) {
  void* library = dlopen(file_name, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    why = std::string("cannot load ") + what + ": " + (error != nullptr ? error : file_name);
  }
  return library;
}
