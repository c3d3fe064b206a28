#include "media/midi/fluidsynth_library.h"

#include "platform/libraries/optional_library.h"

namespace qz {
namespace {

FluidSynthFunctions BindFluidSynth(OptionalLibrary& library) {
  FluidSynthFunctions f;
  library.Bind(f.newSettings, "new_fluid_settings");
  library.Bind(f.settingsSetStr, "fluid_settings_setstr");
  library.Bind(f.settingsSetNum, "fluid_settings_setnum");
  library.Bind(f.setLogFunction, "fluid_set_log_function");
  library.Bind(f.deleteSettings, "delete_fluid_settings");
  library.Bind(f.newSynth, "new_fluid_synth");
  library.Bind(f.synthSfLoad, "fluid_synth_sfload");
  library.Bind(f.deleteSynth, "delete_fluid_synth");
  library.Bind(f.newAudioDriver, "new_fluid_audio_driver");
  library.Bind(f.deleteAudioDriver, "delete_fluid_audio_driver");
  library.Bind(f.synthNoteOn, "fluid_synth_noteon");
  library.Bind(f.synthControlChange, "fluid_synth_cc");
  library.Bind(f.synthProgramChange, "fluid_synth_program_change");
  return f;
}

}  // namespace

const FluidSynthFunctions* FluidSynth() {
  return LibraryFunctions<FluidSynthFunctions, BindFluidSynth>("libfluidsynth.so.3");
}

}  // namespace qz
