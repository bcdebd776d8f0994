/*
 * Loads a library on demand and keeps it only when find_all finds every function needed; otherwise
 * the library is closed again and why gives the reason. LoadSharedLibraryOnce loads only while its
 * slot is still null, so a failed load is tried again on the next call.
 */
#include "os/shared_library.h"

void* LoadSharedLibrary(const char* file_name, const char* what, const std::function<bool(void* library)>& find_all,
                        std::string& why) {
  void* library = dlopen(file_name, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = dlerror();
    why = std::string("cannot load ") + what + ": " + (error != nullptr ? error : file_name);
    return nullptr;
  }
  if (!find_all(library)) {
    why = std::string("cannot load ") + what + ": " + file_name + " lacks a function KIRVO needs";
    dlclose(library);
    return nullptr;
  }
  return library;
}

bool LoadSharedLibraryOnce(void*& library, const char* file_name, const char* what,
                           const std::function<bool(void* library)>& find_all, std::string& why) {
  if (library == nullptr) {
    library = LoadSharedLibrary(file_name, what, find_all, why);
  }
  return library != nullptr;
}
