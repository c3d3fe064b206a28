// Three programs, one of them stopped (SIGSTOP), the real run time throughout:
// a sender's DDE commands to the running receiver and its EXTERNEMELDUNG
// broadcasts. The stopped program costs the sender its half second once; from
// the second command on each takes what it takes without it.
// Goals: the second command well under 0.1 s; 100 commands, and 100 messages,
// under 5 s each.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/offscreen_main.h"

namespace {

constexpr int kFinishMs = 120000;

struct Folder {
  QTemporaryDir temp;
  std::string runtime = temp.filePath("runtime").toStdString();

  Folder() {
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), 0700);
  }

  std::string Write(const std::string& name, const std::vector<std::string>& lines) const {
    const std::string path = temp.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream file(path, std::ios::binary);
    file << "^Bench\r\nV81\r\n";
    for (const std::string& line : lines) file << line << "\r\n";
    return path;
  }

  std::unique_ptr<QProcess> Start(const std::string& script, const std::string& log) const {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    environment.insert("QUAZOR_DIALOG_LOG", temp.filePath(QString::fromStdString(log)));
    process->setProcessEnvironment(environment);
    process->start(QUAZOR_BINARY, {QString::fromStdString(script)});
    const std::string socket = runtime + "/quazor/" + std::to_string(process->processId());
    for (int i = 0; i < 400 && !std::filesystem::exists(socket); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return process;
  }

  // The text of the last box the program logged.
  std::string LastBox(const std::string& log) const {
    std::ifstream file(temp.filePath(QString::fromStdString(log)).toStdString());
    std::string line;
    std::string last;
    while (std::getline(file, line)) last = line;
    std::stringstream fields(last);
    std::string kind, title, text;
    std::getline(fields, kind, '\t');
    std::getline(fields, title, '\t');
    std::getline(fields, text, '\t');
    return text;
  }
};

std::string Line(const std::string& command, const std::vector<std::string>& options) {
  std::string line = command + "\t0\t";
  for (const std::string& option : options) line += "\t" + option;
  return line;
}

std::string Ticks(const std::string& variable) { return Line("22", {" [TICKS]", "=" + variable}); }

void BM_StoppedPeer(benchmark::State& state) {
  const bool stop = state.range(0) != 0;
  Folder folder;
  const std::string receiver = folder.Write(
      "receiver.QZ4", {Line("22", {" Bench", "=DDENAME"}), Line("31", {"P600"}), Line("5", {"C"}),
                       Line("19", {" DDE_Befehl"}), Line("22", {" [n]+1", "=n", "C"}),
                       Line("45", {}), Line("19", {" ExterneMeldungEmpfangen"}),
                       Line("22", {" [m]+1", "=m", "C"}), Line("45", {})});
  const std::string stopped =
      folder.Write("stopped.QZ4", {Line("22", {" Stumm", "=DDENAME"}), Line("31", {"P600"}),
                                   Line("5", {"C"}), Line("19", {" DDE_Befehl"}), Line("45", {})});
  const std::string sender = folder.Write(
      "sender.QZ4", {Ticks("t0"), Line("48", {" eins", "Xquazor", "TBench", "E"}), Ticks("t1"),
                     Line("48", {" zwei", "Xquazor", "TBench", "E"}), Ticks("t2"),
                     Line("33", {"Zi", "S1", "E100"}),
                     Line("48", {" [i]", "Xquazor", "TBench", "E"}), Line("34", {}), Ticks("t3"),
                     Line("33", {"Zi", "S1", "E100"}), Line("22", {" [i]", "=EXTERNEMELDUNG"}),
                     Line("34", {}), Ticks("t4"), Line("5", {"M[t0] [t1] [t2] [t3] [t4]", "C"})});
  std::unique_ptr<QProcess> served = folder.Start(receiver, "receiver.log");
  std::unique_ptr<QProcess> silent = folder.Start(stopped, "stopped.log");
  if (stop) kill(static_cast<pid_t>(silent->processId()), SIGSTOP);
  std::vector<double> first, second, commands, messages;
  for (auto _ : state) {
    std::unique_ptr<QProcess> run = folder.Start(sender, "sender.log");
    run->waitForFinished(kFinishMs);
    std::stringstream ticks(folder.LastBox("sender.log"));
    double t[5] = {};
    for (double& each : t) ticks >> each;
    first.push_back(t[1] - t[0]);
    second.push_back(t[2] - t[1]);
    commands.push_back(t[3] - t[2]);
    messages.push_back(t[4] - t[3]);
  }
  const auto mean = [](const std::vector<double>& values) {
    double sum = 0;
    for (const double value : values) sum += value;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
  };
  state.counters["first_ms"] = mean(first);
  state.counters["second_ms"] = mean(second);
  state.counters["commands100_ms"] = mean(commands);
  state.counters["messages100_ms"] = mean(messages);
  silent->kill();
  silent->waitForFinished();
  served->kill();
  served->waitForFinished();
}
BENCHMARK(BM_StoppedPeer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QCoreApplication>(argc, argv); }
