// The directory listing and the walks over real trees, beside GNU find on the same
// trees in the same run:
// - ListFiles of "*.txt" in one folder of 100,000 files, half of them text files
//   (goal: under 300 ms), and find -maxdepth 1 -iname '*.txt' there;
// - ScanFolder of every file through a tree of 10,000 folders, one file each
//   (goal: under 1 s), and find -type f -printf '%s\n' there, sizes added up;
// - the file search collecting every file of that tree, for comparison.
// Both trees are made once in the temporary folder and removed at the end. The
// last lines give how many times faster than find each walk ran; without find
// that comparison is skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/state/sys_state.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/comparison_reporter.h"
#include "system/files/file_listing.h"
#include "system/files/file_search_cmd.h"
#include "system/folders/folder_scan.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFlatFiles = 100000;
constexpr int kTopFolders = 100;
constexpr int kFoldersBelowEach = 99;  // 100 + 100 * 99 = 10,000 folders
constexpr int kTreeFolders = kTopFolders + kTopFolders * kFoldersBelowEach;
constexpr const char* kFileText = "0123456789";

void MakeFile(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const ssize_t written = write(fd, kFileText, 10);
  static_cast<void>(written);
  close(fd);
}

// The two trees below one temporary folder, each made on first use.
class Trees {
 public:
  Trees() {
    const char* tmpdir = std::getenv("TMPDIR");
    root_ = std::string(tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp") + "/qz-bench-XXXXXX";
    if (!mkdtemp(root_.data())) std::abort();
  }
  ~Trees() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // 100,000 files: even numbers ".txt", odd ones ".log".
  const std::string& Flat() {
    if (flat_.empty()) {
      flat_ = root_ + "/flach";
      fs::create_directories(flat_);
      for (int i = 0; i < kFlatFiles; ++i) {
        MakeFile(flat_ + "/Datei" + std::to_string(i) + (i % 2 == 0 ? ".txt" : ".log"));
      }
    }
    return flat_;
  }

  // 10,000 folders, one file in each.
  const std::string& Tree() {
    if (tree_.empty()) {
      tree_ = root_ + "/baum";
      for (int top = 0; top < kTopFolders; ++top) {
        const std::string folder = tree_ + "/d" + std::to_string(top);
        fs::create_directories(folder);
        MakeFile(folder + "/f.txt");
        for (int below = 0; below < kFoldersBelowEach; ++below) {
          const std::string sub = folder + "/e" + std::to_string(below);
          fs::create_directory(sub);
          MakeFile(sub + "/f.txt");
        }
      }
    }
    return tree_;
  }

 private:
  std::string root_;
  std::string flat_;
  std::string tree_;
};

Trees& TheTrees() {
  static Trees trees;
  return trees;
}

// A runtime with everything registered, as the program has it.
struct Program {
  qz::Runtime runtime;
  qz::ScopedRuntime use{runtime};
  Program() { qz::RegisterAll(); }
};

void BM_ListFiles100000(benchmark::State& state) {
  const std::string patterns = TheTrees().Flat() + "/*.TXT";
  Program program;
  size_t listed = 0;
  for (auto _ : state) {
    listed = qz::ListFiles(patterns, 6, 0, true, false).size();
    benchmark::DoNotOptimize(listed);
  }
  if (listed != kFlatFiles / 2) state.SkipWithError("not every text file was listed");
  state.counters["entries"] = kFlatFiles;
}
BENCHMARK(BM_ListFiles100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ScanFolder10000(benchmark::State& state) {
  const std::string folder = TheTrees().Tree() + "/";
  Program program;
  int32_t count = 0;
  int64_t size = 0;
  int32_t folders = 0;
  for (auto _ : state) {
    count = qz::ScanFolder(folder, "*.*", 0, qz::scanflag::kSubfolders, size, folders);
  }
  if (count != kTreeFolders || folders != kTreeFolders || size != 10 * int64_t{kTreeFolders}) {
    state.SkipWithError("the scan missed folders or files");
  }
  state.counters["folders"] = folders;
}
BENCHMARK(BM_ScanFolder10000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_FileSearch10000(benchmark::State& state) {
  const std::string path = TheTrees().Tree() + "/*.txt";
  Program program;
  qz::clScriptLine line;
  line.Command = qz::kFileSearchCommand;
  line.SetOption("I");
  size_t collected = 0;
  for (auto _ : state) {
    qz::SysState().SearchList.clear();
    std::string start = path;
    qz::FileSearchCmd(line, start);
    collected = qz::SysState().SearchList.size();
  }
  if (collected == 0) state.SkipWithError("the search found nothing");
}
BENCHMARK(BM_FileSearch10000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Runs find and gives its output; empty when find is missing or fails.
QByteArray RunFind(const QStringList& arguments, double& seconds) {
  const QString find = QStandardPaths::findExecutable("find");
  if (find.isEmpty()) return {};
  QProcess process;
  const auto start = std::chrono::steady_clock::now();
  process.start(find, arguments);
  process.waitForFinished(-1);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

void BM_FindFlatPattern(benchmark::State& state) {
  const QString flat = QString::fromStdString(TheTrees().Flat());
  qsizetype lines = 0;
  for (auto _ : state) {
    double seconds = 0;
    const QByteArray out = RunFind({flat, "-maxdepth", "1", "-iname", "*.txt"}, seconds);
    lines = out.count('\n');
    if (lines == 0) {
      state.SkipWithError("find not found or failed: no comparison");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["entries"] = kFlatFiles;
  if (lines != 0 && lines != kFlatFiles / 2) state.SkipWithError("find listed another count");
}
BENCHMARK(BM_FindFlatPattern)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_FindTreeSizes(benchmark::State& state) {
  const QString tree = QString::fromStdString(TheTrees().Tree());
  int64_t total = 0;
  for (auto _ : state) {
    double seconds = 0;
    const auto start = std::chrono::steady_clock::now();
    const QByteArray out = RunFind({tree, "-type", "f", "-printf", "%s\\n"}, seconds);
    total = 0;
    for (const QByteArray& size : out.split('\n')) total += size.toLongLong();
    if (out.isEmpty()) {
      state.SkipWithError("find not found or failed: no comparison");
      break;
    }
    // The sizes are added up as the scan does, so that cost is find's too.
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (total != 0 && total != 10 * int64_t{kTreeFolders}) {
    state.SkipWithError("find added up another total");
  }
}
BENCHMARK(BM_FindTreeSizes)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComparisons(
      argc, argv,
      {{"ListFiles of 100,000 files", "BM_ListFiles100000", "BM_FindFlatPattern", "find"},
       {"ScanFolder of 10,000 folders", "BM_ScanFolder10000", "BM_FindTreeSizes", "find"},
       {"file search of 10,000 folders", "BM_FileSearch10000", "BM_FindTreeSizes", "find"}});
}
