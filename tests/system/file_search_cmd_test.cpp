// The file search (command 35) on a real temporary tree with links (one back up
// the tree, not followed; others searched as the folders they name), umlauts, a name that is not
// UTF-8 and hidden files: the first match, labels for every file, the collected list, folder
// labels, status display, attribute options, and the stops at any depth.
#include "system/files/file_search_cmd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/inline/inline_commands.h"
#include "core/state/sys_state.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "platform/files/dir_listing.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
#include "services/window_service.h"
#include "support/label_fixture.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;
using FoundNames = std::vector<std::string>;

FoundNames Lines(const std::string& list) {
  FoundNames lines;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find("\r\n", start);
    if (end == std::string::npos) end = list.size();
    lines.push_back(list.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class FileSearchCommand : public LabelFixture {
 protected:
  FileSearchCommand() {
    tree_.Write("baum/a.txt", "");
    tree_.Write("baum/b.log", "");
    tree_.Write("baum/.h.txt", "");
    tree_.Write("baum/\xC3\x84rger.txt", "");  // "Ärger.txt" in UTF-8
    tree_.Write("baum/alt\xE9.txt", "");       // "alté.txt" in an 8-bit code page
    tree_.Write("baum/sub1/c.txt", "");
    tree_.Write("baum/sub1/deep/d.txt", "");
    tree_.Write("baum/sub2/e.txt", "");
    tree_.MakeDir("baum/sub2/Mappe.txt");
    tree_.Write("draussen/x.txt", "");
    fs::create_directory_symlink(tree_.Path("baum"), tree_.Path("baum/loop"));
    InstallFileSearchService();
    StartRun();
    AddRoutine("Datei");
    AddRoutine("Ordner");
    OnWork("Datei", [this] {
      labelled_.push_back(Var("f"));
      if (Var("f") == stopAt_) stop_();
    });
    OnWork("Ordner", [this] {
      entered_.push_back(SysState().SearchPath);
      if (SysState().SearchPath == stopAt_) stop_();
    });
  }

  std::string Var(const std::string& name) { return CurrentScript().Variables->GetVar(name); }
  // The tree's script path, with what follows.
  std::string R(const std::string& rest) const { return ToScriptPath(tree_.Path("baum")) + rest; }

  // Runs the search line as the run loop does.
  void Search(const std::string& path, std::initializer_list<std::string> options) {
    labelled_.clear();
    entered_.clear();
    clScriptLine line;
    line.Command = kFileSearchCommand;
    line.SetOption(" ", path);
    for (const std::string& option : options)
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    FileSearchStep(line);
  }

  FoundNames labelled_;
  FoundNames entered_;
  std::string stopAt_ = "-";
  std::function<void()> stop_ = [] { SysState().SearchAbort = true; };
};

TEST_F(FileSearchCommand, EachOptionFindsLabelsOrCollects) {
  const FoundNames all = {R("/.h.txt"),       R("/a.txt"),      R("/alt\xE9.txt"),
                          R("/\xC4rger.txt"), R("/sub1/c.txt"), R("/sub1/deep/d.txt"),
                          R("/sub2/e.txt")};
  const FoundNames withFolders = {R("/.h.txt"),       R("/a.txt"),         R("/alt\xE9.txt"),
                                  R("/\xC4rger.txt"), R("/sub1/c.txt"),    R("/sub1/deep/d.txt"),
                                  R("/sub2/e.txt"),   R("/sub2/Mappe.txt")};
  struct Case {
    std::string path;
    std::initializer_list<std::string> options;
    FoundNames labelled;
    FoundNames collected;
    std::string variable;
  };
  const Case cases[] = {
      {R("/*.txt"), {"=f"}, {}, {}, R("/.h.txt")},
      {R("/D.TXT"), {"=f"}, {}, {}, R("/sub1/deep/d.txt")},
      {R("/d.txt"), {"=f", "U"}, {}, {}, ""},
      {R("/*.txt"), {"=f", "LDatei"}, all, {}, ""},
      {R("/*.txt"), {"=f", "I"}, {}, all, ""},
      {R("/*.txt"), {"=f", "I", "LDatei"}, all, all, ""},
      {R("/*.txt"), {"I", "V"}, {}, withFolders, "vorher"},  // no variable: it stays
      {R("/*.txt"), {"I", "A1+1"}, {}, {R("/.h.txt")}, "vorher"},
      {R("/*.log;*.txt"),
       {"I", "U"},
       {},
       {R("/b.log"), R("/.h.txt"), R("/a.txt"), R("/alt\xE9.txt"), R("/\xC4rger.txt")},
       "vorher"},
      {R("//sub1\\*.txt"), {"I"}, {}, {R("//sub1\\c.txt"), R("//sub1\\deep\\d.txt")}, "vorher"},
      {R("/sub1/"), {"=f", "I"}, {}, {}, ""},
      {R("/fehlt/*.txt"), {"=f", "I", "LDatei"}, {}, {}, ""},
      {R("/a.txt/*.txt"), {"=f", "I", "LDatei"}, {}, {}, ""},  // a file where a folder is expected
  };
  for (const Case& c : cases) {
    CurrentScript().Variables->SetVar("f", "vorher");
    Search(c.path, c.options);
    EXPECT_EQ(labelled_, c.labelled) << c.path;
    EXPECT_EQ(Lines(SysState().SearchList), c.collected) << c.path;
    EXPECT_EQ(Var("f"), c.variable) << c.path;
    EXPECT_TRUE(Dialogs().empty()) << c.path;
  }
}

// A link to a folder is searched as that folder, and with V it matches as one;
// the link back up the tree is not followed.
TEST_F(FileSearchCommand, ALinkToAFolderIsSearchedAsThatFolder) {
  fs::create_directory_symlink(tree_.Path("draussen"), tree_.Path("baum/out"));
  fs::create_directory_symlink(tree_.Path("baum/sub1"), tree_.Path("baum/zu.txt"));
  Search(R("/*.txt"), {"I", "V", "POrdner"});
  const std::string top = R("/");
  EXPECT_EQ(Lines(SysState().SearchList),
            (FoundNames{top + ".h.txt", top + "a.txt", top + "alt\xE9.txt", top + "zu.txt",
                        top + "\xC4rger.txt", top + "out/x.txt", top + "sub1/c.txt",
                        top + "sub1/deep/d.txt", top + "sub2/e.txt", top + "sub2/Mappe.txt",
                        top + "zu.txt/c.txt", top + "zu.txt/deep/d.txt"}));
  EXPECT_EQ(entered_,
            (FoundNames{top, top + "out/", top + "sub1/", top + "sub1/deep/", top + "sub2/",
                        top + "sub2/Mappe.txt/", top + "zu.txt/", top + "zu.txt/deep/"}));
}

TEST_F(FileSearchCommand, TheFolderLabelRunsAsEachFolderIsEntered) {
  Search(R("/*.txt"), {"I", "POrdner"});
  EXPECT_EQ(entered_, (FoundNames{R("/"), R("/sub1/"), R("/sub1/deep/"), R("/sub2/"),
                                  R("/sub2/Mappe.txt/")}));
  EXPECT_EQ(SysState().SearchPath, R("/sub2/Mappe.txt/"));
}

TEST_F(FileSearchCommand, AStopEndsTheWholeSearchAtAnyDepth) {
  struct Case {
    std::string stopAt;
    bool runStops;  // the run stops rather than the search
    std::initializer_list<std::string> options;
    FoundNames labelled;
    FoundNames entered;
  };
  const FoundNames root = {R("/.h.txt"), R("/a.txt"), R("/alt\xE9.txt"), R("/\xC4rger.txt")};
  FoundNames toC = root;
  toC.push_back(R("/sub1/c.txt"));
  const Case cases[] = {
      {R("/sub1/c.txt"), false, {"=f", "LDatei", "POrdner"}, toC, {R("/"), R("/sub1/")}},
      {R("/sub1/c.txt"), true, {"=f", "LDatei", "POrdner"}, toC, {R("/"), R("/sub1/")}},
      {R("/sub1/deep/"),
       false,
       {"=f", "LDatei", "POrdner"},
       toC,
       {R("/"), R("/sub1/"), R("/sub1/deep/")}},
      {R("/sub1/deep/"),
       false,
       {"=f", "I", "POrdner"},
       {},
       {R("/"), R("/sub1/"), R("/sub1/deep/")}},
  };
  for (const Case& c : cases) {
    stopAt_ = c.stopAt;
    stop_ = [&c] {
      if (c.runStops) {
        qz::Run().gStop = true;
      } else {
        SysState().SearchAbort = true;
      }
    };
    Search(R("/*.txt"), c.options);
    EXPECT_EQ(labelled_, c.labelled) << c.stopAt;
    EXPECT_EQ(entered_, c.entered) << c.stopAt;
    qz::Run().gStop = false;
  }
  stopAt_ = "-";
  Search(R("/*.txt"), {"I", "POrdner"});  // the step clears the stop of the search before
  EXPECT_EQ(entered_.size(), 5u);
}

TEST_F(FileSearchCommand, TheCollectionStopsWithTheSearch) {
  stopAt_ = R("/sub1/deep/");
  Search(R("/*.txt"), {"I", "POrdner"});
  EXPECT_EQ(Lines(SysState().SearchList), (FoundNames{R("/.h.txt"), R("/a.txt"), R("/alt\xE9.txt"),
                                                      R("/\xC4rger.txt"), R("/sub1/c.txt")}));
}

TEST_F(FileSearchCommand, TheStatusWindowShowsEachFolderAndStepsItsBar) {
  std::vector<std::string> lines;
  std::vector<int16_t> values;
  int16_t bar = 98;
  Windows().SetStatusLine = [&](const std::string& text) { lines.push_back(text); };
  Windows().StatusProgress = [&] { return bar; };
  Windows().DrawProgress = [&](int16_t value, int16_t gradient, double maximum, int32_t) {
    bar = value;
    values.push_back(value);
    EXPECT_EQ(gradient, 0);
    EXPECT_EQ(maximum, 100);
  };
  Search(R("/*.txt"), {"S", "I"});
  EXPECT_EQ(lines, (FoundNames{R("/"), R("/sub1/"), R("/sub1/deep/"), R("/sub2/"),
                               R("/sub2/Mappe.txt/")}));
  EXPECT_EQ(values, (std::vector<int16_t>{99, 0, 1, 2, 3}));
}

TEST_F(FileSearchCommand, StoredAttributesAreRequiredLikeTheOthers) {
  const std::string archived = tree_.Write("baum/sub2/.archiv.txt", "");
  const bool stored = SetFileAttributes(archived, fileattr::kHidden | fileattr::kArchive) &&
                      (GetFileAttributes(archived) & fileattr::kArchive) != 0;
  Search(R("/*.txt"), {"I", "A34"});
  EXPECT_EQ(Lines(SysState().SearchList),
            stored ? FoundNames{R("/sub2/.archiv.txt")} : FoundNames{});
}

TEST_F(FileSearchCommand, FoundNamesAreUsableAsTheyStand) {
  Search(R("/alt*"), {"=f"});
  const std::string found = Var("f");
  EXPECT_EQ(found, R("/alt\xE9.txt"));
  EXPECT_TRUE(FileExists(found, fileattr::kNormal));
  EXPECT_EQ(MapPath(found), tree_.Path("baum/alt\xE9.txt"));
  Search(R("/\xE4*"), {"=f"});  // "ä*"
  EXPECT_EQ(MapPath(Var("f")), tree_.Path("baum/\xC3\x84rger.txt"));
}

}  // namespace
}  // namespace qz::test
