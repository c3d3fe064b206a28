// MIDI notes rendered by the program's own synthesizer (QUAZOR_MIDI_RENDER)
// last as long as the script holds them: however long the sound font takes to
// load, and however many programs share the machine. Skipped without the
// General MIDI sound font.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/sound/wav_reader.h"
#include "support/file_bytes.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// A sample louder than this (about -30 dBFS) is heard.
constexpr int kAudible = 1000;

bool HasSoundFont() {
  return QFileInfo::exists("/usr/share/sounds/sf2/FluidR3_GM.sf2") ||
         QFileInfo::exists("/usr/share/sounds/sf2/default-GM.sf2");
}

// Where a rendered file is heard, in seconds from its start.
struct HeardSpan {
  double first = 0;
  double last = 0;
  double length = 0;  // of the whole file
};

int16_t SampleAt(const std::string& bytes, size_t at) {
  return static_cast<int16_t>(static_cast<unsigned char>(bytes[at]) |
                              (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// Empty when the file is no 16-bit WAV file or nothing in it is heard.
std::optional<HeardSpan> HeardSpanOf(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  const std::optional<WaveFormat> format = ReadWaveHeader(bytes);
  if (!format || format->bitsPerSample != 16 || format->sampleRate == 0) return std::nullopt;
  const double frameBytes = format->blockAlign;
  std::optional<size_t> first;
  size_t last = 0;
  for (size_t at = format->dataOffset; at + 1 < format->dataOffset + format->dataSize; at += 2) {
    if (std::abs(SampleAt(bytes, at)) <= kAudible) continue;
    if (!first) first = at - format->dataOffset;
    last = at - format->dataOffset;
  }
  if (!first) return std::nullopt;
  const double rate = format->sampleRate;
  return HeardSpan{*first / frameBytes / rate, last / frameBytes / rate,
                   format->dataSize / frameBytes / rate};
}

// Eight programs start at once, each holding an organ note (which sounds evenly
// until it is let go) for 1.5 s from the script's first line, while every one of
// them loads its sound font. Each file holds the note whole, and the note ends
// when the script lets it go, before the program ends. The file starts with the
// line's first message (the instrument), and the note follows as soon as the
// program sends it: on a machine busy with dozens of programs that can be some
// tens of milliseconds later, which the file keeps as it happened.
TEST(MidiRun, EightProgramsAtOnceEachRenderTheHeldNoteWhole) {
  if (!HasSoundFont()) GTEST_SKIP() << "needs a General MIDI sound font";
  constexpr int kPrograms = 8;
  constexpr double kHeld = 1.5;
  std::vector<std::unique_ptr<ScriptHarness>> harnesses;
  std::vector<std::unique_ptr<QProcess>> programs;
  for (int program = 0; program < kPrograms; ++program) {
    auto harness = std::make_unique<ScriptHarness>();
    harness->SetEnvironment("QT_QPA_PLATFORM", "offscreen");
    harness->SetEnvironment("QUAZOR_MIDI_RENDER", harness->Folder() + "note.wav");
    harness->WriteScript("t.QZ4",
                         {"^Test", "V81", Line("14", {"T16", "V56", "N60"}), Line("31", {"P1.5"}),
                          Line("14", {"N0"}), Line("31", {"P0.6"}), End()});
    programs.push_back(harness->StartOnDisplay({"t.QZ4"}));
    harnesses.push_back(std::move(harness));
  }
  for (int program = 0; program < kPrograms; ++program) {
    const ScriptRun run = harnesses[program]->Finish(*programs[program]);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::optional<HeardSpan> heard = HeardSpanOf(harnesses[program]->Folder() + "note.wav");
    ASSERT_TRUE(heard.has_value()) << "program " << program;
    EXPECT_LT(heard->first, 0.25) << "program " << program;
    EXPECT_GT(heard->last - heard->first, kHeld - 0.05) << "program " << program;
    EXPECT_LT(heard->last - heard->first, kHeld + 1.0) << "program " << program;
    EXPECT_GT(heard->length - heard->last, 0.2) << "program " << program;
  }
}

}  // namespace
}  // namespace qz::test
