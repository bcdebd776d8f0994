// The headless backend: the same framebuffer, keys from a script, no window
// and no sound. Delay advances only the virtual clock. When the keys run out
// while the program waits for one, the run ends: "end-of-keys" is logged and
// the run ends with exit code 0 (see EndRun), unless a test has installed
// its own routine for that moment.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/backend.h"

class ScriptedBackend : public Backend {
 public:
  explicit ScriptedBackend(std::vector<KeyCode> keys);
  bool Open(const DeviceSpec& device, std::string& why) override;
  void Present() override;
  KeyCode WaitKey() override;
  void Delay(int ms) override;
  void ToneOn(int hz) override;
  void ToneOff() override;
  void Close() override;

  // Called instead of ending the run when the keys are exhausted; it must not
  // return normally (a test harness throws out of it).
  void SetKeysExhaustedRoutine(std::function<void()> routine);
  long long ElapsedMs() const { return elapsed_ms_; }

 private:
  std::vector<KeyCode> keys_;
  std::size_t next_ = 0;
  long long elapsed_ms_ = 0;
  std::function<void()> exhausted_;
};
