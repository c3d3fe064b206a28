#pragma once
// Another program the test starts and ends: killed at the end of the scope
// when it is still running.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qz::test {

class RunningProgram {
 public:
  RunningProgram(const QString& path, const QStringList& arguments) {
    process_.start(path, arguments);
    process_.waitForStarted();
  }
  ~RunningProgram() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  QProcess& Process() { return process_; }

 private:
  QProcess process_;
};

}  // namespace qz::test
