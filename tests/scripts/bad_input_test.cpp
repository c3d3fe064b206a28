// Bad input from outside the script, through the real binary: a display that
// cannot be opened, damaged script files (stored lines, encrypted blocks, a
// binary part read as text, nothing to run, too many lines) and damaged
// stand-alone programs (trailer, resource block). Each ends in a clear German
// box (or one line on stderr for the display) and, where the script did not run
// as written, a non-zero exit; nothing aborts or hangs.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "program/program_entry.h"
#include "support/script_files.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInvalidScript = "Ung\xC3\xBCltige Skriptdatei!\r\nt.QZ4";

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Count32(uint32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
  return bytes;
}

std::string Trailer(uint32_t position) { return Count32(position) + "QZ4"; }

class BadInput : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(harness_.Folder() + name, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Runs t.QZ4 holding the bytes.
  ScriptRun RunBytes(const std::string& bytes) {
    Write("t.QZ4", bytes);
    return harness_.Run({"t.QZ4"});
  }
  static void ExpectRefused(const ScriptRun& run, const std::string& text) {
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
    EXPECT_EQ(run.dialogs[0].title, "Fehler");
    EXPECT_EQ(run.dialogs[0].text.substr(0, text.size()), text);
  }

  ScriptHarness harness_;
};

// A display server that takes connections and never answers (a stopped one):
// it listens on the abstract socket Xlib tries first for a local display, so no
// file is made. The display number is the first one free from 4000.
class SilentXServer {
 public:
  SilentXServer() : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    for (int number = 4000; number < 4100 && display_.empty(); ++number) {
      const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, name.data(), name.size());
      const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
          ::listen(socket_, 8) == 0) {
        display_ = ":" + std::to_string(number);
      }
    }
  }
  ~SilentXServer() { ::close(socket_); }
  SilentXServer(const SilentXServer&) = delete;
  SilentXServer& operator=(const SilentXServer&) = delete;
  const std::string& Display() const { return display_; }

 private:
  int socket_;
  std::string display_;
};

// Qt's platforms end the process when their display fails; the program says so
// in one line and runs without a display, also when the server named takes the
// connection and never answers, and when no display is named at all (the line
// says how to run without one on purpose). It tries the display only when the
// script first needs it: a script that shows nothing never hears of it.
TEST_F(BadInput, ADisplayThatCannotBeOpenedIsNamedOnceAndTheScriptRuns) {
  harness_.WriteScript("zeigt.QZ4",
                       {"^Test", "V81", Line("39", {" Anzeige", "W100", "H60"}), ExitCode("3")});
  harness_.WriteScript("rechnet.QZ4", {"^Test", "V81", ExitCode("3")});
  harness_.SetEnvironment("QT_QPA_PLATFORM", "");
  harness_.SetEnvironment("WAYLAND_DISPLAY", "");
  const SilentXServer silent;
  ASSERT_FALSE(silent.Display().empty());
  const std::string cannotOpen = "\"; running without a display\n";
  const struct {
    std::string display;
    std::string note;
  } cases[] = {
      {":999", "quazor: cannot open the display \":999" + cannotOpen},
      {silent.Display(), "quazor: cannot open the display \"" + silent.Display() + cannotOpen},
      {"",
       "quazor: no display (DISPLAY and WAYLAND_DISPLAY are unset): the script runs on and shows "
       "its windows nowhere; QT_QPA_PLATFORM=offscreen runs so without this line\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    harness_.SetEnvironment("DISPLAY", c.display);
    const ScriptRun shows = harness_.Run({"zeigt.QZ4"});
    EXPECT_EQ(shows.exitCode, 3) << shows.err;
    EXPECT_EQ(shows.err, c.note);
    const ScriptRun computes = harness_.Run({"rechnet.QZ4"});
    EXPECT_EQ(computes.exitCode, 3) << computes.err;
    EXPECT_EQ(computes.err, "");
  }
}

// A flags field that is no number would leave a loop start without its flags
// (looping for ever) or a line without its switches: the file is refused.
TEST_F(BadInput, AStoredLineWhoseFlagsAreNoNumberIsNotRun) {
  const auto loop = [](const std::string& flags) {
    return "^T\r\nV81\r\n33\t" + flags + "\t\tZi\tS1\tE2\r\n34\t0\t\r\n";
  };
  for (const std::string& flags : {std::string("abc"), std::string("1e3"), std::string("2147483648"),
                                  std::string("$&HFFFFFFFF"), std::string(1, '\0')}) {
    SCOPED_TRACE(flags);
    ExpectRefused(RunBytes(loop(flags)), std::string(kInvalidScript) + "\r\nZeile 1");
  }
  // Blanks around the number are none of the damage: the loop runs and ends.
  const ScriptRun run = RunBytes(loop(" 0") + ExitCode("[i]") + "\r\n");
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_TRUE(run.dialogs.empty());
}

// Each of these used to end with exit 1 and not a word, or run what it could.
TEST_F(BadInput, ADamagedScriptFileIsRefusedWithItsName) {
  Runtime runtime;  // the block is encrypted here
  ScopedRuntime use(runtime);
  const std::string head = CrLf({"^Test", "V81", "V3"});
  const std::string block = testing::EncryptedBlockBytes("pw", {ExitCode("3"), End()});
  std::mt19937 random(53);
  std::string noise;
  for (int index = 0; index < 300; ++index) noise += static_cast<char>(random());
  std::vector<std::string> tooMany = {"^Test", "V81"};
  tooMany.insert(tooMany.end(), 32502, ExitCode("3"));

  struct Case {
    const char* name;
    std::string bytes;
    std::string text;  // how the box text begins
  };
  const std::string invalid = kInvalidScript;
  const std::vector<Case> cases = {
      {"header lines only", CrLf({"^Test", "V81", ""}), invalid},
      {"garbage after a header", CrLf({"^Test", "V81"}) + noise, invalid},
      {"garbage after a header, old line form", CrLf({"^Test", "Abfall"}), invalid},
      {"the closing empty line missing before binary data",
       CrLf({"^Test", "V81", ExitCode("3")}) + std::string("\x01\x02\0\0PNG", 7) +
           std::string(200, '\xEE'),
       invalid + "\r\nZeile 2"},
      {"block cut after V3", head, invalid},
      {"block cut after the skip byte", head + block.substr(0, 1), invalid},
      {"block cut inside the count", head + block.substr(0, 2), invalid},
      {"block without a record", head + block.substr(0, 3), invalid},
      {"block of count 0", head + std::string("x\0\0", 3), invalid},
      {"block with a random record", head + "x" + std::string("\x2C\x01", 2) + noise, invalid},
      {"block cut inside the record", head + block.substr(0, block.size() / 2), invalid},
      {"block without its last byte", head + block.substr(0, block.size() - 1), invalid},
      {"more lines than the counter allows", CrLf(tooMany), invalid + "\r\nMehr als 32501 Zeilen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(RunBytes(c.bytes), c.text);
  }
  // The sound block runs; under another key it is damaged.
  EXPECT_EQ(RunBytes(head + block).exitCode, 3);
  harness_.SetEnvironment("QUAZOR_SCRIPT_KEY", "ein anderer Schluessel");
  ExpectRefused(RunBytes(head + block), invalid);
}

// Stand-alone programs: a copy of the run time named "prog" with the carrier
// "prog.SCR" beside it (the program's own file is not looked at then).
class BadProgram : public BadInput {
 protected:
  void SetUp() override {
    program_ = harness_.Folder() + "prog";
    fs::copy_file(QUAZOR_BINARY, program_);
  }
  // A carrier: a stand-in, the script's text part, the resource block, the trailer.
  std::string Carrier(const std::string& block, const std::string& script = {}) {
    const std::string text =
        script.empty() ? CrLf({"^Test", "V81", ":a.bin", ExitCode("3"), ""}) : script;
    return kStandIn + text + block + Trailer(kStandIn.size() + 1);
  }
  ScriptRun RunProgram(const std::string& carrier) {
    Write("prog.SCR", carrier);
    return harness_.Run({}, program_);
  }

  const std::string kStandIn = "PROGRAMM";
  std::string program_;
};

TEST_F(BadProgram, ATrailerThatDoesNotFitTheFileSaysTheProgramIsDamaged) {
  const std::string body = kStandIn + CrLf({"^Test", "V81", ExitCode("3"), ""});
  const auto size = static_cast<uint32_t>(body.size());
  struct Case {
    const char* name;
    uint32_t position;
  };
  const Case cases[] = {
      {"before the start", 0}, {"beyond the file", size + 5000}, {"at itself", size + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptRun run = RunProgram(body + Trailer(c.position));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
    EXPECT_EQ(run.dialogs[0].title, kEntryTitle);
    EXPECT_EQ(run.dialogs[0].text, "Die Programmdatei\r\n" + program_ +
                                       ".SCR\r\nist besch\xC3\xA4"
                                       "digt!");
  }
  EXPECT_EQ(RunProgram(body + Trailer(kStandIn.size() + 1)).exitCode, 3);
}

// A resource whose count does not fit the data is not installed from what
// happens to follow (the trailer); Abort ends the program before its script ran.
TEST_F(BadProgram, AResourceWhoseCountDoesNotFitIsNotInstalled) {
  const std::string data = "Ressource";
  const std::string sound = Count32(data.size()) + data;
  struct Case {
    const char* name;
    std::string block;
  };
  const Case cases[] = {
      {"count larger than the data", Count32(data.size() + 3) + data},
      {"cut inside the resource", sound.substr(0, sound.size() - 4)},
      {"count cut in half", sound.substr(0, 2)},
      {"count 0xFFFFFFFF", Count32(0xFFFFFFFFu) + data},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptRun run = RunProgram(Carrier(c.block));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
    EXPECT_EQ(run.dialogs[0].title, "Fehler");
    EXPECT_EQ(run.dialogs[0].text,
              "Die Ressourcedatei\r\na.bin\r\nkonnte nicht installiert werden\r\n"
              "Einlesen hinter Dateiende");
    EXPECT_EQ(run.dialogs[0].answer, "Abbrechen");
  }
  const ScriptRun run = RunProgram(Carrier(sound));
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_TRUE(run.dialogs.empty());
}

// The text part of a program without its closing empty line runs into the
// resource block: damaged, not run.
TEST_F(BadProgram, AProgramWithoutTheEmptyLineAfterItsScriptIsNotRun) {
  const ScriptRun run =
      RunProgram(Carrier(Count32(3) + "abc", CrLf({"^Test", "V81", ":a.bin", ExitCode("3")})));
  EXPECT_EQ(run.exitCode, 1) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text.rfind("Ung\xC3\xBCltige Skriptdatei!\r\n", 0), 0u);
}

}  // namespace
}  // namespace qz::test
