// The folder watch on the Qt event loop: changes below a watched folder are
// recorded for the DATEI reader, a flood of them is taken without a crash, and a
// folder removed while watched ends its watch.
#include "system/folders/folder_watch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <string>

#include "core/state/sys_state.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

class FolderWatchLoop : public ::testing::Test {
 protected:
  FolderWatchLoop() {
    tree_.MakeDir("ordner/unter");
    SysState().DirWatchList = "\r\n" + ToScriptPath(tree_.Path("ordner")) + "=Ge\xE4ndert\r\n";
    DirWatch().Renew();
  }
  ~FolderWatchLoop() override { DirWatch().Stop(); }

  // Runs the event loop until no change has been recorded for 300 ms (at most
  // 20 s): a flood of changes on a busy machine takes longer than any fixed wait.
  static void Settle() {
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    std::string lastSeen = SysState().LastDirPath;
    while (quiet.elapsed() < 300 && total.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      if (SysState().LastDirPath != lastSeen) {
        lastSeen = SysState().LastDirPath;
        quiet.restart();
      }
    }
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
};

TEST_F(FolderWatchLoop, AChangeBelowTheFolderIsRecorded) {
  const std::string file = tree_.Write("ordner/unter/neu.txt", "x");
  Settle();
  const SysStateRecord& state = SysState();
  EXPECT_EQ(state.LastDirPath, ToScriptPath(file));
  EXPECT_EQ(state.LastDirItem, "neu.txt");
  EXPECT_TRUE(state.LastDirEvent == 2 || state.LastDirEvent == 8192) << state.LastDirEvent;
}

TEST_F(FolderWatchLoop, AFloodOfChangesIsTakenAndAVanishedFolderEndsItsWatch) {
  for (int i = 0; i < 10000; ++i) tree_.Write("ordner/f" + std::to_string(i), "");
  Settle();
  EXPECT_NE(SysState().LastDirPath.find("/ordner/f"), std::string::npos);
  fs::remove_all(tree_.Path("ordner"));
  Settle();
  SysState().LastDirPath.clear();
  tree_.MakeDir("ordner");
  tree_.Write("ordner/wieder.txt", "x");
  Settle();
  EXPECT_EQ(SysState().LastDirPath, "");  // the new folder is not the one watched
}

}  // namespace
}  // namespace qz
