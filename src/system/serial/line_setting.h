#pragma once
// The line setting of the serial port command ("9600,N,8,1"): baud, parity, data
// bits and stop bits, applied to the terminal state read from the port, so that
// what the setting leaves out stays as the port had it.
#include <termios.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

struct LineSetting {
  std::string baud;
  std::string parity;
  std::string dataBits;
  std::string stopBits;
};

// Splits at ";" or ","; the parts are not trimmed.
LineSetting SplitLineSetting(std::string_view setting);

// Turns off what a terminal does to the bytes (echo, line editing, CR/LF
// translation, flow-control characters, signals), so the bytes pass as they are,
// and lets the port receive without modem control lines. The line format (rate,
// parity, data and stop bits) stays.
void MakeRawLine(termios& state);

// Applies the parts that are given. A baud rate that termios has a constant for is
// set here; any other positive rate is returned, for the caller to set through the
// arbitrary-rate call (0: none needed). A rate that is not a positive number and
// data bits outside 5..8 leave the port's value.
uint32_t ApplyLineSetting(termios& state, const LineSetting& setting);

}  // namespace qz
