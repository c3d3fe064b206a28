// The script file reader on files written here: header lines and keys, both line
// forms, line ends, scrambled lines, the strong-encryption block, the macro
// section, the version gate, the line count, the boxes, the hand-over to the
// readers of the binary part, and bad input.
#include "reader/script_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLocale>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/run/program_end.h"
#include "model/codecs/scrambler.h"
#include "model/script/script_state.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "support/script_files.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

using testing::CrLfLines;
using testing::EncryptedBlockBytes;
using testing::LittleEndian16;
using testing::LogLine;

constexpr char kDegree = '\xB0';

std::string Version(const std::string& number) { return kDegree + number; }

std::string Scrambled(std::string line, bool rotate, std::string_view key) {
  ScrambleLine(line, true, rotate, key, false);
  return line;
}

// The current folder for the lifetime of the object.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::string& folder) : saved_(CurrentFolder()) {
    SetCurrentFolder(folder);
  }
  ~ScopedCurrentFolder() { SetCurrentFolder(saved_); }

 private:
  std::string saved_;
};

class ScriptReaderTest : public ::testing::Test {
 protected:
  // Writes the file into the tree and loads it into ctx_.
  int16_t Load(const std::string& bytes, int32_t startPos = 0, int16_t loadMode = 0,
               const char* name = "skript.qz4", int16_t keepMark = 0) {
    fileName_ = tree_.Write(name, bytes);
    startPos_ = startPos;
    return LoadScript(fileName_, ctx_, startPos_, loadMode, keepMark);
  }

  static std::vector<std::string> Paras(const clScriptContext& context) {
    std::vector<std::string> paras;
    for (int32_t index = 1; index <= context.LineCount(); ++index) {
      paras.push_back(context.Cmd(index)->Para);
    }
    return paras;
  }

  static std::vector<int32_t> Commands(const clScriptContext& context) {
    std::vector<int32_t> commands;
    for (int32_t index = 1; index <= context.LineCount(); ++index) {
      commands.push_back(context.Cmd(index)->Command);
    }
    return commands;
  }

  static LogLine Box(const std::string& title, const std::string& text, const char* icon) {
    return {"MsgBox", title, text, "OK", "OK", icon, "1"};
  }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  test::TempTree tree_;
  testing::DialogLog log_{tree_};
  clScriptContext ctx_;
  std::string fileName_;
  int32_t startPos_ = 0;
};

TEST_F(ScriptReaderTest, HeaderLinesSetTheFieldsOfAFreshLoad) {
  const int16_t count = Load(CrLfLines({
      "#  geheim ",  "^ Mein Titel ", "$ /a b",       "$/zweite",    "=prog.exe ",
      "I icon.ico ", Version("1.5"),  ":a.bmp",       ": b.wav",     "VC (c) Firma ",
      "VFFirma",     "VNProdukt",     "VIIntern",     "VKKommentar", "VDBeschreibung",
      "VTMarke",     "VV1.2.3",       "VP4.0",        "VOaus.exe",   "VMnachher",
      "VSordner",    "V#12",          "VX-3",         "V1 7",        "V6 400",
      "V7 2",        "V9 1",          "VZ unbekannt", "22\tabc",
  }));

  EXPECT_EQ(count, 1);
  EXPECT_TRUE(log_.Boxes().empty());
  EXPECT_EQ(fileName_, tree_.Path("skript.qz4"));
  EXPECT_EQ(ctx_.FN, fileName_);
  EXPECT_EQ(ctx_.Password, "geheim");
  EXPECT_EQ(ctx_.Titel, "Mein Titel");
  EXPECT_EQ(ctx_.CmdLine, " /a b");
  EXPECT_EQ(ctx_.EXEFN, "prog.exe ");
  EXPECT_EQ(ctx_.IconFN, "icon.ico");
  EXPECT_EQ(ctx_.RessourceFiles, (std::vector<std::string>{"a.bmp", " b.wav"}));
  EXPECT_EQ(ctx_.Copyright, "(c) Firma");
  EXPECT_EQ(ctx_.Firma, "Firma");
  EXPECT_EQ(ctx_.ProdName, "Produkt");
  EXPECT_EQ(ctx_.InternalName, "Intern");
  EXPECT_EQ(ctx_.Comment, "Kommentar");
  EXPECT_EQ(ctx_.Description, "Beschreibung");
  EXPECT_EQ(ctx_.Trademark, "Marke");
  EXPECT_EQ(ctx_.Version, "1.2.3");
  EXPECT_EQ(ctx_.PVersion, "4.0");
  EXPECT_EQ(ctx_.OFilename, "aus.exe");
  EXPECT_EQ(ctx_.PostCompileCmd, "nachher");
  EXPECT_EQ(ctx_.SearchFolders, "ordner");
  EXPECT_EQ(ctx_.CompileCount, 12);
  EXPECT_EQ(ctx_.Flags, -3);
  EXPECT_EQ(ctx_.InitialLine, 7);
  EXPECT_EQ(ctx_.CompiledWith, 400);
  EXPECT_EQ(ctx_.CompileMode, 2);
  EXPECT_TRUE(ctx_.VarPrefix);
  EXPECT_EQ(ctx_.Format, 0);
  EXPECT_FALSE(ctx_.StrongEncryption);
  EXPECT_EQ(Commands(ctx_), (std::vector<int32_t>{22}));
  EXPECT_EQ(Paras(ctx_), (std::vector<std::string>{"abc"}));
}

TEST_F(ScriptReaderTest, HeaderKeyNumbersRoundAndKeepFieldsTheyDoNotFit) {
  struct Case {
    const char* line;
    std::function<int64_t(const clScriptContext&)> field;
    int64_t expected;
  };
  const auto measurement = [](const clScriptContext& c) { return c.DefaultMeasurement; };
  const auto initialLine = [](const clScriptContext& c) { return c.InitialLine; };
  const Case cases[] = {
      {"V4 0", measurement, 6},
      {"V4 9", measurement, 6},
      {"V4 3", measurement, 3},
      {"V4 2.5", measurement, 2},
      {"V4 3.5", measurement, 4},
      {"V4 abc", measurement, 6},
      {"V1 -2", initialLine, -2},
      {"V1 40000", initialLine, -1},
      {"V# 1e3", [](const clScriptContext& c) { return c.CompileCount; }, 1000},
      {"VX 12abc", [](const clScriptContext& c) { return c.Flags; }, 12},
      {"V# 99999999999", [](const clScriptContext& c) { return c.CompileCount; }, 0},
      {"V7 -1.5", [](const clScriptContext& c) { return c.CompileMode; }, -2},
      {"V9 0.4", [](const clScriptContext& c) { return c.VarPrefix; }, 0},
      {"V9 -1", [](const clScriptContext& c) { return c.VarPrefix; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(Load(CrLfLines({"^", c.line, "22\tx"})), 1);
    EXPECT_EQ(c.field(ctx_), c.expected);
  }
}

TEST_F(ScriptReaderTest, KeyEightSwitchesTheLineFormForTheLinesAfterIt) {
  const std::string stored = "22\t2\tpara\tXwert\t Haupt";
  Load(CrLfLines({"^", "V8 1", stored, "V8 0", "23\talt\t4"}));

  ASSERT_EQ(ctx_.LineCount(), 2);
  const clScriptLine& first = *ctx_.Cmd(1);
  EXPECT_EQ(first.Serialized(), stored);
  EXPECT_EQ(first.GetOption("X"), "wert");
  EXPECT_EQ(first.MainPara(), "Haupt");
  EXPECT_EQ(ctx_.Cmd(2)->Command, 23);
  EXPECT_EQ(ctx_.Cmd(2)->Para, "alt");
  EXPECT_EQ(ctx_.Cmd(2)->Flags, 4);
}

TEST_F(ScriptReaderTest, AnIncludeAppendsAndAppliesOnlyWhatAnIncludeMay) {
  struct Case {
    int16_t loadMode;
    const char* copyright;
  };
  for (const Case c : {Case{0, ""}, Case{-1, "Kopie"}}) {
    SCOPED_TRACE(c.loadMode);
    ctx_.Reset();
    ctx_.Titel = "Alt";
    ctx_.FN = "alt.qz4";
    ctx_.AddLine().Command = 5;
    const int16_t count = Load(CrLfLines({"^Neu", "$cmd", "=x.exe", "Iicon", "VCKopie", "#pw",
                                          Version("2"), ":res", "22\t0\tpara", "23\t1\t"}),
                               -1, c.loadMode, "teil.qz4");

    EXPECT_EQ(count, 1 + 1 + 2);  // counted on from the line after the context's last
    EXPECT_EQ(Commands(ctx_), (std::vector<int32_t>{5, 22, 23}));
    EXPECT_EQ(ctx_.Cmd(2)->Para, "para");
    EXPECT_EQ(ctx_.Cmd(3)->Flags, 1);
    EXPECT_EQ(ctx_.Format, 1);
    EXPECT_EQ(ctx_.Titel, "Alt");
    EXPECT_EQ(ctx_.FN, "alt.qz4");
    EXPECT_EQ(ctx_.CmdLine, "");
    EXPECT_EQ(ctx_.EXEFN, "");
    EXPECT_EQ(ctx_.IconFN, "");
    EXPECT_EQ(ctx_.Copyright, c.copyright);
    EXPECT_EQ(ctx_.Password, "pw");
    EXPECT_EQ(ctx_.RessourceFiles, (std::vector<std::string>{"res"}));
  }
}

TEST(ParseScriptLine, ReadsTheOldLineForm) {
  struct Case {
    const char* text;
    float version;
    int32_t command;
    const char* para;
    int32_t flags;
  };
  const Case cases[] = {
      {"-- +5\tabc\t3", 2, 5, "abc", 3},
      {"-- +5\tabc", 2, 5, "abc", 9},
      {"-- 4\tx", 2, 4, "x", 1},
      {"+8\tx", 2, 8, "x", 8},
      {"7", 2, 7, "", 0},
      {"12\ta\tb\t", 2, 12, "a\tb", 0},
      {"5\ta\t2.5", 2, 5, "a", 2},
      {"x\ty", 2, 0, "y", 0},
      {"99999999999\ty", 2, 0, "y", 0},
      {"3\ta~b", 0, 3,
       "a\xB6"
       "b",
       0},
      {"3\ta~b", 0.5f, 3, "a~b", 0},
      {"36\tx", 1.0f, 36, "xR", 0},
      {"36\tx", 1.1f, 36, "x", 0},
      {"36\ta~", 0, 36, "a\xB6R", 0},
      {"36\tx", 2, 36, "x", 0},
  };
  Runtime rt;
  ScopedRuntime use(rt);
  clScriptContext context;
  context.Format = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const clScriptLine& line = ParseScriptLine(context, c.text, c.version);
    EXPECT_EQ(&line, context.Cmd(context.LineCount()));
    EXPECT_EQ(line.Command, c.command);
    EXPECT_EQ(line.Para, c.para);
    EXPECT_EQ(line.Flags, c.flags);
  }
}

TEST(ParseScriptLine, AStoredLineThatDoesNotReadRaisesButStaysAppended) {
  Runtime rt;
  ScopedRuntime use(rt);
  clScriptContext context;
  EXPECT_THROW(ParseScriptLine(context, "abc\t0\tx", 2), ScriptFault);
  EXPECT_EQ(context.LineCount(), 1);
}

// A damaged stored line would run as another command or with other flags (a
// loop start without its flags loops for ever): the file is refused, naming the
// script line.
TEST_F(ScriptReaderTest, AStoredLineThatDoesNotReadRefusesTheFile) {
  const std::string nul(1, '\0');
  const std::vector<std::string> damaged = {
      "abc\t0\tx",         "33\tabc\t", "33\t1e3\t", "33\t2147483648\t",   "33\t$&HFFFFFFFF\t",
      "33\t" + nul + "\t", "33\t0 1\t", "33",        "Abfall ohne Felder",
  };
  for (const std::string& line : damaged) {
    SCOPED_TRACE(line);
    log_.Answer("");
    EXPECT_EQ(Load(CrLfLines({"^", "V81", "22\t0\tgut", line, "22\t0\ty", ""})), 0);
    EXPECT_EQ(log_.Boxes(),
              (std::vector<LogLine>{
                  Box("Fehler", "Ung\u00fcltige Skriptdatei!\\r\\n" + fileName_ + "\\r\\nZeile 2",
                      "warning")}));
  }
  // Blanks around a number are no damage.
  log_.Answer("");
  EXPECT_EQ(Load(CrLfLines({"^", "V81", "33\t 0\t\tZi\tS1\tE2", "34\t0\t", ""})), 2);
  EXPECT_EQ(ctx_.Cmd(1)->Flags, 0);
  EXPECT_TRUE(log_.Boxes().empty());
}

// The binary part read as text, when the empty line that ends the text part is
// missing, is no script line either.
TEST_F(ScriptReaderTest, ABinaryPartReadAsTextRefusesTheFile) {
  const std::string trailer = LittleEndian16(3) + std::string(2, '\0') + "QZ4";
  EXPECT_EQ(Load("MZ" + CrLfLines({"^", "V81", "22\t0\ta"}) + trailer, 3), 0);
  ASSERT_EQ(log_.Boxes().size(), 1u);
  EXPECT_EQ(log_.Boxes()[0][2], "Ung\u00fcltige Skriptdatei!\\r\\n" + fileName_ + "\\r\\nZeile 2");
}

TEST_F(ScriptReaderTest, LinesEndAtCrOrCrLfAndKeepEveryOtherByte) {
  const char raw[] = "^\r22\ta\nb\r\n23\tc\0d\xFF\x80\r24\td";
  EXPECT_EQ(Load(std::string(raw, sizeof raw - 1)), 3);
  EXPECT_EQ(Paras(ctx_), (std::vector<std::string>{"a\nb", std::string("c\0d\xFF\x80", 5), "d"}));
}

TEST_F(ScriptReaderTest, CountsEveryLineTheFileHolds) {
  struct Case {
    const char* name;
    std::string bytes;
    int16_t count;
    int32_t lines;
  };
  const Case cases[] = {
      {"one line, no line end", "^\r\n22\ta", 1, 1},
      {"one line", CrLfLines({"^", "22\ta"}), 1, 1},
      {"three lines", CrLfLines({"^", "22\ta", "23\tb", "24\tc"}), 3, 3},
      {"ended by an empty line", CrLfLines({"^", "22\ta", "23\tb", "", "24\tc"}), 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(c.bytes), c.count);
    EXPECT_EQ(ctx_.LineCount(), c.lines);
  }
  EXPECT_TRUE(log_.Boxes().empty());
}

// A script with nothing to run would end at once as if it had run: it is refused.
TEST_F(ScriptReaderTest, AFileWithNothingToRunIsRefused) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"header lines only", CrLfLines({"^", Version("9"), "VCx"})},
      {"header lines only, stored form", CrLfLines({"^Test", "V81", ""})},
      {"last line command 0", CrLfLines({"^", "22\ta", "0\tb"})},
      {"garbage after the header, old form", CrLfLines({"^", "Abfall"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Answer("");
    EXPECT_EQ(Load(c.bytes), 0);
    EXPECT_EQ(log_.Boxes(),
              (std::vector<LogLine>{
                  Box("Fehler", "Ung\u00fcltige Skriptdatei!\\r\\n" + fileName_, "warning")}));
  }
}

TEST_F(ScriptReaderTest, AFileOverTheLineLimitIsRefusedNamingTheLimit) {
  std::vector<std::string> lines = {"^"};
  for (int32_t index = 0; index <= kLineCounterLimit; ++index) lines.push_back("22\tx");
  // As many lines as the counter allows, ended by an empty line or the file's end.
  EXPECT_EQ(Load(CrLfLines(lines)), kLineCounterLimit + 1);
  EXPECT_EQ(ctx_.LineCount(), kLineCounterLimit + 1);
  lines.push_back("");
  EXPECT_EQ(Load(CrLfLines(lines)), kLineCounterLimit + 1);
  EXPECT_TRUE(log_.Boxes().empty());

  lines.back() = "23\tzu viel";
  EXPECT_EQ(Load(CrLfLines(lines)), 0);
  EXPECT_EQ(
      log_.Boxes(),
      (std::vector<LogLine>{Box(
          "Fehler", "Ung\u00fcltige Skriptdatei!\\r\\n" + fileName_ + "\\r\\nMehr als 32501 Zeilen",
          "warning")}));
}

TEST_F(ScriptReaderTest, AScriptLineBeforeTheValidityMarkRefusesTheFile) {
  ScopedCurrentFolder inTree(tree_.Path());
  tree_.Write("skript.qz4", CrLfLines({"VCx", "22\ta", "^", "23\tb"}));
  std::string name = "skript.qz4";
  int32_t start = 0;

  EXPECT_EQ(LoadScript(name, ctx_, start, 0, 0), 0);
  EXPECT_EQ(name, tree_.Path("skript.qz4"));
  EXPECT_EQ(Paras(ctx_), (std::vector<std::string>{"a"}));
  EXPECT_EQ(log_.Boxes(),
            (std::vector<LogLine>{
                Box("Fehler", "Ung\u00fcltige Skriptdatei!\\r\\nskript.qz4", "warning")}));
}

// The running script's own files stay open when an include is refused.
TEST_F(ScriptReaderTest, ARefusedIncludeClosesOnlyItsOwnFile) {
  const std::string other = tree_.Write("daten.txt", "Daten");
  const int fd = open(other.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);

  EXPECT_EQ(Load(CrLfLines({"22\t0\ta"}), -1, -1), 0);

  char byte = 0;
  EXPECT_EQ(pread(fd, &byte, 1, 0), 1);
  EXPECT_EQ(byte, 'D');
  close(fd);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ignored;
    EXPECT_NE(std::filesystem::read_symlink(entry.path(), ignored).string(), fileName_);
  }
  ASSERT_EQ(log_.Boxes().size(), 1u);
  EXPECT_EQ(log_.Boxes()[0][1], "Fehler");
}

TEST_F(ScriptReaderTest, AMissingFileShowsTheNameAsGiven) {
  ScopedCurrentFolder inTree(tree_.Path());
  std::string empty;
  int32_t start = 0;
  EXPECT_EQ(LoadScript(empty, ctx_, start, 0, 0), 0);
  EXPECT_TRUE(log_.Boxes().empty());

  std::string name = "fehlt.qz4";
  EXPECT_EQ(LoadScript(name, ctx_, start, 0, 0), 0);
  EXPECT_EQ(log_.Boxes(),
            (std::vector<LogLine>{
                Box("Ladefehler", "Skript\\r\\nfehlt.qz4\\r\\nnicht gefunden!", "warning")}));
}

TEST_F(ScriptReaderTest, AFolderCannotBeOpenedAsAScript) {
  fileName_ = tree_.MakeDir("ordner.qz4");
  startPos_ = 0;
  EXPECT_EQ(LoadScript(fileName_, ctx_, startPos_, 0, 0), 0);
  EXPECT_EQ(
      log_.Boxes(),
      (std::vector<LogLine>{
          Box("Fehler beim Laden!", AnsiToUtf8(ErrorDescription(err::kPathFileAccess)), "error")}));
}

// The process end of the test throws this instead, so the test goes on.
struct ReaderProgramEnded {};

class VersionGateTest : public ScriptReaderTest {
 protected:
  void SetUp() override {
    ProgramEnd().endProcess = [](int) { throw ReaderProgramEnded{}; };
  }
};

TEST_F(VersionGateTest, RefusesFilesFromVersionThreeOnAndEndsTheProgram) {
  struct Case {
    const char* version;
    bool encrypted;
    bool refused;
    const char* shown;
  };
  const Case cases[] = {
      {"2.9", false, false, ""},    {"3", false, true, "3"},        {"3", true, false, ""},
      {"3.01", true, true, "3.01"}, {"3.0000001", true, false, ""}, {"-5", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    log_.Answer("");
    const std::string head = CrLfLines({"^T", Version(c.version)});
    const std::string bytes =
        c.encrypted ? head + CrLfLines({"V3"}) + EncryptedBlockBytes("pw", {"22\ta", "23\tb"})
                    : head + CrLfLines({"22\ta", "23\tb"});
    if (!c.refused) {
      EXPECT_EQ(Load(bytes), 2);
      EXPECT_TRUE(log_.Boxes().empty());
      continue;
    }
    EXPECT_THROW(Load(bytes), ReaderProgramEnded);
    EXPECT_EQ(ctx_.LineCount(), 0);  // refused before its first script line
    EXPECT_EQ(log_.Boxes(), (std::vector<LogLine>{Box("Ung\u00fcltige Dateiversion (zu hoch: " +
                                                          std::string(c.shown) + ")",
                                                      "Skript wird nicht geladen!", "error")}));
  }
}

TEST_F(VersionGateTest, ShowsTheVersionWithTheLocalesDecimalSeparator) {
  const QLocale saved;
  SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_THROW(Load(CrLfLines({"^", Version("3,5"), "22\ta"})), ReaderProgramEnded);
  SetDefaultLocale(saved);
  ASSERT_EQ(log_.Boxes().size(), 1u);
  EXPECT_EQ(log_.Boxes()[0][1], "Ung\u00fcltige Dateiversion (zu hoch: 3,5)");
}

TEST_F(ScriptReaderTest, UnscramblesLinesWithThePasswordFromVersionsAbove1_2) {
  struct Case {
    const char* version;
    const char* key;  // the key the lines were scrambled with
    bool rotate;
  };
  const Case cases[] = {
      {"1.2", "", false},
      {"1.3", "Geheim", false},
      {"1.3", "Geheim", true},
      {"1.0", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.key);
    EXPECT_EQ(
        Load(CrLfLines({"^", Version(c.version), "#Geheim", Scrambled("VCKopie", c.rotate, c.key),
                        Scrambled("22\tZeile mit Text", c.rotate, c.key)})),
        1);
    EXPECT_EQ(ctx_.Copyright, "Kopie");
    EXPECT_EQ(Paras(ctx_), (std::vector<std::string>{"Zeile mit Text"}));
  }
}

TEST_F(ScriptReaderTest, TheVersionLineIsNeverUnscrambled) {
  // Unscrambled, "\xB0" would read as a marker and the version would be lost.
  Load(CrLfLines({"^", Version("1.5"), "36\ta~b"}));
  EXPECT_EQ(Paras(ctx_), (std::vector<std::string>{"a~b"}));
}

TEST_F(ScriptReaderTest, ReadsTheLinesOfAStrongEncryptionBlock) {
  const int16_t count =
      Load(CrLfLines({"^Titel", Version("2"), "V3"}) +
           EncryptedBlockBytes("Passwort", {"VCKopie", "22\teins", Scrambled("22\tzwei", false, ""),
                                            "23\tdrei", "", "24\tvier"}));
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(ctx_.StrongEncryption);
  EXPECT_EQ(ctx_.Password, "Passwort");
  EXPECT_EQ(ctx_.Copyright, "Kopie");
  // Lines of the block are taken as they stand, never unscrambled.
  EXPECT_EQ(Commands(ctx_), (std::vector<int32_t>{22, 0, 23}));
  EXPECT_EQ(ctx_.Cmd(1)->Para, "eins");
  EXPECT_EQ(ctx_.Cmd(3)->Para, "drei");
  EXPECT_EQ(ScriptReader().gDecryptedLines.size(), 7u);
  EXPECT_TRUE(log_.Boxes().empty());
}

TEST_F(ScriptReaderTest, MacroLinesGoToTheMacroContextWhichTheFirstSectionResets) {
  MacroScript().AddLine().Command = 5;
  const int16_t count = Load(CrLfLines(
      {"^", "22\ta", "19\t0\t\t ~MAKRO:Start", "22\t0\tm1", "19\t0\t\t ~MAKRO:Zwei", "23\t0\tm2"}));

  EXPECT_EQ(count, 5);
  EXPECT_EQ(Paras(ctx_), (std::vector<std::string>{"a"}));
  clScriptContext& macro = MacroScript();
  EXPECT_EQ(Commands(macro), (std::vector<int32_t>{19, 22, 19, 23}));
  EXPECT_EQ(macro.Cmd(2)->Para, "m1");
  EXPECT_EQ(macro.GetLabelIndex("~MAKRO:Zwei", true), 3);
  EXPECT_EQ(macro.LabelCache().size(), 2u);
}

struct BinaryReads {
  std::optional<int64_t> extractAt;
  std::vector<std::string> files;
  int16_t keepMark = 0;
  std::optional<int64_t> catalogAt;
  bool append = false;
};

class BinaryPartTest : public ScriptReaderTest {
 protected:
  void SetUp() override {
    ScriptReaderHooks& hooks = ScriptReader().hooks;
    hooks.ExtractResourceFiles = [this](const std::string& fileName,
                                        std::vector<std::string>& files, ScriptFile& file,
                                        int16_t keepMark) {
      EXPECT_EQ(fileName, fileName_);
      reads_.extractAt = file.Position();
      reads_.files = files;
      reads_.keepMark = keepMark;
      if (closeOnExtract_) file.Close();
    };
    hooks.LoadPictureCatalog = [this](clScriptContext& context, const std::string&, bool append,
                                      ScriptFile& file) {
      EXPECT_EQ(&context, &ctx_);
      reads_.catalogAt = file.Position();
      reads_.append = append;
      return true;
    };
  }
  BinaryReads reads_;
  bool closeOnExtract_ = false;
};

TEST_F(BinaryPartTest, HandsTheFileOnAtThePositionAfterTheTextPart) {
  const std::string prefix = "PROGRAMM--";
  // A line that reads in both line forms (the include reads the stored one).
  const std::string text = CrLfLines({"^", ":a.bmp", "22\t0\ta", ""});
  const std::string binary(60, 'B');
  const auto after = static_cast<int64_t>(prefix.size() + text.size() + 1);

  Load(prefix + text + binary, static_cast<int32_t>(prefix.size() + 1), 0, "skript.qz4", -1);
  EXPECT_EQ(reads_.extractAt, after);
  EXPECT_EQ(reads_.files, (std::vector<std::string>{"a.bmp"}));
  EXPECT_EQ(reads_.keepMark, -1);
  EXPECT_EQ(reads_.catalogAt, after);
  EXPECT_FALSE(reads_.append);

  reads_ = {};
  Load(text + binary, 1);
  EXPECT_EQ(reads_.extractAt, std::nullopt);  // a script at the start of its file
  EXPECT_EQ(reads_.catalogAt, static_cast<int64_t>(text.size() + 1));

  reads_ = {};
  Load(text + binary, -1, -1);
  EXPECT_EQ(reads_.extractAt, std::nullopt);
  EXPECT_TRUE(reads_.append);

  reads_ = {};
  Load(CrLfLines({"^", "22\ta"}), 1);
  EXPECT_EQ(reads_.extractAt, std::nullopt);
  EXPECT_EQ(reads_.catalogAt, std::nullopt);
}

TEST_F(BinaryPartTest, AClosedFileGetsNoCatalogRead) {
  closeOnExtract_ = true;
  Load("XX" + CrLfLines({"^", "22\ta", ""}) + std::string(60, 'B'), 3);
  EXPECT_TRUE(reads_.extractAt.has_value());
  EXPECT_EQ(reads_.catalogAt, std::nullopt);
}

TEST_F(BinaryPartTest, ResourcesFollowAnEncryptedRecordAfterItsLineEnd) {
  const std::string head = "XX" + CrLfLines({"^", "V3"});
  const std::string block = EncryptedBlockBytes("pw", {"22\ta"});
  Load(head + block + "\r\n" + std::string(60, 'B'), 3);
  EXPECT_EQ(reads_.extractAt, static_cast<int64_t>(head.size() + block.size() + 2 + 1));
}

TEST_F(ScriptReaderTest, AnIncludedProgramFileIsReadFromItsTrailer) {
  ctx_.AddLine().Command = 5;
  const std::string carrier = "MZ Programmcode.....";
  // "@" leaves rotation to the reader, which turns it on for a program file.
  std::string rotatedAsAsked = Scrambled("22\t0\tzweite", true, "");
  rotatedAsAsked[0] = '@';
  const std::string text =
      CrLfLines({"^Programm", "VCKopie", Scrambled("22\t0\tzeile", true, ""), rotatedAsAsked, ""});
  const auto start = static_cast<int32_t>(carrier.size() + 1);
  const std::string trailer =
      LittleEndian16(static_cast<uint16_t>(start)) + std::string(2, '\0') + "QZ4";

  EXPECT_EQ(Load(carrier + text + trailer, -1, -1, "prog.exe"), 2);
  EXPECT_EQ(startPos_, start);
  EXPECT_EQ(ctx_.FN, fileName_);
  EXPECT_EQ(ctx_.Titel, "Programm");
  EXPECT_EQ(ctx_.Copyright, "Kopie");
  EXPECT_EQ(Commands(ctx_), (std::vector<int32_t>{5, 22, 22}));
  EXPECT_EQ(Paras(ctx_), (std::vector<std::string>{"", "zeile", "zweite"}));
}

TEST_F(ScriptReaderTest, AProgramFileWithoutItsExactMarkerIsRefused) {
  const std::string text = CrLfLines({"^", "22\t0\tzeile", ""});
  for (const std::string& bytes :
       {"MZ" + text + LittleEndian16(3) + std::string(2, '\0') + "qz4", std::string("QZ4")}) {
    log_.Answer("");
    EXPECT_EQ(Load(bytes, -1, -1, "prog.EXE"), 0);
    EXPECT_EQ(ctx_.LineCount(), 0);
    EXPECT_EQ(
        log_.Boxes(),
        (std::vector<LogLine>{Box("Fehler beim Laden!", "Ung\u00fcltige Datei!", "information")}));
  }
}

TEST_F(ScriptReaderTest, BadInputEndsInABoxOrAPartialResult) {
  std::mt19937 random(7);
  std::string garbage = "\x01";
  for (int index = 0; index < 4096; ++index) garbage += static_cast<char>(random());
  const std::string block = EncryptedBlockBytes("pw", {"22\teins", "23\tzwei"});
  std::vector<std::string> manyLines;
  for (int index = 0; index < 2000; ++index)
    manyLines.push_back("22\tZeile Nummer " + std::to_string(index));
  const std::string longBlock = EncryptedBlockBytes("pw", manyLines);
  ASSERT_GT(longBlock.size(), 32767u + 3);
  const std::string tenMegabytes(10 * 1024 * 1024, 'x');

  struct Case {
    const char* name;
    std::string bytes;
    int16_t count;
    std::vector<std::string> paras;
    const char* boxTitle;  // "" for none
  };
  const std::vector<Case> cases = {
      {"lines ended by LF only", "^\n22\ta\n23\tb\n", 0, {}, "Fehler"},
      {"LF only, no validity mark", "22\ta\n23\tb\n", 0, {"a\n23"}, "Fehler"},
      {"binary garbage", garbage, 0, {}, "Fehler"},
      {"a 10 MB line", CrLfLines({"^", "22\t" + tenMegabytes}), 1, {tenMegabytes}, ""},
      {"a record cut short",
       CrLfLines({"^", "V3"}) + block.substr(0, block.size() - 3),
       0,
       {},
       "Fehler"},
      {"V3 without its record", CrLfLines({"^", "V3"}), 0, {}, "Fehler"},
      {"a record above 32767 bytes", CrLfLines({"^", "V3"}) + longBlock, 2000, {}, ""},
      {"version 0 from a text",
       CrLfLines({"^", Version("abc"), "3\ta~b"}),
       1,
       {"a\xB6"
        "b"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Answer("");
    EXPECT_EQ(Load(c.bytes), c.count);
    if (!c.paras.empty()) {
      EXPECT_EQ(Paras(ctx_), c.paras);
    }
    const std::vector<LogLine> boxes = log_.Boxes();
    if (*c.boxTitle) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0][1], c.boxTitle);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
}

}  // namespace
}  // namespace qz
