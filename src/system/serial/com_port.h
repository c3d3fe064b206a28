#pragma once
// The serial port of the run time: one process-wide port, opened by the serial
// port command and kept open between its lines on request; StopRun closes it.
//   gComPort  0 closed, -1 a failed open (until the port is closed), else the
//             descriptor of the open terminal device
#include <cstdint>
#include <string>
#include <string_view>

#include "system/processes/child_process.h"

namespace qz {

struct ComPortState {
  int32_t gComPort = 0;
  // Moves on at every open, so a read notices that its port was closed (and
  // perhaps opened again) while events ran.
  uint64_t opening = 0;
  // Bytes the device sent that no read has taken yet, from received on: the
  // driver's input buffer. Reads take them in blocks; closing drops them.
  std::string received;
  size_t taken = 0;
  ComPortState() = default;
  ComPortState(const ComPortState&) = delete;
  ComPortState& operator=(const ComPortState&) = delete;
  ~ComPortState();
};
ComPortState& ComPort();

// 0 when the port is open (already, or now), -1 when it cannot be opened: not
// mapped, missing, busy, or not a terminal. An empty setting keeps the port's line
// setting; the bytes always pass unchanged (raw mode).
int16_t OpenComPort(std::string_view port, std::string_view setting);

// Reads a reply byte by byte, letting the run's events run between bytes (while
// bytes wait in the buffer, at most every few milliseconds):
//   maxLen > 0      the reply ends when it has that many bytes
//   endText         the reply ends with it (included); without one a LF ends the
//                   reply, which is returned without the LF and a CR before it
//   timeoutSeconds  > 0: when they pass, the reply is "" (what came is dropped)
// A stop request, a port that events closed, and a device that went away end the
// read with the bytes read so far.
std::string ReadComPort(int32_t maxLen, std::string_view endText, double timeoutSeconds,
                        const WaitHooks& hooks);

// Writes the bytes; the number written (0 when the port is closed). While the
// device takes nothing, the events run and a stop request ends the write.
int32_t WriteComPort(std::string_view text, const WaitHooks& hooks);

void CloseComPort();

}  // namespace qz
