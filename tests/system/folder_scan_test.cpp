// The folder scan on a real temporary tree with links (one back up the tree, not
// taken in, one out of it, scanned as the folder it names), hidden and system files and a file
// beyond 4 GiB (sparse): counts, 64-bit totals, folder counts, the "Ordner_Scan" label, the status
// window, and the stop of the run.
#include "system/folders/folder_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/state/sys_state.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "services/window_service.h"
#include "support/label_fixture.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;
using namespace fileattr;
using ScanNames = std::vector<std::string>;

constexpr int64_t kBig = int64_t{5} << 30;

class FolderScanTest : public LabelFixture {
 protected:
  FolderScanTest() {
    tree_.Write("baum/a.txt", std::string(10, 'a'));
    tree_.Write("baum/b.txt", std::string(20, 'b'));
    tree_.Write("baum/.h.txt", std::string(5, 'h'));
    tree_.Write("baum/x.log", std::string(3, 'x'));
    tree_.Write("baum/sub/c.txt", std::string(100, 'c'));
    tree_.Write("baum/sub/deep/d.txt", std::string(1000, 'd'));
    fs::resize_file(tree_.Write("baum/sub/big.bin", ""), kBig);
    tree_.MakeDir("baum/sub2");
    tree_.Write("draussen/fremd.txt", std::string(50, 'f'));
    fs::create_directory_symlink(tree_.Path("baum"), tree_.Path("baum/loop"));
    fs::create_directory_symlink(tree_.Path("draussen"), tree_.Path("baum/out"));
    const std::string system = tree_.Write("baum/s.txt", std::string(7, 's'));
    stored_ = SetFileAttributes(system, kSystem) && GetFileAttributes(system) == kSystem;
    StartRun();
    AddRoutine("Ordner_Scan");
    OnWork("Ordner_Scan", [this] {
      scanned_.push_back(SysState().ScannedFolder);
      if (SysState().ScannedFolder == stopAt_) qz::Run().gStop = true;
      SysState().SearchAbort = true;  // a stop of the file search only
    });
  }

  std::string R(const std::string& rest) const { return ToScriptPath(tree_.Path("baum")) + rest; }

  struct Totals {
    int32_t count;
    int64_t size;
    int32_t folders;
    bool operator==(const Totals&) const = default;
  };
  Totals Scan(const std::string& folder, const std::string& pattern, int32_t attributes,
              int32_t flags) {
    scanned_.clear();
    Totals totals{};
    totals.count = ScanFolder(folder, pattern, attributes, flags, totals.size, totals.folders);
    return totals;
  }

  bool stored_ = false;
  ScanNames scanned_;
  std::string stopAt_ = "-";
};

TEST_F(FolderScanTest, CountsSizesAndFoldersByPatternAttributesAndFlags) {
  // s.txt is a system file only where the file system keeps stored attributes.
  const int32_t sCount = stored_ ? 0 : 1;
  const int64_t sSize = stored_ ? 0 : 7;
  struct Case {
    std::string folder;
    std::string pattern;
    int32_t attributes;
    int32_t flags;
    Totals want;
  };
  const Case cases[] = {
      {R("/"), "*.txt", 0, 0, {2 + sCount, 30 + sSize, 0}},
      {R(""), "*.TXT", kHidden, 0, {3 + sCount, 35 + sSize, 0}},
      {R("/"), "*.txt", kHidden | kSystem, 0, {4, 42, 0}},
      {R("/"), "*", kFolder, 0, {3 + sCount, 33 + sSize, 0}},  // folders never count
      {R("/"), "*.txt", 0, scanflag::kSubfolders, {5 + sCount, 1180 + sSize, 4}},
      {R("\\"), "*.*", kAny, scanflag::kSubfolders, {9, 1195 + kBig, 4}},
      {R("/sub/"), "big.*", 0, 0, {1, kBig, 0}},
      {R("/fehlt/"), "*.*", kAny, scanflag::kSubfolders, {0, 0, 0}},
      {R("/a.txt/"), "*.*", kAny, scanflag::kSubfolders, {0, 0, 0}},  // a file, not a folder
      {R("/"), "", kAny, scanflag::kSubfolders, {0, 0, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Scan(c.folder, c.pattern, c.attributes, c.flags), c.want)
        << c.folder << c.pattern << " " << c.attributes << " " << c.flags;
  }
}

TEST_F(FolderScanTest, TheLabelRunsForEveryFolderVisitedEvenWhenEventsWereHeldBack) {
  qz::Run().gSuppressEvents = true;
  Scan(R("/"), "*.txt", 0, scanflag::kSubfolders);
  EXPECT_EQ(scanned_, (ScanNames{R("/"), R("/out/"), R("/sub/"), R("/sub/deep/"), R("/sub2/")}));
  EXPECT_TRUE(qz::Run().gSuppressEvents);
  qz::Run().gSuppressEvents = false;
  Scan(R("/"), "*.txt", 0, 0);  // without subfolders no label runs
  EXPECT_TRUE(scanned_.empty());
}

TEST_F(FolderScanTest, AStopOfTheRunEndsTheScanAndKeepsWhatWasAdded) {
  stopAt_ = R("/sub2/");
  EXPECT_EQ(Scan(R("/"), "*.txt", 0, scanflag::kSubfolders), (Totals{-1, 1150, 4}));
  EXPECT_EQ(scanned_, (ScanNames{R("/"), R("/out/"), R("/sub/"), R("/sub/deep/"), R("/sub2/")}));
}

TEST_F(FolderScanTest, TheStatusWindowShowsEachFolderAndCloses) {
  ScanNames shown;
  Windows().ShowStatusWindow = [&](const std::string& text) { shown.push_back("+" + text); };
  Windows().SetStatusLine = [&](const std::string& text) { shown.push_back(text); };
  Windows().UnloadStatusWindow = [&] { shown.push_back("-"); };
  Scan(R("/"), "*.txt", 0, scanflag::kSubfolders | scanflag::kStatusWindow);
  EXPECT_EQ(shown, (ScanNames{"+Ordner wird gepr\xFC"
                              "ft...",
                              R("/"), R("/out/"), R("/sub/"), R("/sub/deep/"), R("/sub2/"), "-"}));
}

TEST_F(FolderScanTest, FileSizesAre64BitAndTakeTheFirstMatchOfAPattern) {
  struct Case {
    std::string path;
    int64_t want;
  };
  const Case cases[] = {
      {R("/sub/big.bin"), kBig}, {R("/SUB/C.TXT"), 100}, {R("/sub/deep/*.txt"), 1000},
      {R("/?.txt"), 10},         {R("/sub"), 0},         {R("/fehlt.txt"), 0},
      {R("/sub/*.doc"), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetFileSize64(c.path), c.want) << c.path;
}

}  // namespace
}  // namespace qz::test
