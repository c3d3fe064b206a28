#include "media/sound/alsa_library.h"

namespace qz {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsaErrors::QuietAlsaErrors() {
  if (const AlsaFunctions* alsa = Alsa()) alsa->errorSetHandler(IgnoreAlsaError);
}

QuietAlsaErrors::~QuietAlsaErrors() {
  if (const AlsaFunctions* alsa = Alsa()) alsa->errorSetHandler(nullptr);
}

}  // namespace qz
