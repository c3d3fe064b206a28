// A batch renamer's work on one folder of 500 and of 5,000 files: the folder is
// listed (ListFiles "*.*"), every file renamed by its listed name with the file
// operation command ("16 <folder>\<name> Nneu_<name>"), and every rename undone
// the same way. Each file costs a lookup of its own name, never a listing of the
// folder, so the time grows with the count alone: the larger folder should take
// about ten times as long. Beside it the floor: the same renames as bare rename
// calls. The folders are made in the temporary folder and removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "system/file_ops/file_op_cmd.h"
#include "system/files/file_listing.h"

namespace {

namespace fs = std::filesystem;

// A folder of `count` empty files, removed with the object.
class Folder {
 public:
  explicit Folder(int count) {
    const char* tmpdir = std::getenv("TMPDIR");
    path_ = std::string(tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp") + "/qz-rename-XXXXXX";
    if (!mkdtemp(path_.data())) std::abort();
    for (int i = 0; i < count; ++i) {
      const std::string file = path_ + "/Foto " + std::to_string(i) + ".jpg";
      const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd >= 0) close(fd);
    }
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct Program {
  qz::Runtime runtime;
  qz::ScopedRuntime use{runtime};
  Program() { qz::RegisterAll(); }
};

void RenameByCommand(const std::string& folder, const std::string& from, const std::string& to) {
  qz::clScriptLine line;
  line.Command = qz::kFileOperationCommand;
  line.SetOption(" ", folder + "\\" + from);
  line.SetOption("N", to);
  qz::FileOpCmd(line);
}

void BM_ListRenameAndUndo(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Folder folder(count);
  Program program;
  size_t listed = 0;
  for (auto _ : state) {
    const std::vector<std::string> names = qz::ListFiles(folder.Path() + "/*.*", 6, 0, false, false);
    listed = names.size();
    for (const std::string& name : names) RenameByCommand(folder.Path(), name, "neu_" + name);
    for (const std::string& name : names) RenameByCommand(folder.Path(), "neu_" + name, name);
  }
  if (listed != static_cast<size_t>(count)) state.SkipWithError("not every file was listed");
  if (!fs::exists(folder.Path() + "/Foto 0.jpg")) state.SkipWithError("a rename was not undone");
  state.counters["files"] = count;
  state.counters["per_rename"] = benchmark::Counter(
      2.0 * count * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ListRenameAndUndo)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// The floor: the same renames as bare calls, without listing or name lookup.
void BM_BareRenamesAndUndo(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Folder folder(count);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      const std::string name = folder.Path() + "/Foto " + std::to_string(i) + ".jpg";
      const std::string renamed = folder.Path() + "/neu_Foto " + std::to_string(i) + ".jpg";
      if (rename(name.c_str(), renamed.c_str()) != 0) state.SkipWithError("rename failed");
    }
    for (int i = 0; i < count; ++i) {
      const std::string name = folder.Path() + "/Foto " + std::to_string(i) + ".jpg";
      const std::string renamed = folder.Path() + "/neu_Foto " + std::to_string(i) + ".jpg";
      if (rename(renamed.c_str(), name.c_str()) != 0) state.SkipWithError("rename failed");
    }
  }
  state.counters["files"] = count;
}
BENCHMARK(BM_BareRenamesAndUndo)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
