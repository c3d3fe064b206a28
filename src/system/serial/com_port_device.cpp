#include "system/serial/com_port_device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "model/codecs/codec_settings.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int kHighestComPort = 255;

std::optional<int> ComPortNumber(std::string_view name) {
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  if (name.size() < 4 || name.size() > 6 || !EqualsNoCase(name.substr(0, 3), "COM"))
    return std::nullopt;
  const std::string_view digits = name.substr(3);
  if (!std::all_of(digits.begin(), digits.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  const int number = std::atoi(std::string(digits).c_str());
  if (number < 1 || number > kHighestComPort) return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::string> ComPortDevice(std::string_view portName) {
  const std::optional<int> number = ComPortNumber(portName);
  if (!number) return std::nullopt;
  const std::string suffix = std::to_string(*number);
  if (const char* variable = std::getenv(("QUAZOR_COM" + suffix).c_str()); variable && *variable) {
    return std::string(variable);
  }
  if (std::string configured = QuazorConfSetting("com" + suffix); !configured.empty()) {
    return configured;
  }
  return "/dev/ttyS" + std::to_string(*number - 1);
}

}  // namespace qz
