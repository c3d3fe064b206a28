// The copy command on real data, beside `cp -a` on the same data in the same run:
// - one file of 1 GB (goal: within 1.5 times the time of cp);
// - a tree of 10,000 small files, 100 folders of 100 (goal: the same).
// The data is made once in the temporary folder ($TMPDIR or /tmp) and removed at
// the end; each run copies into a fresh target folder, after one untimed copy. The last lines give
// the ratio of each copy to cp's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "system/copy/copy_files_cmd.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kBigFileBytes = size_t{1} << 30;
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;

void MakeFile(const std::string& path, size_t bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  std::vector<char> block(std::min(bytes, size_t{1} << 20));
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);
  for (size_t done = 0; done < bytes; done += block.size()) {
    if (write(fd, block.data(), std::min(block.size(), bytes - done)) < 0) std::abort();
  }
  close(fd);
}

class Data {
 public:
  Data() {
    const char* tmpdir = std::getenv("TMPDIR");
    root_ = std::string(tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp") + "/qz-copy-bench-XXXXXX";
    if (!mkdtemp(root_.data())) std::abort();
    fs::create_directories(root_ + "/gross");
    MakeFile(root_ + "/gross/datei.bin", kBigFileBytes);
    for (int folder = 0; folder < kFolders; ++folder) {
      const std::string path = root_ + "/baum/d" + std::to_string(folder);
      fs::create_directories(path);
      for (int file = 0; file < kFilesPerFolder; ++file) {
        MakeFile(path + "/f" + std::to_string(file) + ".txt", 100 + file);
      }
    }
    sync();  // no write-back of the data runs into the first copy
  }
  ~Data() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  // A target that does not exist yet.
  std::string FreshTarget() {
    const std::string target = Path("ziel" + std::to_string(++targets_));
    return target;
  }
  // Removes a copy and waits for the disk, so each copy starts alike.
  void Clear(const std::string& target) {
    std::error_code ignored;
    fs::remove_all(target, ignored);
    sync();
  }

 private:
  std::string root_;
  int targets_ = 0;
};

Data& TheData() {
  static Data data;
  return data;
}

std::map<std::string, double>& Seconds() {
  static std::map<std::string, double> seconds;
  return seconds;
}

struct Program {
  qz::Runtime runtime;
  qz::ScopedRuntime use{runtime};
  Program() { qz::RegisterAll(); }
};

// Times one copy into a fresh target, which is removed afterwards.
double TimedCopy(const std::function<void(const std::string& target)>& copy) {
  Data& data = TheData();
  const std::string target = data.FreshTarget();
  const auto start = std::chrono::steady_clock::now();
  copy(target);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  data.Clear(target);
  return seconds;
}

// The first copy after others pays for the memory they left behind (the page
// cache full of their pages), so each side first copies once untimed.
void Measure(benchmark::State& state, const std::string& name,
             const std::function<void(const std::string& target)>& copy) {
  TimedCopy(copy);
  for (auto _ : state) {
    const double seconds = TimedCopy(copy);
    state.SetIterationTime(seconds);
    Seconds()[name] += seconds;
  }
}

void CopyCommand(benchmark::State& state, const std::string& name, const std::string& sources,
                 bool recursive) {
  Program program;
  Measure(state, name, [&](const std::string& target) {
    qz::clScriptLine line;
    line.Command = qz::kCopyFilesCommand;
    line.SetOption(" ", sources);
    line.SetOption("\xAE", target);
    if (recursive) line.SetOption("R");
    qz::CopyFilesCmd(line);
  });
}

void CpArchive(benchmark::State& state, const std::string& name, const std::string& source) {
  const QString cp = QStandardPaths::findExecutable("cp");
  if (cp.isEmpty()) {
    state.SkipWithError("cp not found: no comparison");
    return;
  }
  Measure(state, name, [&](const std::string& target) {
    QProcess process;
    process.start(cp, {"-a", QString::fromStdString(source), QString::fromStdString(target)});
    process.waitForFinished(-1);
  });
}

void BM_Copy1GBFile(benchmark::State& state) {
  CopyCommand(state, "copy big", TheData().Path("gross/datei.bin"), false);
}
void BM_Cp1GBFile(benchmark::State& state) {
  CpArchive(state, "cp big", TheData().Path("gross/datei.bin"));
}
void BM_Copy10000Files(benchmark::State& state) {
  CopyCommand(state, "copy tree", TheData().Path("baum/*.*"), true);
}
void BM_Cp10000Files(benchmark::State& state) {
  CpArchive(state, "cp tree", TheData().Path("baum"));
}
BENCHMARK(BM_Copy1GBFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_Cp1GBFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_Copy10000Files)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_Cp10000Files)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::map<std::string, double>& seconds = Seconds();
  for (const char* what : {"big", "tree"}) {
    const double ours = seconds[std::string("copy ") + what];
    const double cp = seconds[std::string("cp ") + what];
    if (ours > 0 && cp > 0) std::printf("copy %s: %.2f times the time of cp -a\n", what, ours / cp);
  }
  return 0;
}
