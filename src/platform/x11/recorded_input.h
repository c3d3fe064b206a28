#pragma once
// One key or button event of any client as the passive recording of the X server
// reports it (display/x11/input_record.h runs the recording), and the hooks
// through which the layers below the display reach that recording. Until the
// display part fills them, nothing can be recorded: starting fails, nothing runs.
#include <cstdint>
#include <functional>

#include "platform/runtime.h"

namespace qz {

// One recorded event: type 2 key press, 3 key release, 4 button press, 5 button
// release; detail the keycode or the button number; time the server's
// milliseconds; the pointer's position on the screen; for keys the keysym the
// keycode gives without modifiers.
struct RecordedInput {
  int type = 0;
  uint32_t detail = 0;
  uint32_t time = 0;
  int32_t rootX = 0;
  int32_t rootY = 0;
  uint32_t keysym = 0;
};

using RecordedInputSink = std::function<void(const RecordedInput&)>;

struct InputRecordHooks {
  // Starts recording into the sink (replacing an earlier recording); false when
  // it cannot record.
  std::function<bool(RecordedInputSink sink)> start = [](const RecordedInputSink&) {
    return false;
  };
  // Stops recording; nothing when none runs.
  std::function<void()> stop = [] {};
  std::function<bool()> running = [] { return false; };
};

inline InputRecordHooks& InputRecording() { return CurrentState<InputRecordHooks>(); }

}  // namespace qz
