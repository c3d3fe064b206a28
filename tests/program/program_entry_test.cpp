// The program entry's pieces that scripts cannot reach directly: the raw command
// line rebuilt from argv, the option scan, the script name rules and the trailer
// of a stand-alone program (its bad forms included).
#include "program/program_entry.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/run/lifecycle.h"
#include "platform/app_version.h"
#include "program/command_line.h"
#include "support/run_fixture.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

TEST(RawCommandLine, JoinsTheArgumentsAndQuotesThoseWithBlanks) {
  struct Case {
    std::vector<const char*> argv;
    std::string line;
  };
  const Case cases[] = {
      {{"quazor"}, ""},
      {{"quazor", "a.qz4", "x", "y"}, "a.qz4 x y"},
      {{"quazor", "mein skript.qz4", "", "b"}, "\"mein skript.qz4\" \"\" b"},
      {{"quazor",
        "Gr\xC3\xB6\xC3\x9F"
        "e"},
       "Gr\xF6\xDF"
       "e"},  // UTF-8 in, Windows-1252 out
      {{"quazor",
        "a\xFF"
        "b",
        "\xE4"},
       "a?b ?"},                                               // not UTF-8
      {{"quazor", "\xE2\x82\xAC", "\xE4\xB8\xAD"}, "\x80 ?"},  // the euro sign; no place for 中
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(RawCommandLineFrom(static_cast<int>(c.argv.size()), c.argv.data()), c.line);
  }
}

TEST(StartOptions, TakesTheOptionsOutUpToTheFirstOneThatIsNotTheEntrys) {
  struct Case {
    std::string line;
    std::string rest;
    std::string label;
    int32_t startPos;
    bool menu;
  };
  const Case cases[] = {
      {"test.qz4 a b", "test.qz4 a b", "", 1, false},
      {"/Gstart test.qz4 a b", " test.qz4 a b", "start", 1, false},
      {"/o500 test", " test", "", 500, false},
      {"/m test", " test", "", 1, true},
      {"/X test", "/X test", "", 1, false},
      {"AUTORUN.QZ4 /E", "AUTORUN.QZ4 /E", "", 1, false},
      {"/Ga /Gb x", "  x", "b", 1, false},     // the last G wins
      {"/Ga/Gb x", "/Ga/Gb x", "", 1, false},  // a further slash: a path, no options
      {"/var/tmp/t.qz4 /Gx", "/var/tmp/t.qz4 ", "x", 1, false},
      {"\"/opt/mein skript/t.qz4\" a", "\"/opt/mein skript/t.qz4\" a", "", 1, false},
      {"t.qz4 /O/M", "t.qz4 /O/M", "", 1, false},
      {"x /Gziel /E /Gnie", "x  /E /Gnie", "ziel", 1, false},
      {"/Mwert /O7 s", "  s", "", 7, true},
      {"/Oabc s", " s", "", 0, false},          // no number: the start of the file
      {"/O99999999999 s", " s", "", 1, false},  // beyond 32 bits: the default
      {"/O-5 s", " s", "", -5, false},
      {"s /", "s /", "", 1, false},  // a slash without a letter
      {"/Gstart", "", "start", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const StartOptions options = ScanStartOptions(c.line);
    EXPECT_EQ(options.rest, c.rest);
    EXPECT_EQ(options.startLabel, c.label);
    EXPECT_EQ(options.startPos, c.startPos);
    EXPECT_EQ(options.menuIdBase, c.menu);
    EXPECT_FALSE(options.showVersion);
  }
}

TEST(StartOptions, VersionStopsTheScanWhereverItComesBeforeAnUnknownOption) {
  EXPECT_TRUE(ScanStartOptions("/v").showVersion);
  EXPECT_TRUE(ScanStartOptions("test.qz4 /Gx /V /X").showVersion);
  EXPECT_FALSE(ScanStartOptions("test.qz4 /X /V").showVersion);
}

TEST(ScriptCall, SplitsTheNameFromTheScriptsCommandLine) {
  struct Case {
    std::string line;
    std::string name;
    std::string cmdLine;
  };
  const Case cases[] = {
      {" test.qz4 a b", "test.qz4", "a b"},
      {"test.qz4", "test.qz4", ""},
      {"\"mein skript.qz4\" a b ", "mein skript.qz4", "a b"},
      {"\"mein skript.qz4\"", "mein skript.qz4", ""},
      {"a.qz4 \"x y\"", "a.qz4", "x y"},
      {"a.qz4  \"x y\"", "a.qz4", "\"x y\""},                  // the blank comes before the quotes
      {"\"mein skript.qz4 a b", "\"mein skript.qz4 a b", ""},  // an unclosed quote
      {"a\"b c\"d e", "a\"b c\"d", "e"},
      {"  ", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptCall call = SplitScriptCall(c.line);
    EXPECT_EQ(call.name, c.name);
    EXPECT_EQ(call.cmdLine, c.cmdLine);
  }
}

TEST(ScriptCall, NameRules) {
  EXPECT_TRUE(IsQz3Script("alt.QZ3"));
  EXPECT_TRUE(IsQz3Script("alt.qz3"));
  EXPECT_FALSE(IsQz3Script("alt.qz4"));
  const std::pair<std::string, std::string> names[] = {
      {"test", "test.QZ4"},
      {"test.qz4", "test.qz4"},
      {"Prog.exe", "Prog.exe"},
      {"Prog.EXE", "Prog.EXE"},
      {"", ""},
      {"/X", "/X.QZ4"},
      {"a.txt", "a.txt.QZ4"},
  };
  for (const auto& [name, withExtension] : names)
    EXPECT_EQ(WithScriptExtension(name), withExtension);
}

TEST(AppVersion, IsTheProjectVersionWithBuildNumberOne) { EXPECT_EQ(GetAppVersionR(), "4.0.5.1"); }

std::string LittleEndian32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

std::string Trailer(uint32_t position, std::string marker = "QZ4") {
  return LittleEndian32(position) + marker;
}

// A signed program file: the trailer, padding NULs, then the signature at an
// offset the file keeps at byte 328 or 352.
std::string SignedFile(size_t padding, size_t place) {
  std::string bytes(400, 'x');
  bytes += "^Titel\r\n";
  bytes += Trailer(401);
  bytes += std::string(padding, '\0');
  const uint32_t signature = static_cast<uint32_t>(bytes.size());
  bytes += "SIGNATUR";
  bytes.replace(place, 4, LittleEndian32(signature));
  return bytes;
}

TEST(Trailer, FindsTheStartPositionOfAnAppendedScript) {
  struct Case {
    std::string name;
    std::string bytes;
    std::optional<int32_t> position;
  };
  const std::string program(100, 'p');
  const Case cases[] = {
      {"plain", program + "^T\r\n" + Trailer(101), 101},
      {"marker in lower case", program + "^T\r\n" + Trailer(101, "qz4"), 101},
      {"position 1", program + Trailer(1), 1},
      {"no marker", program + Trailer(101, "QZ5"), std::nullopt},
      {"empty file", "", std::nullopt},
      {"shorter than a trailer", "QZ4", std::nullopt},
      {"only a trailer", Trailer(1), std::nullopt},
      {"position 0", program + Trailer(0), std::nullopt},
      {"position in the trailer", program + Trailer(101), std::nullopt},
      {"position past the end", program + Trailer(5000), std::nullopt},
      {"position over 2^31", program + Trailer(0x80000001u), std::nullopt},
      {"signed, no padding, place 328", SignedFile(0, 328), 401},
      {"signed, 10 NULs, place 328", SignedFile(10, 328), 401},
      {"signed, 7 NULs, place 352", SignedFile(7, 352), 401},
      {"signed, 11 NULs", SignedFile(11, 328), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    EXPECT_EQ(ReadTrailer(tree.Write("prog", c.bytes)), c.position);
  }
}

TEST(Trailer, BadSignatureOffsetsFindNothing) {
  for (uint32_t offset : {0u, 5u, 13u, 100000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(offset);
    std::string bytes(400, '\0');
    bytes.replace(328, 4, LittleEndian32(offset));
    bytes.replace(352, 4, LittleEndian32(offset));
    TempTree tree;
    EXPECT_EQ(ReadTrailer(tree.Write("prog", bytes)), std::nullopt);
  }
}

TEST(Trailer, AMissingFileHasNone) {
  TempTree tree;
  EXPECT_EQ(ReadTrailer(tree.Path("fehlt")), std::nullopt);
}

class LiveOnEventsTest : public RunFixture {
 protected:
  ~LiveOnEventsTest() override { QGuiApplication::setQuitOnLastWindowClosed(true); }
  // The exit code LiveOnEvents ended the program with.
  int Live() {
    try {
      LiveOnEvents();
    } catch (const ProgramEnded& end) {
      return end.exitCode;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }
};

TEST_F(LiveOnEventsTest, EndsAtOnceWhenNothingCanResumeTheScript) {
  Lifecycle().resumeSources.push_back([] { return false; });
  QTimer never;
  bool fired = false;
  QObject::connect(&never, &QTimer::timeout, [&fired] { fired = true; });
  never.start(0);
  EXPECT_EQ(Live(), 0);
  EXPECT_FALSE(fired);
}

TEST_F(LiveOnEventsTest, RunsQtsEventLoopWhileSomethingCanResumeTheScript) {
  Lifecycle().resumeSources.push_back([] { return false; });
  Lifecycle().resumeSources.push_back([] { return true; });
  QTimer event;
  event.setSingleShot(true);
  bool fired = false;
  QObject::connect(&event, &QTimer::timeout, [&fired] {
    fired = true;
    QCoreApplication::quit();
  });
  event.start(10);
  EXPECT_EQ(Live(), 0);
  EXPECT_TRUE(fired);
}

TEST_F(LiveOnEventsTest, EndsWhenTheLastSourceGoesWhileTheLoopRuns) {
  bool canResume = true;
  Lifecycle().resumeSources.push_back([&canResume] { return canResume; });
  QTimer lastEvent;
  lastEvent.setSingleShot(true);
  QObject::connect(&lastEvent, &QTimer::timeout, [&canResume] { canResume = false; });
  lastEvent.start(10);
  EXPECT_EQ(Live(), 0);
  EXPECT_FALSE(canResume);
}

// A dialog's own loop inside the program's (a box shown by a timer's condition)
// is never ended from outside, even while nothing else could run a label.
TEST_F(LiveOnEventsTest, ADialogsLoopInsideIsLeftToTheDialog) {
  bool canResume = true;
  Lifecycle().resumeSources.push_back([&canResume] { return canResume; });
  bool dialogAnswered = false;
  QTimer dialog;
  dialog.setSingleShot(true);
  QObject::connect(&dialog, &QTimer::timeout, [&canResume, &dialogAnswered] {
    canResume = false;
    QEventLoop loop;
    QTimer::singleShot(30, &loop, [&loop, &dialogAnswered] {
      dialogAnswered = true;
      loop.quit();
    });
    loop.exec();
  });
  dialog.start(0);
  EXPECT_EQ(Live(), 0);
  EXPECT_TRUE(dialogAnswered);
}

}  // namespace
}  // namespace qz::test
