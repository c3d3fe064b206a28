#pragma once
// The tclsh peers of the benchmarks, measured in the same run as ours. A timed
// peer is a Tcl script whose last output line gives the microseconds its measured
// part took (it prepares its data outside that part, as ours does); a whole run
// is timed from start to exit, for start-up costs. Without tclsh the peer is
// skipped with that reason, and the comparison reporter says it was not measured.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <string>

namespace bench {

inline QString TclShell() { return QStandardPaths::findExecutable("tclsh"); }

// Starting a peer's process leaves the upper halves of this thread's vector
// registers in use, and every SSE instruction of whatever runs next pays for
// mixing them: a benchmark of ours that followed a peer ran a quarter slower than
// alone. They are cleared after each peer, so each benchmark starts as it would
// alone.
inline void ClearUpperVectorState() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx")) asm volatile("vzeroupper");
#endif
}

// Runs the script once per iteration and takes the time it printed last
// (register the benchmark with UseManualTime).
inline void RunTimedTcl(benchmark::State& state, const std::string& tclScript) {
  const QString tclsh = TclShell();
  QTemporaryFile file;
  if (tclsh.isEmpty() || !file.open()) {
    state.SkipWithError("tclsh not found: no comparison");
    for (auto _ : state) {
    }
    return;
  }
  file.write(tclScript.data(), static_cast<qint64>(tclScript.size()));
  file.flush();
  for (auto _ : state) {
    QProcess process;
    process.start(tclsh, {file.fileName()});
    process.waitForFinished(-1);
    ClearUpperVectorState();
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    const double microseconds = lines.last().trimmed().toDouble();
    if (microseconds <= 0) {
      state.SkipWithError("tclsh gave no time");
      break;
    }
    state.SetIterationTime(microseconds / 1e6);
  }
}

// Times one whole run of a program from its start to its exit, once per
// iteration (register with UseManualTime); false when it could not run.
inline bool RunWholeProcess(benchmark::State& state, const QString& program,
                            const QStringList& arguments, const QProcessEnvironment& environment) {
  for (auto _ : state) {
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    const bool finished = process.waitForFinished(-1);
    ClearUpperVectorState();
    if (!finished || process.exitStatus() != QProcess::NormalExit) {
      state.SkipWithError(("could not run " + program.toStdString()).c_str());
      return false;
    }
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  return true;
}

}  // namespace bench
