#pragma once
// Command 14: plays a sound file (waveform files through the simple sound call,
// any other medium through a command-string alias), a sound of the script's
// catalog ("%name%"), a system beep, or single MIDI notes. Options act in their
// stored order: I and H pick the alias, U, C and P pause, resume and stop it and
// end the line, B beeps and ends it, F and S mark the file for playing (S loops),
// W waits for its end, M plays a waveform file through the alias, T, V and N
// drive the MIDI player.
#include <cstdint>
#include <string>

namespace qz {

class clScriptLine;

inline constexpr int16_t kSoundAsync = 1;
inline constexpr int16_t kSoundLoop = 8;
inline constexpr int16_t kSoundThroughMci = 0x1000;

int SoundCmd(clScriptLine& line);

// Plays one sound with the flag word; an empty alias becomes "qzsound".
void PlaySoundFile(const std::string& name, int16_t& flags, std::string& alias);

}  // namespace qz
