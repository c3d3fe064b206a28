#include "media/sound/tone.h"

#include <cstdint>
#include <optional>

#include "core/expressions/expression.h"
#include "media/mci/guarded_wait.h"
#include "media/mci/media_backend.h"
#include "media/media_system.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr int kToneSampleRate = 48000;
constexpr int16_t kToneAmplitude = 8000;

void PutLittleEndian(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string SquareWaveWav(int hertz, int milliseconds) {
  const uint32_t samples = static_cast<uint32_t>(int64_t{kToneSampleRate} * milliseconds / 1000);
  const uint32_t dataBytes = samples * 2;
  std::string wav;
  wav.reserve(44 + dataBytes);
  wav += "RIFF";
  PutLittleEndian(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  PutLittleEndian(wav, 16, 4);
  PutLittleEndian(wav, 1, 2);  // PCM
  PutLittleEndian(wav, 1, 2);  // mono
  PutLittleEndian(wav, kToneSampleRate, 4);
  PutLittleEndian(wav, kToneSampleRate * 2, 4);
  PutLittleEndian(wav, 2, 2);
  PutLittleEndian(wav, 16, 2);
  wav += "data";
  PutLittleEndian(wav, dataBytes, 4);
  for (uint32_t i = 0; i < samples; ++i) {
    // The sample's position within its period decides the half it falls in.
    const bool high = (int64_t{i} * hertz * 2 / kToneSampleRate) % 2 == 0;
    PutLittleEndian(wav, static_cast<uint16_t>(high ? kToneAmplitude : -kToneAmplitude), 2);
  }
  return wav;
}

bool MediaBackend::PlayTone(int hertz, int milliseconds) {
  return PlayWave(SquareWaveWav(hertz, milliseconds), false);
}

void WritePlayTone(const SysVarName&, std::string& value, std::string&) {
  std::string frequency;
  std::string duration;
  std::string part3 = "~~";
  std::string part4;
  SplitParams(value, frequency, duration, part3, part4, true);
  const std::optional<int16_t> ms = RoundToInt16(CalcExpr(duration));
  if (!ms || *ms < 1 || *ms > kMaxToneMs) return;
  const std::optional<int32_t> hertz = RoundToInt32(CalcExpr(frequency));
  if (!hertz || *hertz < kMinToneHertz || *hertz > kMaxToneHertz) return;
  MediaBackend& backend = MediaSys().Backend();
  if (backend.PlayTone(*hertz, *ms)) {
    GuardedMediaWait([&backend] { return !backend.WavePlaying(); }, 0);
  }
}

}  // namespace qz
