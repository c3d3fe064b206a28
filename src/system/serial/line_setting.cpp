#include "system/serial/line_setting.h"

#include <array>
#include <optional>
#include <utility>

#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::array<std::pair<uint32_t, speed_t>, 30> kTermiosRates = {{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

std::optional<speed_t> TermiosRate(uint32_t rate) {
  for (const auto& [value, constant] : kTermiosRates) {
    if (value == rate) return constant;
  }
  return std::nullopt;
}

// The rate to set: 0 when the rate is kept, else the constant's rate or the
// rate for the arbitrary-rate call.
uint32_t ApplyBaud(termios& state, std::string_view baud) {
  const std::optional<int32_t> rate = RoundToInt32(StrToNumber(baud));
  if (!rate || *rate <= 0) return 0;
  const auto wanted = static_cast<uint32_t>(*rate);
  if (const std::optional<speed_t> constant = TermiosRate(wanted)) {
    cfsetspeed(&state, *constant);
    return 0;
  }
  return wanted;
}

// A parity letter sets the parity check; "N" switches parity and its check off;
// an unknown text keeps the parity and leaves the check on.
void ApplyParity(termios& state, std::string_view parity) {
  state.c_iflag |= INPCK;
  const std::string letter = UpperAnsi(parity);
  if (letter == "N") {
    state.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    state.c_iflag &= ~INPCK;
  } else if (letter == "E") {
    state.c_cflag = (state.c_cflag & ~(PARODD | CMSPAR)) | PARENB;
  } else if (letter == "O") {
    state.c_cflag = (state.c_cflag & ~CMSPAR) | PARENB | PARODD;
  } else if (letter == "S") {
    state.c_cflag = (state.c_cflag & ~PARODD) | PARENB | CMSPAR;
  }
}

void ApplyDataBits(termios& state, std::string_view dataBits) {
  static constexpr std::array<tcflag_t, 4> kSizes = {CS5, CS6, CS7, CS8};
  const std::optional<int32_t> bits = RoundToInt32(StrToNumber(dataBits));
  if (!bits || *bits < 5 || *bits > 8) return;
  state.c_cflag = (state.c_cflag & ~CSIZE) | kSizes[static_cast<size_t>(*bits - 5)];
}

// Termios knows one or two stop bits; one and a half is what the UART sends for
// two at five data bits, so 1.5 and 2 both ask for the longer stop.
void ApplyStopBits(termios& state, std::string_view stopBits) {
  const double value = StrToNumber(stopBits);
  if (value == 1.5 || value == 2) {
    state.c_cflag |= CSTOPB;
  } else {
    state.c_cflag &= ~CSTOPB;
  }
}

}  // namespace

LineSetting SplitLineSetting(std::string_view setting) {
  LineSetting parts;
  SplitParams(setting, parts.baud, parts.parity, parts.dataBits, parts.stopBits, true);
  return parts;
}

void MakeRawLine(termios& state) {
  state.c_iflag &=
      ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  state.c_oflag &= ~OPOST;
  state.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  state.c_cflag |= CLOCAL | CREAD;
  state.c_cc[VMIN] = 0;
  state.c_cc[VTIME] = 0;
}

uint32_t ApplyLineSetting(termios& state, const LineSetting& setting) {
  uint32_t arbitraryRate = 0;
  if (!setting.baud.empty()) arbitraryRate = ApplyBaud(state, setting.baud);
  if (!setting.parity.empty()) ApplyParity(state, setting.parity);
  if (!setting.dataBits.empty()) ApplyDataBits(state, setting.dataBits);
  if (!setting.stopBits.empty()) ApplyStopBits(state, setting.stopBits);
  return arbitraryRate;
}

}  // namespace qz
