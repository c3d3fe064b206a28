#pragma once
// Which device a script's port name ("COM3:", "com3") stands for: COMn is
// /dev/ttyS(n-1) unless the environment variable QUAZOR_COM<n> or the line
// "com<n>=<device>" of quazor.conf names another (a USB adapter: /dev/ttyUSB0).
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// The native device path; nothing for a name that is not COM and a number 1..255.
std::optional<std::string> ComPortDevice(std::string_view portName);

}  // namespace qz
