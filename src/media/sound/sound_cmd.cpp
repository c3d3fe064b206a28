#include "media/sound/sound_cmd.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/expressions/expression.h"
#include "media/mci/guarded_wait.h"
#include "media/media_system.h"
#include "model/catalog/prop_bag.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/file_search.h"

namespace qz {
namespace {

constexpr char kSoundAlias[] = "qzsound";
constexpr int kDefaultBeep = 0;
// A waveform file larger than this is not read into memory.
constexpr qint64 kMaxWaveBytes = qint64{256} << 20;
constexpr int32_t kFileAttributes = 22;

// Rounds halves to even and saturates at the type's bounds: a value far out of
// range gives the nearest one the device takes instead of an overflow.
template <class Int>
Int SaturatedRound(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  return static_cast<Int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<Int>::min()),
                                     static_cast<double>(std::numeric_limits<Int>::max())));
}

int BeepType(const std::string& value) {
  if (value == "A") return 0x40;
  if (value == "E") return 0x30;
  if (value == "H") return 0x10;
  if (value == "Q") return 0x20;
  return kDefaultBeep;
}

void StopWaveSound() {
  MediaSystem& media = MediaSys();
  media.Backend().StopWave();
  media.soundBuffer.clear();
}

void CloseAlias(const std::string& alias) {
  std::string answer;
  MciSendQuiet("close " + alias, answer);
}

// The simple sound call: plays the bytes and, without the asynchronous flag,
// waits for the end.
void PlayWaveBytes(const std::string& bytes, int16_t flags) {
  MediaBackend& backend = MediaSys().Backend();
  if (!backend.PlayWave(bytes, (flags & kSoundLoop) != 0)) return;
  if ((flags & kSoundAsync) == 0)
    GuardedMediaWait([&backend] { return !backend.WavePlaying(); }, 0);
}

std::string ReadWaveFile(const std::string& scriptPath) {
  const auto native = MapPath(scriptPath);
  if (!native) return {};
  QFile file(QFile::decodeName(native->c_str()));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWaveBytes) return {};
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void PlayCatalogSound(const std::string& entry, int16_t flags) {
  std::string bytes;
  if (const auto& catalog = CurrentScript().cPicCatalog) bytes = catalog->GetBinArray(entry);
  MediaSystem& media = MediaSys();
  if (bytes.size() <= 1) {
    // No such entry: the system event sound of that name, silent when unknown.
    media.Backend().PlayNamedSound(entry);
    return;
  }
  media.Backend().StopWave();
  media.soundBuffer = std::move(bytes);
  PlayWaveBytes(media.soundBuffer, flags);
}

bool EndsWithWav(const std::string& name) {
  return name.size() >= 4 && UpperAnsi(name.substr(name.size() - 4)) == ".WAV";
}

void PlayThroughAlias(const std::string& file, int16_t flags, const std::string& alias) {
  if (MciOpenFile(file, alias) != 0) return;
  std::string answer;
  if (MciSendQuiet("capability " + alias + " can play", answer) != 0 ||
      !answer.starts_with("true"))
    return;
  if (MciCommand("set " + alias + " time format milliseconds", answer) != 0) return;
  const std::string mode =
      (flags & kSoundAsync) == 0 ? " wait" : (flags & kSoundLoop) != 0 ? " repeat" : "";
  MciCommand("play " + alias + mode + " notify", answer, false, true);
}

}  // namespace

void PlaySoundFile(const std::string& name, int16_t& flags, std::string& alias) {
  if (alias.empty()) alias = kSoundAlias;
  if (name.size() >= 2 && name.front() == '%' && name.back() == '%') {
    PlayCatalogSound(name.substr(1, name.size() - 2), flags);
    return;
  }
  std::string file = name;
  if (file.find('.') == std::string::npos) file += ".wav";
  file = FindFilePath(file);
  if (!FileExists(file, kFileAttributes)) {
    MediaSys().Backend().MessageBeep(kDefaultBeep);
    return;
  }
  if (MciAliasReady(alias)) CloseAlias(alias);
  if (EndsWithWav(file) && (flags & kSoundThroughMci) == 0) {
    MediaSys().Backend().StopWave();
    MediaSys().soundBuffer.clear();
    PlayWaveBytes(ReadWaveFile(file), flags);
    return;
  }
  PlayThroughAlias(file, flags, alias);
}

int SoundCmd(clScriptLine& line) {
  MediaSystem& media = MediaSys();
  const std::string file = line.GetOption(" ", true);
  std::string alias = kSoundAlias;
  int16_t flags = kSoundAsync;
  bool play = false;
  int16_t volume = 100;
  int32_t index = 0;
  std::string option;
  std::string value;
  while (line.GetNextOption(index, option, value, true)) {
    const char name = option.empty() ? ' ' : option[0];
    std::string answer;
    switch (name) {
      case 'B':
        media.Backend().MessageBeep(BeepType(value));
        return 0;
      case 'I':
        alias = kSoundAlias + value;
        break;
      case 'H':
        alias = kSoundAlias + std::to_string(++media.aliasCounter);
        break;
      case 'U':
      case 'C':
        if (MciAliasReady(alias)) MciCommand((name == 'U' ? "pause " : "resume ") + alias, answer);
        return 0;
      case 'F':
        play = true;
        break;
      case 'W':
        flags = 0;
        break;
      case 'S':
        play = true;
        flags = static_cast<int16_t>(flags + kSoundLoop);
        break;
      case 'M':
        flags = static_cast<int16_t>(flags | kSoundThroughMci);
        break;
      case 'P':
        if (MciAliasReady(alias)) {
          CloseAlias(alias);
        } else {
          StopWaveSound();
          media.Midi().Terminate();
        }
        return 0;
      case 'T':
        media.Midi().SetType(SaturatedRound<int32_t>(CalcExpr(value)));
        break;
      case 'V':
        volume = SaturatedRound<int16_t>(CalcExpr(value));
        break;
      case 'N':
        media.Midi().PlayNote(SaturatedRound<int32_t>(CalcExpr(value)), volume);
        break;
      default:
        break;
    }
  }
  if (!file.empty() && play) PlaySoundFile(file, flags, alias);
  return 0;
}

}  // namespace qz
