// 10,000 EXECUTE round trips from a client to a real run-time process that
// serves them with its DDE source (each runs the script's label DDE_Befehl).
// Goal: under 2 s for the 10,000.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "display/ipc/instance_link.h"

namespace {

constexpr int kRoundTrips = 10000;
constexpr int kAnswerMs = 5000;

void BM_ExecuteRoundTrips(benchmark::State& state) {
  QTemporaryDir folder;
  const std::string runtime = folder.filePath("runtime").toStdString();
  std::filesystem::create_directories(runtime);
  chmod(runtime.c_str(), 0700);
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
  const std::string script = folder.filePath("server.QZ4").toStdString();
  // DDENAME Bench, a long wait, and a label that counts the commands.
  std::ofstream(script, std::ios::binary)
      << "^Bench\r\nV81\r\n22\t0\t\t Bench\t=DDENAME\r\n31\t0\t\tP600\r\n5\t0\t\tC\r\n"
         "19\t0\t\t DDE_Befehl\r\n22\t0\t\t [n]+1\t=n\tC\r\n45\t0\t\r\n";
  QProcess server;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
  environment.insert("QUAZOR_DIALOG_LOG", folder.filePath("dialogs.log"));
  server.setProcessEnvironment(environment);
  server.start(QUAZOR_BINARY, {QString::fromStdString(script)});
  const std::string socket = runtime + "/quazor/" + std::to_string(server.processId());
  for (int i = 0; i < 400 && !std::filesystem::exists(socket); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  qz::InstanceLink link;
  if (!link.Open(socket, kAnswerMs) || !link.Ask({"HELLO", "quazor", "Bench"}, kAnswerMs)) {
    state.SkipWithError("no server");
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kRoundTrips; ++i) {
      const auto answer = link.Ask({"EXECUTE", "Befehl"}, kAnswerMs);
      if (!answer) {
        state.SkipWithError("no answer");
        break;
      }
    }
  }
  link.Ask({"EXECUTE", "BEENDEN"}, kAnswerMs);
  server.waitForFinished(5000);
}
BENCHMARK(BM_ExecuteRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
