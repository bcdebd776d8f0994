#include "os/desktop_notice.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "os/process.h"

bool SessionBusKnown() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && address[0] != '\0') {
    return true;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/') {
    return false;
  }
  struct stat info {};
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

void NotifyDesktop(const std::string& summary, const std::string& body) {
  if (!SessionBusKnown()) {
    return;
  }
  RunProgram("notify-send", {"--app-name=KIRVO", "--icon=org.kirvo.Kirvo", "--", summary, body}, true);
}
