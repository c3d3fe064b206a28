// The synthesizer of the program's own renders a MIDI note sent through the
// player into a WAV file that is not silent. Skipped without the General MIDI
// sound font.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <string>

#include "media/midi/midi_out.h"
#include "media/sound/wav_reader.h"

namespace qz::test {
namespace {

int64_t LoudestSample(const std::string& bytes, const WaveFormat& format) {
  int64_t loudest = 0;
  if (format.bitsPerSample != 16) return -1;
  for (size_t at = format.dataOffset; at + 1 < format.dataOffset + format.dataSize; at += 2) {
    const auto sample = static_cast<int16_t>(static_cast<unsigned char>(bytes[at]) |
                                             (static_cast<unsigned char>(bytes[at + 1]) << 8));
    loudest = std::max<int64_t>(loudest, std::abs(static_cast<int>(sample)));
  }
  return loudest;
}

TEST(MidiRender, ANoteRendersToAWaveFileThatIsNotSilent) {
  if (!QFile::exists("/usr/share/sounds/sf2/FluidR3_GM.sf2") &&
      !QFile::exists("/usr/share/sounds/sf2/default-GM.sf2"))
    GTEST_SKIP() << "needs a General MIDI sound font";
  QTemporaryDir dir;
  const std::string path = dir.filePath("note.wav").toStdString();
  {
    clMIDI midi(MakeSynthMidiSink(path));
    midi.SetType(0);
    midi.PlayNote(60, 100);
    ASSERT_TRUE(midi.Ready());
    QThread::msleep(600);
    midi.PlayNote(0, 100);
    QThread::msleep(100);
  }
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  const std::string bytes(data.constData(), static_cast<size_t>(data.size()));
  const auto format = ReadWaveHeader(bytes);
  ASSERT_TRUE(format.has_value()) << bytes.size();
  EXPECT_GT(format->dataSize, 0u);
  EXPECT_GT(LoudestSample(bytes, *format), 1000);
}

}  // namespace
}  // namespace qz::test
