#pragma once
// The FluidSynth synthesizer, opened on the first MIDI output that needs it: the
// library brings a long chain of sound libraries that no other script should
// pay for at start.
#include <fluidsynth.h>

#include "platform/libraries/optional_library.h"

namespace qz {

#define QZ_FLUIDSYNTH_FUNCTIONS(F)                  \
  F(newSettings, new_fluid_settings)                \
  F(settingsSetStr, fluid_settings_setstr)          \
  F(settingsSetNum, fluid_settings_setnum)          \
  F(settingsGetNum, fluid_settings_getnum)          \
  F(settingsGetInt, fluid_settings_getint)          \
  F(setLogFunction, fluid_set_log_function)         \
  F(deleteSettings, delete_fluid_settings)          \
  F(newSynth, new_fluid_synth)                      \
  F(synthSfLoad, fluid_synth_sfload)                \
  F(deleteSynth, delete_fluid_synth)                \
  F(newAudioDriver, new_fluid_audio_driver)         \
  F(deleteAudioDriver, delete_fluid_audio_driver)   \
  F(newFileRenderer, new_fluid_file_renderer)       \
  F(deleteFileRenderer, delete_fluid_file_renderer) \
  F(renderBlock, fluid_file_renderer_process_block) \
  F(synthNoteOn, fluid_synth_noteon)                \
  F(synthControlChange, fluid_synth_cc)             \
  F(synthProgramChange, fluid_synth_program_change)
QZ_OPTIONAL_LIBRARY(FluidSynthFunctions, FluidSynth, "libfluidsynth.so.3", "libfluidsynth3",
                    QZ_FLUIDSYNTH_FUNCTIONS)

}  // namespace qz
