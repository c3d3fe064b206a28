#include "support/run_command.h"

#include <QProcess>

namespace qz::test {

CommandOutput RunCommand(const std::vector<std::string>& command,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         const std::string& folder) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : environment) {
    env.insert(QString::fromStdString(name), QString::fromStdString(value));
  }
  process.setProcessEnvironment(env);
  if (!folder.empty()) process.setWorkingDirectory(QString::fromStdString(folder));
  QStringList arguments;
  for (size_t index = 1; index < command.size(); ++index) {
    arguments << QString::fromStdString(command[index]);
  }
  process.start(QString::fromStdString(command[0]), arguments);
  CommandOutput result;
  if (!process.waitForFinished(300'000)) {
    process.kill();
    process.waitForFinished();
    return result;
  }
  result.out = process.readAllStandardOutput().toStdString();
  result.err = process.readAllStandardError().toStdString();
  if (process.exitStatus() == QProcess::NormalExit) result.exitCode = process.exitCode();
  return result;
}

}  // namespace qz::test
