// A serial reply of 64 KB and of 1 MB read in line mode from a pseudo-terminal,
// with the run's events let run between the bytes as the command does. Goal: the
// cost grows linearly with the reply, 1 MB under 2 s.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <string>
#include <thread>

#include "platform/runtime.h"
#include "system/processes/program_launch.h"
#include "system/serial/com_port.h"

namespace {

// Feeds the device side with the reply while the port reads it.
void Feed(int master, const std::string& reply) {
  size_t done = 0;
  while (done < reply.size()) {
    const ssize_t count = write(master, reply.data() + done, reply.size() - done);
    if (count > 0) {
      done += static_cast<size_t>(count);
    } else {
      pollfd request{master, POLLOUT, 0};
      if (poll(&request, 1, 5000) <= 0) return;
    }
  }
}

void BM_LineReply(benchmark::State& state) {
  int argc = 1;
  char name[] = "com_port_bench";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  qz::Runtime runtime;
  qz::ScopedRuntime use(runtime);
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  setenv("QUAZOR_COM9", ptsname(master), 1);
  if (qz::OpenComPort("COM9:", "115200") != 0) {
    state.SkipWithError("the port did not open");
    return;
  }
  const std::string reply = std::string(static_cast<size_t>(state.range(0)), 'x') + "\r\n";
  const qz::WaitHooks hooks = qz::ScriptWaitHooks();
  for (auto _ : state) {
    std::thread device(Feed, master, reply);
    const std::string got = qz::ReadComPort(-1, "", 10, hooks);
    device.join();
    if (got.size() + 2 != reply.size()) state.SkipWithError("reply cut");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  qz::CloseComPort();
  close(master);
}
BENCHMARK(BM_LineReply)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
