// Loading a script of 30,000 lines from its file, in the old line form, in the
// stored line form and in the stored form scrambled with a password (goal: under
// 30 ms each).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "model/codecs/scrambler.h"
#include "platform/runtime.h"
#include "reader/script_reader.h"

namespace {

constexpr int kLines = 30000;

enum Form { kOldForm, kStoredForm, kScrambledForm };

// A label every 20 lines, the others commands with a parameter text and options.
std::string ScriptLine(int index, Form form) {
  if (index % 20 == 0) {
    return form == kOldForm ? "19\t Marke" + std::to_string(index)
                            : "19\t0\t\t Marke" + std::to_string(index);
  }
  const std::string para = "Wert [Variable" + std::to_string(index % 97) + "] und etwas Text";
  if (form == kOldForm) return std::to_string(index % 50 + 1) + "\t" + para + "\t0";
  std::string line =
      std::to_string(index % 50 + 1) + "\t0\t" + para + "\t Haupt\tXx\tY" + std::to_string(index);
  if (form == kScrambledForm) qz::ScrambleLine(line, true, false, "GEHEIM", false);
  return line;
}

std::string ScriptText(Form form) {
  std::string text =
      "^Benchmark\r\n\xB0"
      "2.5\r\n#Geheim\r\n";
  if (form != kOldForm) text += "V8 1\r\n";
  for (int index = 0; index < kLines; ++index) text += ScriptLine(index, form) + "\r\n";
  return text;
}

// The script in a temporary file for the lifetime of the object.
class ScriptFileOnDisk {
 public:
  explicit ScriptFileOnDisk(const std::string& text) {
    const char* tmp = std::getenv("TMPDIR");
    path_ = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/qz-reader-bench-XXXXXX";
    close(mkstemp(path_.data()));
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~ScriptFileOnDisk() { unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void BM_LoadScript(benchmark::State& state) {
  const auto form = static_cast<Form>(state.range(0));
  const ScriptFileOnDisk file(ScriptText(form));
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  for (auto _ : state) {
    qz::clScriptContext context;
    std::string name = file.Path();
    int32_t start = 1;
    const int16_t count = qz::LoadScript(name, context, start, 0, 0);
    if (count != kLines) state.SkipWithError("the script did not load whole");
    benchmark::DoNotOptimize(context.LineCount());
  }
  state.SetLabel(form == kOldForm      ? "old line form"
                 : form == kStoredForm ? "stored line form"
                                       : "scrambled");
}
BENCHMARK(BM_LoadScript)
    ->Arg(kOldForm)
    ->Arg(kStoredForm)
    ->Arg(kScrambledForm)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
