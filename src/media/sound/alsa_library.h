#pragma once
// The ALSA library, opened the first time a script reads or sets the mixer or
// sends MIDI to the sequencer: no other script should load it at start. A
// missing library answers like a machine without a sound card.
#include <alsa/asoundlib.h>

#include <cstddef>
#include <vector>

#include "platform/libraries/optional_library.h"

namespace qz {

#define QZ_ALSA_FUNCTIONS(F)                                           \
  F(mixerOpen, snd_mixer_open)                                         \
  F(mixerAttach, snd_mixer_attach)                                     \
  F(mixerSelemRegister, snd_mixer_selem_register)                      \
  F(mixerLoad, snd_mixer_load)                                         \
  F(mixerClose, snd_mixer_close)                                       \
  F(mixerSelemIdSizeof, snd_mixer_selem_id_sizeof)                     \
  F(mixerSelemIdSetName, snd_mixer_selem_id_set_name)                  \
  F(mixerFindSelem, snd_mixer_find_selem)                              \
  F(hasCaptureVolume, snd_mixer_selem_has_capture_volume)              \
  F(hasPlaybackVolume, snd_mixer_selem_has_playback_volume)            \
  F(getCaptureVolumeRange, snd_mixer_selem_get_capture_volume_range)   \
  F(getPlaybackVolumeRange, snd_mixer_selem_get_playback_volume_range) \
  F(getCaptureVolume, snd_mixer_selem_get_capture_volume)              \
  F(getPlaybackVolume, snd_mixer_selem_get_playback_volume)            \
  F(setCaptureVolumeAll, snd_mixer_selem_set_capture_volume_all)       \
  F(setPlaybackVolumeAll, snd_mixer_selem_set_playback_volume_all)     \
  F(seqOpen, snd_seq_open)                                             \
  F(seqClose, snd_seq_close)                                           \
  F(seqSetClientName, snd_seq_set_client_name)                         \
  F(seqCreateSimplePort, snd_seq_create_simple_port)                   \
  F(seqConnectTo, snd_seq_connect_to)                                  \
  F(seqParseAddress, snd_seq_parse_address)                            \
  F(seqEventOutputDirect, snd_seq_event_output_direct)                 \
  F(clientInfoSizeof, snd_seq_client_info_sizeof)                      \
  F(clientInfoSetClient, snd_seq_client_info_set_client)               \
  F(clientInfoGetClient, snd_seq_client_info_get_client)               \
  F(queryNextClient, snd_seq_query_next_client)                        \
  F(portInfoSizeof, snd_seq_port_info_sizeof)                          \
  F(portInfoSetClient, snd_seq_port_info_set_client)                   \
  F(portInfoSetPort, snd_seq_port_info_set_port)                       \
  F(queryNextPort, snd_seq_query_next_port)                            \
  F(portInfoGetType, snd_seq_port_info_get_type)                       \
  F(portInfoGetCapability, snd_seq_port_info_get_capability)           \
  F(portInfoGetAddr, snd_seq_port_info_get_addr)                       \
  F(errorSetHandler, snd_lib_error_set_handler)
QZ_OPTIONAL_LIBRARY(AlsaFunctions, Alsa, "libasound.so.2", "libasound2", QZ_ALSA_FUNCTIONS)

// The library's error lines go to a handler of the program's own, which says
// the first one once on stderr ("quazor: ALSA: cannot find card '0'") and no
// other: without a sound card the library would write eight lines for one
// beep. Routed at the first use of the library by the program or by a library
// that plays through it (the sound theme's player); nothing when it is missing.
void RouteAlsaErrors();

// While it lives, the library's error lines are not said at all (a machine
// without a sequencer or a sound card is no failure of the script's).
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

}  // namespace qz
