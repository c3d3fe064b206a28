// The copy command (12) on real trees: what each option selects, the target
// names, moves, the check label with both answers, the compressed sources, and
// the failures: the file copied onto itself, the target folder that cannot be
// made (Abort, Retry, Ignore), the mismatch of names.
#include "system/copy/copy_files_cmd.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/expressions/date_text.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "model/variables/var_context.h"
#include "platform/files/file_attributes.h"
#include "services/window_service.h"
#include "support/label_fixture.h"
#include "system/szdd_test_data.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

const std::string kCheckLabel =
    "KopierteDateiPr\xFC"
    "fen";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CopyCommand : public LabelFixture {
 protected:
  CopyCommand() {
    StartRun();
    tree_.Write("src/a.txt", "A");
    tree_.Write("src/b.log", "B");
    tree_.Write("src/c.txt", "C");
    tree_.Write("src/.h.txt", "H");
    tree_.Write("src/sub/d.txt", "D");
    tree_.MakeDir("src/sub/leer");
    Age("src/c.txt", 3600 * 24 * 400);
    Answer({});
  }

  // Moves the file's times back by some seconds.
  void Age(const std::string& relative, int seconds) {
    const fs::path path = tree_.Path(relative);
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(seconds));
  }

  // Runs command 12: the sources, the target, further options in their order.
  void Copy(const std::string& sources, const std::string& target,
            std::initializer_list<std::string> options = {}) {
    clScriptLine line;
    line.Command = kCopyFilesCommand;
    line.SetOption(" ", sources);
    line.SetOption("\xAE", target);
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    CopyFilesCmd(line);
  }

  // Every file and folder below a folder of the tree, folders with a "/".
  Names Below(const std::string& relative) const {
    Names names;
    const fs::path root = tree_.Path(relative);
    if (!fs::exists(root)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      std::string name = fs::relative(entry.path(), root).string();
      names.insert(entry.is_directory() ? name + "/" : name);
    }
    return names;
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const DialogEntry& box : Dialogs()) texts.push_back(box.title + ": " + box.text);
    return texts;
  }

  std::string Slot(int32_t slot) { return CurrentScript().Variables->RuntimeVar(slot); }
  std::string P(const std::string& relative) const { return tree_.Path(relative); }
};

TEST_F(CopyCommand, EachOptionCopiesWhatItSelects) {
  SetFileAttributes(P("src/a.txt"), fileattr::kArchive);
  const QDate cut = QDate::currentDate().addDays(-30);
  struct Case {
    std::string sources;
    std::initializer_list<std::string> options;
    Names copied;
  };
  const Case cases[] = {
      {P("src/*.txt"), {}, {"a.txt", "c.txt"}},
      {P("src"), {}, {"a.txt", "b.log", "c.txt"}},  // a folder: all its files
      {P("src/*.txt") + "; *.log", {}, {"a.txt", "c.txt", "b.log"}},
      {P("src/*.txt"), {"XA*;  b*"}, {"c.txt"}},
      {P("src/*.*"), {"R"}, {"a.txt", "b.log", "c.txt", "sub/", "sub/d.txt", "sub/leer/"}},
      {P("src/*.nix"), {"R"}, {"sub/", "sub/leer/"}},  // the tree without files
      {P("src/*.txt"), {"D" + ShortDateText(cut)}, {"a.txt"}},
      {P("src/*.txt"), {"Dkein Datum"}, {"a.txt", "c.txt"}},
      {P("src/*.txt"), {"A"}, {"a.txt"}},
      {"", {}, {}},  // an empty source list
  };
  for (const Case& c : cases) {
    fs::remove_all(P("dst"));
    Copy(c.sources, P("dst"), c.options);
    EXPECT_EQ(Below("dst"), c.copied) << c.sources << " " << c.options.size();
    EXPECT_TRUE(Dialogs().empty()) << c.sources;
  }
  // A copied a.txt and cleared its archive bit, so it is no longer selected.
  EXPECT_EQ(GetFileAttributes(P("src/a.txt")) & fileattr::kArchive, 0);
  EXPECT_EQ(Below("src").size(), 7u);  // the sources stay
}

TEST_F(CopyCommand, TargetNamesReplaceTheExtensionOrNameOneFile) {
  tree_.Write("namen/a.b.c", "1");
  tree_.Write("namen/LIESMICH", "2");
  tree_.Write("namen/x.txt", "3");
  Copy(P("namen/*"), P("dst/*.bak"));
  EXPECT_EQ(Below("dst"), (Names{"a.bak", "LIESMICH.bak", "x.bak"}));

  Copy(P("namen/x.txt"), P("neu/Ziel.neu"));
  EXPECT_EQ(Read(P("neu/Ziel.neu")), "3");
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(CopyCommand, ALiteralNameForAPatternStopsAfterMakingTheFolder) {
  Copy(P("src/*.txt"), P("dst/Ziel.neu"));
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"Fehler beim Kopierbefehl!: Quell- und Zielname passen "
                                      "nicht zusammen!"}));
  EXPECT_TRUE(fs::is_directory(P("dst")));
  EXPECT_TRUE(Below("dst").empty());
  EXPECT_TRUE(qz::Run().gStop);
}

TEST_F(CopyCommand, CopiesKeepTimesAndModeAndMovesDeleteReadOnlySources) {
  chmod(P("src/c.txt").c_str(), 0640);
  Copy(P("src/c.txt"), P("dst"));
  struct stat source {};
  struct stat copy {};
  stat(P("src/c.txt").c_str(), &source);
  stat(P("dst/c.txt").c_str(), &copy);
  EXPECT_EQ(copy.st_mtim.tv_sec, source.st_mtim.tv_sec);
  EXPECT_EQ(copy.st_mtim.tv_nsec, source.st_mtim.tv_nsec);
  EXPECT_EQ(copy.st_mode & 07777, 0640u);

  SetFileAttributes(P("src/a.txt"), fileattr::kReadOnly | fileattr::kArchive);
  Copy(P("src/a.txt"), P("moved"), {"M"});
  EXPECT_FALSE(fs::exists(P("src/a.txt")));
  EXPECT_EQ(Read(P("moved/a.txt")), "A");
  EXPECT_EQ(GetFileAttributes(P("moved/a.txt")), fileattr::kReadOnly | fileattr::kArchive);
}

TEST_F(CopyCommand, TAndPDriveTheStatusWindowWhereTheyStandAndUShowsEachTarget) {
  std::vector<std::string> shown;
  Windows().ShowStatusWindow = [&](const std::string& text) { shown.push_back("T " + text); };
  Windows().DrawProgress = [&](int16_t value, int16_t, double maximum, int32_t) {
    shown.push_back("P " + std::to_string(value) + "/" + std::to_string(static_cast<int>(maximum)));
  };
  Windows().SetStatusLine = [&](const std::string& line) { shown.push_back("U " + line); };
  Copy(P("src/*.txt"), P("dst"), {"TKopiere", "P20+5", "U", "TWeiter"});
  EXPECT_EQ(shown, (std::vector<std::string>{"T Kopiere", "P 25/100", "T Weiter",
                                             "U " + P("dst/a.txt"), "U " + P("dst/c.txt")}));
}

TEST_F(CopyCommand, AStopDuringALongCopyLeavesTheTargetAsItWas) {
  const std::string big(size_t{64} << 20, 'x');
  tree_.Write("gross/datei.bin", big);
  tree_.Write("ziel/datei.bin", "alt");
  // The first time events run during the copy, the run is asked to stop.
  QTimer::singleShot(0, [] { qz::Run().gStop = true; });
  Copy(P("gross/datei.bin"), P("ziel"));
  EXPECT_TRUE(qz::Run().gStop);
  EXPECT_TRUE(Dialogs().empty());  // a stop is no failure to report
  EXPECT_EQ(Read(P("ziel/datei.bin")), "alt");
  EXPECT_EQ(Below("ziel"), (Names{"datei.bin"}));
  EXPECT_EQ(Read(P("gross/datei.bin")).size(), big.size());
}

TEST_F(CopyCommand, SkipsExistingTargetsWithS) {
  tree_.Write("dst/a.txt", "alt");
  Copy(P("src/*.txt"), P("dst"), {"S"});
  EXPECT_EQ(Read(P("dst/a.txt")), "alt");
  EXPECT_EQ(Read(P("dst/c.txt")), "C");
  Copy(P("src/*.txt"), P("dst"));
  EXPECT_EQ(Read(P("dst/a.txt")), "A");
}

TEST_F(CopyCommand, TheCheckLabelRejectsOneFileOrEndsTheCopying) {
  AddRoutine(kCheckLabel);
  std::vector<std::string> seen;
  std::string answerSlot;
  std::string answerFor;
  OnWork(kCheckLabel, [&] {
    seen.push_back(Slot(copyslot::kSourceFile) + " => " + Slot(copyslot::kTargetFile) +
                   (Slot(copyslot::kReject).empty() ? "" : " (ABLEHNEN stays)"));
    if (Slot(copyslot::kSourceFile).ends_with(answerFor)) {
      CurrentScript().Variables->RuntimeVar(
          answerSlot == "ABLEHNEN" ? copyslot::kReject : copyslot::kAbort, "1");
    }
  });
  answerSlot = "ABLEHNEN";
  answerFor = "a.txt";
  Copy(P("src/*.txt"), P("dst"));
  EXPECT_EQ(seen, (std::vector<std::string>{P("src/a.txt") + " => " + P("dst/a.txt"),
                                            P("src/c.txt") + " => " + P("dst/c.txt")}));
  EXPECT_EQ(Below("dst"), (Names{"c.txt"}));

  seen.clear();
  fs::remove_all(P("dst"));
  answerSlot = "ABBRECHEN";
  Copy(P("src/*.txt;*.log"), P("dst"));
  EXPECT_EQ(seen.size(), 1u);  // neither c.txt nor the second item
  EXPECT_TRUE(Below("dst").empty());
  EXPECT_EQ(Slot(copyslot::kAbort), "1");
}

TEST_F(CopyCommand, AFileCopiedOntoItselfIsReportedAndKept) {
  fs::create_hard_link(P("src/a.txt"), P("src/zweit.txt"));
  Answer({"Ignorieren", "Ignorieren"});
  Copy(P("src/a.txt"), P("src"));                   // the same name
  Copy(P("src/a.txt"), P("src/zweit.txt"), {"M"});  // a second name of the file
  Copy(P("src/a.txt"), P("src/A.TXT"));             // another name, not an alias
  const std::string report = "Fehler: Kopieren: " + P("src/a.txt") + " => ";
  const std::vector<std::string> texts = BoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[0].starts_with(report + P("src/a.txt"))) << texts[0];
  EXPECT_TRUE(texts[1].starts_with(report + P("src/zweit.txt"))) << texts[1];
  EXPECT_EQ(Read(P("src/a.txt")), "A");
  EXPECT_EQ(Read(P("src/A.TXT")), "A");
  EXPECT_FALSE(fs::equivalent(P("src/a.txt"), P("src/A.TXT")));
}

TEST_F(CopyCommand, ATargetFolderThatCannotBeMadeAsksAbortRetryOrIgnore) {
  tree_.Write("sperre", "eine Datei, wo ein Ordner sein soll");
  const std::string target = P("sperre/ziel");
  const std::string folderBox = "Fehler beim Anlegen des Verzeichnisses: " + target + "/";
  struct Case {
    std::vector<std::string> answers;
    size_t folderBoxes;
    size_t copyBoxes;
    bool stopped;
  };
  const Case cases[] = {
      {{"Abbrechen"}, 1, 0, true},
      {{"Wiederholen", "Abbrechen"}, 2, 0, true},
      // The folder's files are not tried: each would fail for the folder alone.
      {{"Ignorieren", "Ignorieren", "Ignorieren"}, 1, 0, false},
  };
  for (const Case& c : cases) {
    qz::Run().gStop = false;
    Answer(c.answers);
    Copy(P("src/*.txt"), target);
    size_t folderBoxes = 0;
    size_t copyBoxes = 0;
    for (const std::string& text : BoxTexts()) {
      folderBoxes += text.starts_with(folderBox);
      copyBoxes += text.starts_with("Fehler: Kopieren: ");
    }
    EXPECT_EQ(folderBoxes, c.folderBoxes) << c.answers.front();
    EXPECT_EQ(copyBoxes, c.copyBoxes) << c.answers.front();
    EXPECT_EQ(qz::Run().gStop, c.stopped) << c.answers.front();
  }
  EXPECT_EQ(Read(P("sperre")), "eine Datei, wo ein Ordner sein soll");
}

TEST_F(CopyCommand, CompressedSourcesExpandWithATargetNameAndCopyWithout) {
  tree_.Write("setup/x.dl_", Szdd("Programmcode"));
  tree_.Write("setup/y.dl_", SzddWithReference());
  tree_.Write("setup/plain.tx_", "nicht komprimiert");
  Copy(P("setup/x.dl_"), P("dst/x.dll"));
  Copy(P("setup/y.dl_"), P("dst/y.dll"));
  Copy(P("setup/plain.tx_"), P("dst/plain.txt"));
  Copy(P("setup/x.dl_"), P("roh"));
  EXPECT_EQ(Read(P("dst/x.dll")), "Programmcode");
  EXPECT_EQ(Read(P("dst/y.dll")), std::string(18, ' ') + "ok");
  EXPECT_EQ(Read(P("dst/plain.txt")), "nicht komprimiert");
  EXPECT_EQ(Read(P("roh/x.dl_")), Szdd("Programmcode"));
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(CopyCommand, ACorruptOrTruncatedCompressedSourceIsNotInstalled) {
  const std::string whole = Szdd("Eine l\xE4ngere Zeile Programmcode");
  const std::vector<std::string> broken = {
      whole.substr(0, whole.size() - 5),  // cut short
      SzddHeader(1u << 30) +
          "\xFF"
          "abcdefgh",       // declares far more
      whole.substr(0, 12),  // the header cut short
      SzddHeader(4) +
          "\xFF"
          "abcdefgh",  // more data than declared
  };
  for (const std::string& source : broken) {
    tree_.Write("setup/x.dl_", source);
    tree_.Write("dst/x.dll", "alte Fassung");
    Answer({"OK", "Ignorieren"});
    Copy(P("setup/x.dl_"), P("dst/x.dll"));
    const std::vector<std::string> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], ": x.dll konnte nicht installiert werden.");
    EXPECT_TRUE(texts[1].starts_with("Fehler: Kopieren: ")) << texts[1];
    EXPECT_EQ(Read(P("dst/x.dll")), "alte Fassung");
    EXPECT_EQ(Below("dst"), (Names{"x.dll"}));  // no temporary file left
  }
}

TEST_F(CopyCommand, AnInstallKeepsANewerTargetVersion) {
  // The fixed version record: signature, its own version, file version 2.0 / 1.0.
  const auto record = [](char major) {
    return std::string("\xBD\x04\xEF\xFE\x00\x00\x01\x00", 8) + std::string(2, '\0') + major +
           std::string(5, '\0');
  };
  tree_.Write("setup/alt.dl_", Szdd("Kopf" + record(1)));
  tree_.Write("setup/neu.dl_", Szdd("Kopf" + record(3)));
  tree_.Write("dst/x.dll", "Kopf" + record(2));
  Copy(P("setup/alt.dl_"), P("dst/x.dll"));
  EXPECT_EQ(Read(P("dst/x.dll")), "Kopf" + record(2));
  Copy(P("setup/neu.dl_"), P("dst/x.dll"));
  EXPECT_EQ(Read(P("dst/x.dll")), "Kopf" + record(3));
  EXPECT_TRUE(Dialogs().empty());
}

}  // namespace
}  // namespace qz::test
