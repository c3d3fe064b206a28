#pragma once
// The FluidSynth synthesizer, opened on the first MIDI output that needs it: the
// library brings a long chain of sound libraries that no other script should
// pay for at start.
#include <fluidsynth.h>

namespace qz {

struct FluidSynthFunctions {
  decltype(&new_fluid_settings) newSettings = nullptr;
  decltype(&fluid_settings_setstr) settingsSetStr = nullptr;
  decltype(&fluid_settings_setnum) settingsSetNum = nullptr;
  decltype(&fluid_set_log_function) setLogFunction = nullptr;
  decltype(&delete_fluid_settings) deleteSettings = nullptr;
  decltype(&new_fluid_synth) newSynth = nullptr;
  decltype(&fluid_synth_sfload) synthSfLoad = nullptr;
  decltype(&delete_fluid_synth) deleteSynth = nullptr;
  decltype(&new_fluid_audio_driver) newAudioDriver = nullptr;
  decltype(&delete_fluid_audio_driver) deleteAudioDriver = nullptr;
  decltype(&fluid_synth_noteon) synthNoteOn = nullptr;
  decltype(&fluid_synth_cc) synthControlChange = nullptr;
  decltype(&fluid_synth_program_change) synthProgramChange = nullptr;
};

// The library's functions; nullptr when it is missing (said once on stderr).
const FluidSynthFunctions* FluidSynth();

}  // namespace qz
