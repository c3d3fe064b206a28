#include "media/sound/alsa_library.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/system_error.h"

namespace qz {
namespace {

std::atomic<int> quietScopes = 0;
std::atomic<bool> errorSaid = false;

// ALSA calls it from whichever thread met the error.
void SayFirstAlsaError(const char*, int, const char*, int err, const char* format, ...) {
  if (quietScopes.load() > 0 || errorSaid.exchange(true)) return;
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (err != 0) {
    std::fprintf(stderr, "quazor: ALSA: %s: %s\n", text, ErrnoText(err < 0 ? -err : err));
  } else {
    std::fprintf(stderr, "quazor: ALSA: %s\n", text);
  }
}

}  // namespace

void RouteAlsaErrors() {
  static const bool routed = [] {
    const AlsaFunctions* alsa = Alsa(LibraryUse::kLookOnly);
    if (alsa) alsa->errorSetHandler(SayFirstAlsaError);
    return alsa != nullptr;
  }();
  static_cast<void>(routed);
}

QuietAlsaErrors::QuietAlsaErrors() {
  RouteAlsaErrors();
  ++quietScopes;
}

QuietAlsaErrors::~QuietAlsaErrors() { --quietScopes; }

}  // namespace qz
