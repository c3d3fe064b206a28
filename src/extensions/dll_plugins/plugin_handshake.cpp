#include "extensions/dll_plugins/plugin_handshake.h"

#include <cstdlib>
#include <limits>

#include "model/codecs/code.h"
#include "model/codecs/codec_settings.h"
#include "platform/text/text.h"
#include "quazor_plugin.h"

namespace qz {

std::string PluginHandshakeText() {
  const char* fromEnvironment = std::getenv("QUAZOR_PLUGIN_HANDSHAKE");
  if (fromEnvironment && *fromEnvironment) return Utf8ToAnsi(fromEnvironment);
  const std::string fromFile = QuazorConfSetting("plugin_handshake");
  if (!fromFile.empty()) return Utf8ToAnsi(fromFile);
  return QZ_PLUGIN_HANDSHAKE_TEXT;
}

std::optional<int32_t> ExpectedHandshake(const std::string& keyword, int32_t number) {
  const int32_t crc = clCode().CalcCRC32(keyword + PluginHandshakeText() + std::to_string(number));
  if (crc == std::numeric_limits<int32_t>::min()) return std::nullopt;
  return crc < 0 ? -crc : crc;
}

}  // namespace qz
