// Registry values and INI keys in real runs: scripts write, read, walk and delete
// them, and the store and the files they leave in the Windows folder and the
// script's folder are checked afterwards.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/support/shared_helpers.h"
#include "platform/runtime.h"
#include "support/file_bytes.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/stopped_holder.h"
#include "support/temp_home.h"
#include "system/registry/registry_store.h"

namespace qz::test {
namespace {

// Option names as a script file holds them (the harness writes UTF-8 as
// Windows-1252).
const std::string kName = "\xC2\xAE";      // the registry's value name, an INI file's section
const std::string kKey = "\xC2\xAF";       // an INI file's key
const std::string kIniValue = "\xC2\xB0";  // an INI file's value or default

std::string Registry(std::initializer_list<std::string> options) { return Line("13", options); }
std::string Ini(std::initializer_list<std::string> options) { return Line("27", options); }

class RegistryAndIniRun : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::vector<std::string>& lines,
                      const std::vector<std::string>& answers = {}) {
    harness_.SetAnswers(answers);
    return harness_.RunLines(lines);
  }
  static std::string TraceOf(const ScriptRun& run) { return ShownTrace(run); }
  std::string Home() const { return harness_.Folder() + "home"; }
  std::string Store() const {
    return Home() + "/HKEY_CURRENT_USER." + std::to_string(getuid()) + ".reg";
  }
  // How often the damage line stands on stderr.
  static size_t DamageLines(const std::string& err) {
    size_t said = 0;
    for (size_t at = err.find(kDamageTold); at != std::string::npos;
         at = err.find(kDamageTold, at + 1)) {
      ++said;
    }
    return said;
  }

  static constexpr std::string_view kDamageTold =
      "Registry-Datei besch\xC3\xA4"
      "digt: ";

  ScriptHarness harness_;
};

TEST_F(RegistryAndIniRun, RegistryValuesAreWrittenReadWalkedAndDeleted) {
  const ScriptRun run = RunScript(
      {
          Registry({" HCU\\Software\\Quazor", kName + "Name", "TAnna", "E"}),
          Registry({" HCU/Software/Quazor", kName + "Zahl", "W1", "T4294967295", "E"}),
          Registry({" HCU\\Software\\Quazor\\Unter", kName, "TStandard", "E"}),
          Registry({" HCU\\Software\\Quazor", kName + "Name", "=n"}),
          Trace("[n]"),
          Registry({" Software\\Quazor", kName + "zahl", "=z"}),
          Trace("[z]"),
          Trace("[Qz.REGISTRY.WERTELISTE HCU\\Software\\Quazor]"),
          Trace("[Qz.REGISTRY.SCHL\xC3\x9CSSEL HCU\\Software]"),
          Trace("[Qz.REGISTRY.WERT HCU\\Software\\Quazor\\Unter]=[Qz.REGISTRY.WERTINHALT]"),
          Registry({" HCU\\Software\\Quazor", kName + "Name", "L"}),
          Registry({" HCU\\Software\\Quazor", kName + "Name", "=n"}),
          Trace("[n]"),
          Registry({" HCU\\", "L"}),
          Registry({" HCU\\Software\\Quazor", kName + "Zahl", "=z"}),
          Trace("[z]"),
          Registry({" HCU\\Software\\Quazor", "L"}),
          Registry({" HCU\\Software\\Quazor", kName + "Zahl", "=z"}),
          Trace("[z]"),
          ShowTraceAndEnd(),
      },
      {"Ignorieren"});
  EXPECT_EQ(TraceOf(run), "Anna;-1;Name=Anna\r\nZahl=-1;Quazor;(Standard)=Standard;;-1;;");
  ASSERT_GE(run.dialogs.size(), 2u);
  EXPECT_EQ(run.dialogs[0].title, "Ung\xC3\xBCltiger L\xC3\xB6schbefehl");
  EXPECT_EQ(run.dialogs[0].text, "Es wurde kein Schl\xC3\xBCssel zum L\xC3\xB6schen angegeben!");

  // The store the script left: the key tree is gone, the root stays.
  Runtime runtime;
  ScopedRuntime use(runtime);
  EnvScope home("QUAZOR_HOME", Home());
  int32_t index = 0;
  EXPECT_EQ(EnumRegSubKey(regroot::kCurrentUser, "Software", index), "");
  EXPECT_TRUE(CreateRegKey(regroot::kCurrentUser, "Software\\Danach"));
  EXPECT_EQ(EnumRegSubKey(regroot::kCurrentUser, "Software", index), "Danach");
}

TEST_F(RegistryAndIniRun, ScriptsReadTheProcessorKeys) {
  const ScriptRun run = RunScript({
      Registry({" HLM\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0",
                kName + "ProcessorNameString", "=name"}),
      Trace("[Qz.REGISTRY.SCHL\xC3\x9CSSEL HLM\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor]"),
      Trace("[name]"),
      ShowTraceAndEnd(),
  });
  Runtime runtime;
  ScopedRuntime use(runtime);
  int32_t root = regroot::kLocalMachine;
  const std::string name = ReadRegValue(root, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0",
                                        "ProcessorNameString");
  EXPECT_EQ(TraceOf(run), "0;" + name + ";");
}

TEST_F(RegistryAndIniRun, IniKeysAreWrittenReadListedAndDeleted) {
  const ScriptRun run = RunScript({
      Ini({kKey + "Sprache", kIniValue + "Deutsch", "S"}),
      Ini({" werte", kName + "Fenster", kKey + "Breite", kIniValue + "640", "S"}),
      Ini({" werte", kName + "Fenster", kKey + "Hoehe", kIniValue + "480", "S"}),
      Ini({" werte", kName + "Farben", kKey + "Hinten", kIniValue + "blau", "S"}),
      Ini({" .\\lokal.ini", kName + "Ort", kKey + "Hier", kIniValue + "ja", "S"}),
      Ini({kKey + "sprache", "=s"}),
      Trace("[s]"),
      Ini({" werte", kName + "Fenster", "=k"}),
      Trace("[k]"),
      Ini({" WERTE.INI", "=a"}),
      Trace("[a]"),
      Ini({" werte", kName + "Fenster", kKey + "Breite", "E"}),
      Ini({" werte", kName + "Farben", "A"}),
      Ini({" werte", kName + "Fenster", kKey + "Breite", kIniValue + "weg", "=b"}),
      Trace("[b]"),
      Ini({" lokal.ini", kName + "Ort", kKey + "Hier", "=h"}),
      Trace("[h]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "Deutsch;Breite,Hoehe;Fenster,Farben;weg;;");
  EXPECT_EQ(harness_.ReadFile("home/Quazor4.INI"), "[Einstellungen]\r\nSprache=Deutsch\r\n");
  EXPECT_EQ(harness_.ReadFile("home/werte.INI"), "[Fenster]\r\nHoehe=480\r\n");
  EXPECT_EQ(harness_.ReadFile("lokal.ini"), "[Ort]\r\nHier=ja\r\n");
}

// A read-only INI file stays as it was, whether a script writes a key, deletes
// one or deletes a section; reading it still works. The mode is what counts, as
// for the other file commands, so the test holds for root as well.
TEST_F(RegistryAndIniRun, AReadOnlyIniFileIsNeitherWrittenNorDeletedFrom) {
  const std::string before = "[Ort]\r\nHier=ja\r\n[Weg]\r\nDa=1\r\n";
  const std::string path = harness_.Folder() + "fest.ini";
  std::ofstream(path, std::ios::binary) << before;
  chmod(path.c_str(), 0444);
  const ScriptRun run = RunScript({
      Ini({" .\\fest.ini", kName + "Ort", kKey + "Hier", kIniValue + "nein", "S"}),
      Ini({" .\\fest.ini", kName + "Ort", kKey + "Neu", kIniValue + "1", "S"}),
      Ini({" .\\fest.ini", kName + "Ort", kKey + "Hier", "E"}),
      Ini({" .\\fest.ini", kName + "Weg", "A"}),
      Ini({" .\\fest.ini", kName + "Ort", kKey + "Hier", "=h"}),
      Trace("[h]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "ja;") << run.err;
  EXPECT_EQ(harness_.ReadFile("fest.ini"), before);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// Values of any length: WERT walks and WERTELISTE list every value of the key,
// the long ones whole, and the values after them too.
TEST_F(RegistryAndIniRun, RegistryWalksListEveryValueWhateverItsLength) {
  const std::string longData(300, 'd');
  const std::string longName(270, 'n');
  const std::string key = "HCU\\Software\\Lang";
  const ScriptRun run = RunScript({
      Registry({" " + key, kName + "a", "T1", "E"}),
      Registry({" " + key, kName + "lang", "T" + longData, "E"}),
      Registry({" " + key, kName + longName, "T2", "E"}),
      Registry({" " + key, kName + "z", "T3", "E"}),
      Trace("[Qz.REGISTRY.WERTELISTE " + key + "]"),
      Trace("[Qz.REGISTRY.WERT " + key + "]"),
      Trace("[Qz.REGISTRY.WERT]=[Qz.REGISTRY.WERTINHALT]"),
      Trace("[Qz.REGISTRY.WERT]"),
      Trace("[Qz.REGISTRY.WERT]=[Qz.REGISTRY.WERTINHALT]"),
      Trace("<[Qz.REGISTRY.WERT]>"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "a=1\r\nlang=" + longData + "\r\n" + longName +
                              "=2\r\nz=3;a;lang=" + longData + ";" + longName + ";z=3;<>;")
      << run.err;
}

TEST_F(RegistryAndIniRun, AFlippedBitInOneRecordCostsOnlyThatValueAndIsToldOnce) {
  const std::string key = " HCU\\Software\\Heil";
  RunScript({Registry({key, kName + "a", "Teins", "E"}), Registry({key, kName + "b", "Tzwei", "E"}),
             Registry({key, kName + "c", "Tdrei", "E"}), End()});
  const std::string store = Home() + "/HKEY_CURRENT_USER." + std::to_string(getuid()) + ".reg";
  std::string bytes = ReadFileBytes(store);
  // The kind letter of b's record: "V" becomes "T", which is no record.
  const size_t record = bytes.find("V\tSoftware\\Heil\tb\t");
  ASSERT_NE(record, std::string::npos) << bytes;
  bytes[record] = static_cast<char>(bytes[record] ^ 0x02);
  std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;

  const std::vector<std::string> readAll = {Registry({key, kName + "a", "=a"}),
                                            Registry({key, kName + "b", "=b"}),
                                            Registry({key, kName + "c", "=c"}),
                                            Trace("[a]"),
                                            Trace("[b]"),
                                            Trace("[c]"),
                                            ShowTraceAndEnd()};
  const ScriptRun damaged = RunScript(readAll, {"Ignorieren"});
  ASSERT_EQ(damaged.dialogs.size(), 2u) << damaged.err;
  const std::string told =
      "Registry-Datei besch\xC3\xA4"
      "digt: ";
  EXPECT_EQ(damaged.dialogs[0].text.substr(0, told.size()), told);
  EXPECT_TRUE(damaged.dialogs[0].text.ends_with(".reg.corrupt")) << damaged.dialogs[0].text;
  EXPECT_EQ(damaged.dialogs[1].text, "eins;;drei;");
  size_t said = 0;
  for (size_t at = damaged.err.find(told); at != std::string::npos;
       at = damaged.err.find(told, at + 1)) {
    ++said;
  }
  EXPECT_EQ(said, 1u) << damaged.err;
  EXPECT_EQ(ReadFileBytes(store + ".corrupt"), bytes);

  // The store was written anew with what could be read: nothing more to tell.
  const ScriptRun after = RunScript(readAll);
  ASSERT_EQ(after.dialogs.size(), 1u) << after.err;
  EXPECT_EQ(after.dialogs[0].text, "eins;;drei;");
  EXPECT_EQ(after.err.find(told), std::string::npos);
}

const std::string kHeil = " HCU\\Software\\Heil";

std::vector<std::string> WriteThree() {
  return {Registry({kHeil, kName + "a", "Teins", "E"}),
          Registry({kHeil, kName + "b", "Tzwei", "E"}),
          Registry({kHeil, kName + "c", "Tdrei", "E"}), End()};
}

std::vector<std::string> ReadThree() {
  return {Registry({kHeil, kName + "a", "=a"}),
          Registry({kHeil, kName + "b", "=b"}),
          Registry({kHeil, kName + "c", "=c"}),
          Trace("[a]"),
          Trace("[b]"),
          Trace("[c]"),
          ShowTraceAndEnd()};
}

// The store with every record counted by its header, as a rewrite leaves it.
std::string AsSnapshot(const std::string& bytes) {
  const size_t headerEnd = bytes.find('\n');
  const size_t countStart = bytes.rfind('\t', headerEnd) + 1;
  const size_t records = static_cast<size_t>(
      std::count(bytes.begin() + static_cast<std::ptrdiff_t>(headerEnd) + 1, bytes.end(), '\n'));
  return bytes.substr(0, countStart) + std::to_string(records) + bytes.substr(headerEnd);
}

// A store cut short, inside a record, at a line end (its header then counts
// more records than follow) or inside its header, loses what was cut only: the
// first program that reads it keeps the cut file aside, says so once, and goes
// on with the records before the cut.
TEST_F(RegistryAndIniRun, ACutStoreIsKeptAsideAndToldOnce) {
  struct Case {
    const char* name;
    size_t (*cutAt)(const std::string& store);
    const char* kept;
  };
  const Case cases[] = {
      {"inside a record", [](const std::string& store) { return store.find("\tb\t") + 2; },
       "eins;;;"},
      {"at a line end",
       [](const std::string& store) { return store.rfind('\n', store.find("\tb\t")) + 1; },
       "eins;;;"},
      {"inside its header", [](const std::string&) -> size_t { return 20; }, ";;;"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    std::filesystem::remove_all(Home());
    RunScript(WriteThree());
    const std::string whole = AsSnapshot(ReadFileBytes(Store()));
    const std::string cut = whole.substr(0, each.cutAt(whole));
    ASSERT_LT(cut.size(), whole.size());
    std::ofstream(Store(), std::ios::binary | std::ios::trunc) << cut;

    const ScriptRun damaged = RunScript(ReadThree(), {"Ignorieren"});
    ASSERT_EQ(damaged.dialogs.size(), 2u) << damaged.err;
    EXPECT_TRUE(damaged.dialogs[0].text.starts_with(kDamageTold)) << damaged.dialogs[0].text;
    EXPECT_TRUE(damaged.dialogs[0].text.ends_with(".reg.corrupt")) << damaged.dialogs[0].text;
    EXPECT_EQ(damaged.dialogs[1].text, each.kept);
    EXPECT_EQ(DamageLines(damaged.err), 1u) << damaged.err;
    EXPECT_EQ(ReadFileBytes(Store() + ".corrupt"), cut);

    const ScriptRun after = RunScript(ReadThree());
    ASSERT_EQ(after.dialogs.size(), 1u) << after.err;
    EXPECT_EQ(after.dialogs[0].text, each.kept);
    EXPECT_EQ(DamageLines(after.err), 0u) << after.err;
  }
}

// Holds the file-size limit of this process and the programs it starts, which
// then see a write beyond it fail as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(RegistryAndIniRun, AChangeThatFindsTheDiskFullLeavesTheStoreWhole) {
  RunScript(WriteThree());
  const std::string before = ReadFileBytes(Store());
  const std::string script = harness_.WriteScript(
      "voll.QZ4",
      {"^Test", "V81", Registry({kHeil, kName + "b", "T" + std::string(600, 'x'), "E"}), End()});
  {
    const FileSizeLimit full(before.size() + 100);
    harness_.Run({script});
  }
  EXPECT_EQ(ReadFileBytes(Store()), before);
  const ScriptRun after = RunScript(ReadThree());
  ASSERT_EQ(after.dialogs.size(), 1u) << after.err;
  EXPECT_EQ(after.dialogs[0].text, "eins;zwei;drei;");
  EXPECT_EQ(DamageLines(after.err), 0u) << after.err;
}

// A store that is a folder, is empty or holds only its header is no damage:
// nothing is kept aside, nothing is told, and where the store can be written
// the value lands.
TEST_F(RegistryAndIniRun, AStoreThatIsAFolderOrEmptyIsNoDamage) {
  struct Case {
    const char* name;
    void (*make)(const std::string& store);
    const char* read;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& store) { std::filesystem::create_directory(store); }, ";"},
      {"0 bytes", [](const std::string& store) { std::ofstream(store, std::ios::binary); },
       "eins;"},
      {"a header only",
       [](const std::string& store) {
         std::ofstream(store, std::ios::binary) << "QUAZOR-REGISTRY 2\t00000000000000a1\t0\n";
       },
       "eins;"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    std::filesystem::remove_all(Home());
    std::filesystem::create_directory(Home());
    each.make(Store());
    const ScriptRun run =
        RunScript({Registry({kHeil, kName + "a", "Teins", "E"}),
                   Registry({kHeil, kName + "a", "=a"}), Trace("[a]"), ShowTraceAndEnd()});
    ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
    EXPECT_EQ(run.dialogs[0].text, each.read);
    EXPECT_EQ(DamageLines(run.err), 0u) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Store() + ".corrupt"));
  }
}

// The store's lock is never waited for without end: a program of the user
// stopped while it holds it delays a change by a bounded while, which then
// fails as a change the store cannot take (unreported, the store as it was);
// a stop signal ends the wait; a lock file that is no file is not used.
class RegistryLock : public RegistryAndIniRun {
 protected:
  void SetUp() override { harness_.SetEnvironment("QT_QPA_PLATFORM", "offscreen"); }
  void TearDown() override {
    if (holder_) {
      ::kill(static_cast<pid_t>(holder_->processId()), SIGKILL);
      harness_.Finish(*holder_);
    }
  }
  // A program that changes a value of the store without end, stopped while it
  // holds the store's lock.
  void StopAHolder() {
    harness_.WriteScript("halter.QZ4",
                         {"^Test", "V81", Line("33"), Registry({kHeil, kName + "z", "T1", "E"}),
                          Registry({kHeil, kName + "z", "T2", "E"}), Line("34")});
    holder_ = harness_.StartOnDisplay({"halter.QZ4"});
    ASSERT_TRUE(holder_->waitForStarted());
    ASSERT_TRUE(StopWhileHoldingALock(static_cast<pid_t>(holder_->processId())));
  }
  // The three values as the store holds them once the holder is gone.
  std::string ReadAfterTheHolder() {
    ::kill(static_cast<pid_t>(holder_->processId()), SIGKILL);
    harness_.Finish(*holder_);
    holder_.reset();
    const ScriptRun after = RunScript(ReadThree());
    EXPECT_EQ(DamageLines(after.err), 0u) << after.err;
    return after.dialogs.empty() ? after.err : after.dialogs[0].text;
  }

  std::unique_ptr<QProcess> holder_;
};

TEST_F(RegistryLock, AProgramStoppedHoldingTheLockDelaysAChangeForABoundedWhile) {
  RunScript(WriteThree());
  StopAHolder();
  const auto start = std::chrono::steady_clock::now();
  const ScriptRun run =
      RunScript({Registry({kHeil, kName + "a", "Tneu", "E"}), Registry({kHeil, kName + "a", "=a"}),
                 Trace("[a]"), ShowTraceAndEnd()});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "eins;");
  EXPECT_NE(run.err.find("registry not written"), std::string::npos) << run.err;
  EXPECT_EQ(DamageLines(run.err), 0u) << run.err;
  EXPECT_EQ(ReadAfterTheHolder(), "eins;zwei;drei;");
}

TEST_F(RegistryLock, AStopSignalEndsAProgramWaitingForTheLockThroughItsEnd) {
  RunScript(WriteThree());
  StopAHolder();
  harness_.WriteScript("t.QZ4", {"^Test", "V81", Registry({kHeil, kName + "a", "Tneu", "E"}), End(),
                                 Label("Programm_Abbruch"),
                                 Line("8", {" abbruch.txt", "\xC2\xAEja", "L"}), Return()});
  std::unique_ptr<QProcess> waiting = harness_.StartOnDisplay({"t.QZ4"});
  ASSERT_TRUE(waiting->waitForStarted());
  const auto pid = static_cast<pid_t>(waiting->processId());
  ASSERT_TRUE(WaitFor([pid] { return WaitsForAFlock(pid); }));
  ::kill(pid, SIGTERM);
  const ScriptRun run = harness_.Finish(*waiting);
  EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.err;
  EXPECT_EQ(ReadFileBytes(harness_.Folder() + "abbruch.txt"), "ja\r\n");
  EXPECT_TRUE(run.dialogs.empty()) << run.dialogs.front().text;
  EXPECT_EQ(ReadAfterTheHolder(), "eins;zwei;drei;");
}

TEST_F(RegistryAndIniRun, ALockFileThatIsNoFileIsRefusedAndLosesNothing) {
  const std::string elsewhere = harness_.Folder() + "anderswo.txt";
  const std::string nowhere = harness_.Folder() + "nirgends.txt";
  struct Case {
    const char* name;
    std::function<void(const std::string& lock)> plant;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& lock) { std::filesystem::create_directory(lock); }},
      {"a link to a file",
       [&](const std::string& lock) { std::filesystem::create_symlink(elsewhere, lock); }},
      {"a link that leads nowhere",
       [&](const std::string& lock) { std::filesystem::create_symlink(nowhere, lock); }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    std::filesystem::remove_all(Home());
    RunScript(WriteThree());
    const std::string before = ReadFileBytes(Store());
    std::ofstream(elsewhere, std::ios::binary | std::ios::trunc) << "bleibt";
    std::filesystem::remove_all(Store() + ".lock");
    each.plant(Store() + ".lock");
    const ScriptRun run = RunScript(
        {Registry({kHeil, kName + "a", "Tneu", "E"}), Registry({kHeil, kName + "b", "Tneu", "E"}),
         Registry({kHeil, kName + "a", "=a"}), Trace("[a]"), ShowTraceAndEnd()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
    EXPECT_EQ(run.dialogs[0].text, "eins;");
    const std::string said = "registry lock cannot be used";
    const size_t first = run.err.find(said);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(said, first + 1), std::string::npos) << run.err;
    EXPECT_EQ(ReadFileBytes(Store()), before);
    EXPECT_EQ(ReadFileBytes(elsewhere), "bleibt");
    EXPECT_FALSE(std::filesystem::exists(nowhere));
  }
}

}  // namespace
}  // namespace qz::test
