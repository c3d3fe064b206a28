// The text-operation command on a 1 MB text held in a variable: a wildcard search
// whose only match lies at the end, and the last of 100,000 fields split off by
// its delimiter (forwards, backwards with a bracket pair, and without regard to
// case). Goal: each under 20 ms.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "commands/text_ops/text_op_cmd.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "program/register_all.h"

namespace {

constexpr size_t kFields = 100000;

// 100,000 fields of ten characters, "abcdefgh" and a digit, each followed by ";".
std::string FieldText() {
  std::string text;
  text.reserve(kFields * 10);
  for (size_t i = 0; i < kFields; ++i) {
    text += "abcdefgh";
    text += static_cast<char>('0' + i % 10);
    text += ';';
  }
  return text;
}

qz::clScriptLine TextLine(std::initializer_list<std::string> options) {
  qz::clScriptLine line;
  line.Command = qz::kTextOperationCommand;
  line.SetOption("=", "Ziel");
  for (const std::string& option : options)
    line.SetOption(option.substr(0, 1), option.substr(1), true);
  return line;
}

void RunOnText(benchmark::State& state, const std::string& text, const qz::clScriptLine& line,
               const std::string& expected) {
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  qz::RegisterAll();
  qz::clVarContext& variables = *qz::CurrentScript().Variables;
  variables.SetVar("Text", text);
  for (auto _ : state) qz::TextOpCmd(line);
  if (variables.GetVar("Ziel") != expected) state.SkipWithError("wrong result");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_WildcardSearch1MB(benchmark::State& state) {
  std::string text = FieldText();
  text.replace(text.size() - 20, 6, "xy7z!q");
  const qz::clScriptLine line = TextLine({" [Text]", "Q", "Dx?#z[!a-z]"});
  RunOnText(state, text, line, std::to_string(text.size() - 19));
}
BENCHMARK(BM_WildcardSearch1MB)->Unit(benchmark::kMillisecond);

void BM_WildcardSearchWithStar1MB(benchmark::State& state) {
  std::string text = FieldText();
  text.replace(text.size() - 20, 6, "xy7z!q");
  const qz::clScriptLine line = TextLine({" [Text]", "Q", "Dx*#z*q"});
  RunOnText(state, text, line, std::to_string(text.size() - 19));
}
BENCHMARK(BM_WildcardSearchWithStar1MB)->Unit(benchmark::kMillisecond);

void BM_LastFieldSplit1MB(benchmark::State& state) {
  const qz::clScriptLine line = TextLine({" [Text]", "T;", "U", "N" + std::to_string(kFields)});
  RunOnText(state, FieldText(), line, "abcdefgh9");
}
BENCHMARK(BM_LastFieldSplit1MB)->Unit(benchmark::kMillisecond);

// The last field is a bracketed group; every field end is looked at for another.
void BM_FirstFieldBackwardsWithBrackets1MB(benchmark::State& state) {
  const qz::clScriptLine line =
      TextLine({" [Text]", "T;", "U", "W()", "H", "N" + std::to_string(kFields + 1)});
  RunOnText(state, FieldText() + "(a;b)", line, "abcdefgh0");
}
BENCHMARK(BM_FirstFieldBackwardsWithBrackets1MB)->Unit(benchmark::kMillisecond);

void BM_CaseInsensitiveFieldSplit1MB(benchmark::State& state) {
  // The delimiters alternate between "x" and "X".
  std::string text = FieldText();
  bool upper = false;
  for (char& c : text) {
    if (c == ';') c = (upper = !upper) ? 'X' : 'x';
  }
  const qz::clScriptLine line = TextLine({" [Text]", "Tx", "U", "N" + std::to_string(kFields)});
  RunOnText(state, text, line, "abcdefgh9");
}
BENCHMARK(BM_CaseInsensitiveFieldSplit1MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
