#include "support/script_harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/text/text.h"

namespace qz::test {
namespace {

std::string Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    const char next = field[++i];
    switch (next) {
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      default:
        out += next;
        break;
    }
  }
  return out;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// A sanitized program that finds a fault prints a report to stderr and exits
// with a status a test may well expect (1), so the report itself is looked for.
bool HasSanitizerReport(const std::string& err) {
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", ": runtime error: ",
                           "SUMMARY: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer"}) {
    if (err.find(mark) != std::string::npos) return true;
  }
  return false;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  if (!file) throw std::runtime_error("cannot write " + path);
}

// QUAZOR_KEEP_SCRIPTS=<folder>: a copy of every script a run is given, for the
// script mutator (fuzz/mutate_scripts.py) to start from.
void KeepScripts(const std::string& folder) {
  const char* keep = std::getenv("QUAZOR_KEEP_SCRIPTS");
  if (!keep || !*keep) return;
  static int kept = 0;
  std::error_code ignored;
  // The folder is made on first use, so the collection works on a fresh machine.
  std::filesystem::create_directories(keep, ignored);
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!entry.is_regular_file(ignored) || extension != ".QZ4") continue;
    const std::string name = std::to_string(getpid()) + "-" + std::to_string(++kept) + "-" +
                             entry.path().filename().string();
    std::filesystem::copy_file(entry.path(), std::filesystem::path(keep) / name, ignored);
  }
}

// Where a run that never ended was stuck: each thread's name and what it
// waits in, so that a failure on a machine nobody can watch still tells where
// it hung.
std::string ThreadsOfHungProcess(qint64 pid) {
  std::string report = "\n--- the run did not end within a minute; its threads:\n";
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::string name;
    std::string waitsIn;
    std::getline(std::ifstream(task.path() / "comm"), name);
    std::getline(std::ifstream(task.path() / "wchan"), waitsIn);
    report += task.path().filename().string() + " " + name + ": " + waitsIn + "\n";
  }
  return report;
}

}  // namespace

std::string Fields(std::initializer_list<std::string_view> fields) {
  std::string line;
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) line += '\t';
    line += field;
    first = false;
  }
  return line;
}

ScriptHarness::ScriptHarness(const std::string& base) {
  const std::filesystem::path parent =
      base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
  std::string pattern = (parent / "qz-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  folder_ = pattern + "/";
  std::filesystem::create_directory(folder_ + "home");
  // The runs' sockets between instances stay in the folder, away from the session's.
  std::filesystem::create_directory(folder_ + "runtime");
  std::filesystem::permissions(folder_ + "runtime", std::filesystem::perms::owner_all);
}

ScriptHarness::~ScriptHarness() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string ScriptHarness::WriteScript(std::string_view name,
                                       const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += Utf8ToAnsi(line) + "\r\n";
  const std::string path = folder_ + std::string(name);
  WriteBytes(path, bytes);
  return path;
}

void ScriptHarness::SetAnswers(const std::vector<std::string>& answers) {
  std::string text;
  for (const std::string& answer : answers) text += answer + "\n";
  WriteBytes(folder_ + "answers.txt", text);
}

void ScriptHarness::SetEnvironment(const std::string& name, const std::string& value) {
  environment_.emplace_back(name, value);
}

QProcessEnvironment ScriptHarness::Environment(bool offscreen) const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (offscreen) env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QUAZOR_NO_POWER", "1");
  env.insert("QUAZOR_NO_CLOCK", "1");
  env.insert("QUAZOR_HOME", QString::fromStdString(folder_ + "home"));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder_ + "runtime"));
  env.insert("QUAZOR_DIALOG_LOG", QString::fromStdString(LogPath()));
  if (std::filesystem::exists(folder_ + "answers.txt")) {
    env.insert("QUAZOR_DIALOG_ANSWERS", QString::fromStdString(folder_ + "answers.txt"));
  }
  for (const auto& [name, value] : environment_) {
    env.insert(QString::fromStdString(name), QString::fromStdString(value));
  }
  return env;
}

std::unique_ptr<QProcess> ScriptHarness::Start(const std::vector<std::string>& args,
                                               const std::string& program, bool offscreen) {
  std::filesystem::remove(LogPath());
  KeepScripts(folder_);
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(Environment(offscreen));
  process->setWorkingDirectory(QString::fromStdString(folder_));
  QStringList arguments;
  for (const std::string& arg : args) arguments << QString::fromStdString(arg);
  process->start(QString::fromStdString(program.empty() ? QUAZOR_BINARY : program), arguments);
  return process;
}

ScriptRun ScriptHarness::Finish(QProcess& process) {
  ScriptRun run;
  std::string stacks;
  // A process that ended already (its end was seen while the test pumped
  // events) is not waited for again: waiting would report failure.
  if (process.state() != QProcess::NotRunning && !process.waitForFinished(60000)) {
    stacks = ThreadsOfHungProcess(process.processId());
    process.kill();
    process.waitForFinished();
  } else if (process.exitStatus() == QProcess::NormalExit) {
    run.exitCode = process.exitCode();
  }
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString() + stacks;
  run.dialogs = ReadDialogLog(LogPath());
  if (HasSanitizerReport(run.err))
    ADD_FAILURE() << "sanitizer report from the program:\n" << run.err;
  return run;
}

ScriptRun ScriptHarness::Run(const std::vector<std::string>& args, const std::string& program) {
  return Finish(*Start(args, program, true));
}

std::unique_ptr<QProcess> ScriptHarness::StartOnDisplay(const std::vector<std::string>& args,
                                                        const std::string& program) {
  return Start(args, program, false);
}

ScriptRun ScriptHarness::RunLines(const std::vector<std::string>& lines) {
  std::vector<std::string> script = {"^Test", "V81"};
  script.insert(script.end(), lines.begin(), lines.end());
  WriteScript("t.QZ4", script);
  return Run({"t.QZ4"});
}

std::string ScriptHarness::ReadFile(std::string_view name) const {
  std::ifstream file(folder_ + std::string(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<DialogEntry> ReadDialogLog(const std::string& path) {
  std::vector<DialogEntry> entries;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields = SplitTabs(line);
    fields.resize(std::max<size_t>(fields.size(), 5));
    entries.push_back({Unescape(fields[0]), Unescape(fields[1]), Unescape(fields[2]),
                       Unescape(fields[3]), Unescape(fields[4])});
  }
  return entries;
}

std::string ShownTrace(const ScriptRun& run) {
  for (const DialogEntry& box : run.dialogs) {
    if (box.title == "Beenden") return box.text;
  }
  ADD_FAILURE() << "no trace box; stderr: " << run.err;
  return {};
}

std::vector<double> TracedNumbers(std::string trace) {
  std::replace(trace.begin(), trace.end(), ',', '.');
  std::vector<double> numbers;
  std::istringstream items(trace);
  for (std::string item; std::getline(items, item, ';');)
    numbers.push_back(std::atof(item.c_str()));
  return numbers;
}

}  // namespace qz::test
