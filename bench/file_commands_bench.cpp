// The file commands on real files, beside wc -l on the same file in the same run:
// - the line reader behind the file-read command through a 100 MB text file of
//   CR LF lines (goal: within 3 times the time of wc -l on it), and wc -l there;
// - the appending file write (command 8 with A), one line a command, at two sizes
//   ten times apart (10,000 and 100,000 lines).
// The file is made once in the temporary folder and removed at the end. The last
// line gives how many times the time of wc -l the reader took.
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

#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/comparison_reporter.h"
#include "system/file_read/line_reader.h"
#include "system/file_write/write_file_cmd.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kTextBytes = 100 * 1000 * 1000;

class Files {
 public:
  Files() {
    const char* tmpdir = std::getenv("TMPDIR");
    root_ = std::string(tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp") + "/qz-bench-XXXXXX";
    if (!mkdtemp(root_.data())) std::abort();
  }
  ~Files() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const std::string& Root() const { return root_; }

  // 100 MB of lines of 20 to 100 characters, each ending in CR LF.
  const std::string& Text() {
    if (!text_.empty()) return text_;
    text_ = root_ + "/text.txt";
    std::string block;
    int64_t written = 0;
    const int fd = open(text_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (int line = 0; written < kTextBytes; ++line) {
      block.append(20 + line % 81, static_cast<char>('a' + line % 26));
      block += "\r\n";
      ++lines_;
      if (block.size() > (1 << 20)) {
        written += write(fd, block.data(), block.size());
        block.clear();
      }
    }
    written += write(fd, block.data(), block.size());
    close(fd);
    return text_;
  }
  int64_t Lines() const { return lines_; }

 private:
  std::string root_;
  std::string text_;
  int64_t lines_ = 0;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_ReadLines100MB(benchmark::State& state) {
  const std::string& path = TheFiles().Text();
  int64_t lines = 0;
  for (auto _ : state) {
    qz::LineReader reader(path);
    std::string line;
    lines = 0;
    while (reader.ReadLine(line)) ++lines;
    benchmark::DoNotOptimize(line);
  }
  if (lines != TheFiles().Lines()) state.SkipWithError("the reader counted other lines");
  state.counters["lines"] = static_cast<double>(lines);
  state.SetBytesProcessed(state.iterations() * kTextBytes);
}
BENCHMARK(BM_ReadLines100MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_WcL100MB(benchmark::State& state) {
  const QString path = QString::fromStdString(TheFiles().Text());
  const QString wc = QStandardPaths::findExecutable("wc");
  if (wc.isEmpty()) {
    state.SkipWithError("wc not found: no comparison");
    return;
  }
  int64_t lines = 0;
  for (auto _ : state) {
    QProcess process;
    const auto start = std::chrono::steady_clock::now();
    process.start(wc, {"-l", path});
    process.waitForFinished(-1);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    lines = process.readAllStandardOutput().split(' ').value(0).toLongLong();
  }
  if (lines != TheFiles().Lines()) state.SkipWithError("wc counted other lines");
}
BENCHMARK(BM_WcL100MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_AppendLines(benchmark::State& state) {
  const auto lines = static_cast<int>(state.range(0));
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  const std::string path = TheFiles().Root() + "/angehaengt.txt";
  qz::clScriptLine line;
  line.Command = qz::kWriteFileCommand;
  line.SetOption(" ", qz::ToScriptPath(path), true);
  const std::string text = "Eine Zeile Text, die angeh\xE4ngt wird";
  line.SetOption("\xAE", text, true);
  line.SetOption("A", "", true);
  for (auto _ : state) {
    unlink(path.c_str());
    for (int i = 0; i < lines; ++i) {
      if (qz::WriteFileCmd(line) != 0) state.SkipWithError("an append failed");
    }
  }
  std::error_code error;
  if (fs::file_size(path, error) != lines * (text.size() + 2)) {
    state.SkipWithError("the file holds another length");
  }
  state.counters["lines"] = lines;
  state.counters["per_line"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * lines,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendLines)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithComparisons(
      argc, argv, {{"line reader on 100 MB", "BM_ReadLines100MB", "BM_WcL100MB", "wc -l"}});
}
