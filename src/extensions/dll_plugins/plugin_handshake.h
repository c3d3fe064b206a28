#pragma once
// The handshake that a DLL plug-in answers in QzD_Initialize2 (sdk/quazor_plugin.h):
// the absolute value of the CRC-32 of its keyword, a text shared by host and
// plug-ins, and its command number in decimal. It marks a library as made for
// this host; it proves nothing about the library's code, which ran at load.
//
// The shared text is the setting plugin_handshake: the environment variable
// QUAZOR_PLUGIN_HANDSHAKE, else its line in quazor.conf, else "QzPlugIn/Linux".
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

// The shared text (Windows-1252).
std::string PluginHandshakeText();

// The answer a plug-in must give for its keyword and number; none when the
// checksum has no absolute value (the most negative number), which no answer meets.
std::optional<int32_t> ExpectedHandshake(const std::string& keyword, int32_t number);

}  // namespace qz
