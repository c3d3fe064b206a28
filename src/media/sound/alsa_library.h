#pragma once
// The ALSA library, opened the first time a script reads or sets the mixer or
// sends MIDI to the sequencer: no other script should load it at start. A
// missing library answers like a machine without a sound card.
#include <alsa/asoundlib.h>

#include <cstddef>
#include <vector>

namespace qz {

struct AlsaFunctions {
  // The simple mixer.
  decltype(&snd_mixer_open) mixerOpen = nullptr;
  decltype(&snd_mixer_attach) mixerAttach = nullptr;
  decltype(&snd_mixer_selem_register) mixerSelemRegister = nullptr;
  decltype(&snd_mixer_load) mixerLoad = nullptr;
  decltype(&snd_mixer_close) mixerClose = nullptr;
  decltype(&snd_mixer_selem_id_sizeof) mixerSelemIdSizeof = nullptr;
  decltype(&snd_mixer_selem_id_set_name) mixerSelemIdSetName = nullptr;
  decltype(&snd_mixer_find_selem) mixerFindSelem = nullptr;
  decltype(&snd_mixer_selem_has_capture_volume) hasCaptureVolume = nullptr;
  decltype(&snd_mixer_selem_has_playback_volume) hasPlaybackVolume = nullptr;
  decltype(&snd_mixer_selem_get_capture_volume_range) getCaptureVolumeRange = nullptr;
  decltype(&snd_mixer_selem_get_playback_volume_range) getPlaybackVolumeRange = nullptr;
  decltype(&snd_mixer_selem_get_capture_volume) getCaptureVolume = nullptr;
  decltype(&snd_mixer_selem_get_playback_volume) getPlaybackVolume = nullptr;
  decltype(&snd_mixer_selem_set_capture_volume_all) setCaptureVolumeAll = nullptr;
  decltype(&snd_mixer_selem_set_playback_volume_all) setPlaybackVolumeAll = nullptr;
  // The sequencer.
  decltype(&snd_seq_open) seqOpen = nullptr;
  decltype(&snd_seq_close) seqClose = nullptr;
  decltype(&snd_seq_set_client_name) seqSetClientName = nullptr;
  decltype(&snd_seq_create_simple_port) seqCreateSimplePort = nullptr;
  decltype(&snd_seq_connect_to) seqConnectTo = nullptr;
  decltype(&snd_seq_parse_address) seqParseAddress = nullptr;
  decltype(&snd_seq_event_output_direct) seqEventOutputDirect = nullptr;
  decltype(&snd_seq_client_info_sizeof) clientInfoSizeof = nullptr;
  decltype(&snd_seq_client_info_set_client) clientInfoSetClient = nullptr;
  decltype(&snd_seq_client_info_get_client) clientInfoGetClient = nullptr;
  decltype(&snd_seq_query_next_client) queryNextClient = nullptr;
  decltype(&snd_seq_port_info_sizeof) portInfoSizeof = nullptr;
  decltype(&snd_seq_port_info_set_client) portInfoSetClient = nullptr;
  decltype(&snd_seq_port_info_set_port) portInfoSetPort = nullptr;
  decltype(&snd_seq_query_next_port) queryNextPort = nullptr;
  decltype(&snd_seq_port_info_get_type) portInfoGetType = nullptr;
  decltype(&snd_seq_port_info_get_capability) portInfoGetCapability = nullptr;
  decltype(&snd_seq_port_info_get_addr) portInfoGetAddr = nullptr;
  // Where the library's own error lines go.
  decltype(&snd_lib_error_set_handler) errorSetHandler = nullptr;
};

// While it lives, the library prints none of its error lines (a machine
// without a sequencer or a sound card is no failure of the script's); its own
// handler comes back after.
class QuietAlsaErrors {
 public:
  QuietAlsaErrors();
  ~QuietAlsaErrors();
  QuietAlsaErrors(const QuietAlsaErrors&) = delete;
  QuietAlsaErrors& operator=(const QuietAlsaErrors&) = delete;
};

// Zeroed room for one of ALSA's opaque records, of the size the library
// reports (what its _alloca macros give, on the heap).
template <typename Record>
class AlsaRecord {
 public:
  explicit AlsaRecord(size_t (*sizeOf)()) : bytes_(sizeOf()) {}
  Record* get() { return reinterpret_cast<Record*>(bytes_.data()); }

 private:
  std::vector<unsigned char> bytes_;
};

// The library's functions; nullptr when it is missing (said once on stderr).
const AlsaFunctions* Alsa();

}  // namespace qz
