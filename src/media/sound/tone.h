#pragma once
// TONSPIELEN = "frequency;duration": a square-wave tone of 37 to 32767 Hz for 1
// to 2000 ms through the sound output, the program waiting until it ends (as
// the classic beeper call did). Any other frequency or duration plays nothing;
// without a sound device nothing is heard.
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

inline constexpr int kMinToneHertz = 37;
inline constexpr int kMaxToneHertz = 32767;
inline constexpr int kMaxToneMs = 2000;

// The bytes of a RIFF/WAVE file (16-bit mono PCM) holding the tone.
std::string SquareWaveWav(int hertz, int milliseconds);

void WritePlayTone(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
