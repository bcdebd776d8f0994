/*
 * Keeps one process-wide sink and passes each logged line to it unchanged; while no sink is set,
 * logging does nothing.
 */
#include "platform/event_log.h"

#include <utility>

namespace {
EventSink g_sink;
}

void SetEventSink(EventSink sink) {
  // Installing an empty function turns logging off again, because EventLogActive and LogEvent test
  // whether the stored function is empty.
  g_sink = std::move(sink);
}

bool EventLogActive() {
  return static_cast<bool>(g_sink);
}

void LogEvent(std::string_view line) {
  if (g_sink) {
    g_sink(line);
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out.push_back(ch);
    } else if (byte == 0xFB) {
      out += "\u221A";
    } else if (byte == 0xFD) {
      out += "\u00B2";
    } else {
      out.push_back('?');
    }
  }
  return out;
}
