#include "media/sound/alsa_library.h"

#include "platform/libraries/optional_library.h"

namespace qz {
namespace {

AlsaFunctions BindAlsa(OptionalLibrary& library) {
  AlsaFunctions f;
  library.Bind(f.mixerOpen, "snd_mixer_open");
  library.Bind(f.mixerAttach, "snd_mixer_attach");
  library.Bind(f.mixerSelemRegister, "snd_mixer_selem_register");
  library.Bind(f.mixerLoad, "snd_mixer_load");
  library.Bind(f.mixerClose, "snd_mixer_close");
  library.Bind(f.mixerSelemIdSizeof, "snd_mixer_selem_id_sizeof");
  library.Bind(f.mixerSelemIdSetName, "snd_mixer_selem_id_set_name");
  library.Bind(f.mixerFindSelem, "snd_mixer_find_selem");
  library.Bind(f.hasCaptureVolume, "snd_mixer_selem_has_capture_volume");
  library.Bind(f.hasPlaybackVolume, "snd_mixer_selem_has_playback_volume");
  library.Bind(f.getCaptureVolumeRange, "snd_mixer_selem_get_capture_volume_range");
  library.Bind(f.getPlaybackVolumeRange, "snd_mixer_selem_get_playback_volume_range");
  library.Bind(f.getCaptureVolume, "snd_mixer_selem_get_capture_volume");
  library.Bind(f.getPlaybackVolume, "snd_mixer_selem_get_playback_volume");
  library.Bind(f.setCaptureVolumeAll, "snd_mixer_selem_set_capture_volume_all");
  library.Bind(f.setPlaybackVolumeAll, "snd_mixer_selem_set_playback_volume_all");
  library.Bind(f.seqOpen, "snd_seq_open");
  library.Bind(f.seqClose, "snd_seq_close");
  library.Bind(f.seqSetClientName, "snd_seq_set_client_name");
  library.Bind(f.seqCreateSimplePort, "snd_seq_create_simple_port");
  library.Bind(f.seqConnectTo, "snd_seq_connect_to");
  library.Bind(f.seqParseAddress, "snd_seq_parse_address");
  library.Bind(f.seqEventOutputDirect, "snd_seq_event_output_direct");
  library.Bind(f.clientInfoSizeof, "snd_seq_client_info_sizeof");
  library.Bind(f.clientInfoSetClient, "snd_seq_client_info_set_client");
  library.Bind(f.clientInfoGetClient, "snd_seq_client_info_get_client");
  library.Bind(f.queryNextClient, "snd_seq_query_next_client");
  library.Bind(f.portInfoSizeof, "snd_seq_port_info_sizeof");
  library.Bind(f.portInfoSetClient, "snd_seq_port_info_set_client");
  library.Bind(f.portInfoSetPort, "snd_seq_port_info_set_port");
  library.Bind(f.queryNextPort, "snd_seq_query_next_port");
  library.Bind(f.portInfoGetType, "snd_seq_port_info_get_type");
  library.Bind(f.portInfoGetCapability, "snd_seq_port_info_get_capability");
  library.Bind(f.portInfoGetAddr, "snd_seq_port_info_get_addr");
  library.Bind(f.errorSetHandler, "snd_lib_error_set_handler");
  return f;
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

const AlsaFunctions* Alsa() { return LibraryFunctions<AlsaFunctions, BindAlsa>("libasound.so.2"); }

QuietAlsaErrors::QuietAlsaErrors() {
  if (const AlsaFunctions* alsa = Alsa()) alsa->errorSetHandler(IgnoreAlsaError);
}

QuietAlsaErrors::~QuietAlsaErrors() {
  if (const AlsaFunctions* alsa = Alsa()) alsa->errorSetHandler(nullptr);
}

}  // namespace qz
