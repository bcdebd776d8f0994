/*
 * Feeds the program a fixed list of keys in order, draws and sounds nothing, and adds each delay
 * to a virtual clock instead of waiting.
 */
#include "platform/backends/scripted_backend.h"

#include <cstdlib>
#include <utility>

#include "platform/event_log.h"

ScriptedBackend::ScriptedBackend(std::vector<KeyCode> keys) : keys_(std::move(keys)) {}

bool ScriptedBackend::Open(const DeviceSpec& /*device*/, std::string& /*why*/) {
  // Each Open starts the script again from its first key.
  next_ = 0;
  return true;
}

void ScriptedBackend::Present() {}

KeyCode ScriptedBackend::WaitKey() {
  if (next_ < keys_.size()) {
    return keys_[next_++];
  }
  // With the script used up, the installed routine, if any, runs before EndRun.
  LogEvent("end-of-keys");
  if (exhausted_) {
    exhausted_();
  }
  EndRun(0);
}

void ScriptedBackend::Delay(int ms) {
  elapsed_ms_ += ms;
}

void ScriptedBackend::ToneOn(int /*hz*/) {}

void ScriptedBackend::ToneOff() {}

void ScriptedBackend::Close() {}

void ScriptedBackend::SetKeysExhaustedRoutine(std::function<void()> routine) {
  exhausted_ = std::move(routine);
}
