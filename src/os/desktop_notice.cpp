/*
 * Shows desktop notifications by running notify-send, but only after finding a session bus, and
 * with the body's markup characters escaped.
 */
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
  // A runtime directory that is not an absolute path is not looked in.
  if (runtime == nullptr || runtime[0] != '/') {
    return false;
  }
  struct stat info {};
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

std::string EscapeMarkup(const std::string& text) {
  std::string escaped;
  for (const char ch : text) {
    switch (ch) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped.push_back(ch);
    }
  }
  return escaped;
}

void NotifyDesktop(const std::string& summary, const std::string& body) {
  if (!SessionBusKnown()) {
    return;
  }
  // The "--" ends the options, so a summary starting with '-' is shown, not parsed; the tool runs
  // quiet and its result is ignored.
  RunProgram("notify-send", {"--app-name=KIRVO", "--icon=org.kirvo.Kirvo", "--", summary, EscapeMarkup(body)}, true);
}
