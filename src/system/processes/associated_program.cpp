#include "system/processes/associated_program.h"

#include <unistd.h>

#include <QMimeDatabase>
#include <QStandardPaths>
#include <QString>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/text.h"
#include "system/processes/child_process.h"
#include "system/processes/program_launch.h"

namespace qz {
namespace {

std::string Setting(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

// The folders that hold desktop entries, the user's first.
std::vector<std::string> ApplicationFolders() {
  const char* home = std::getenv("HOME");
  std::vector<std::string> folders = {
      Setting("XDG_DATA_HOME", std::string(home ? home : "") + "/.local/share")};
  const std::string shared = Setting("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  for (size_t start = 0; start <= shared.size();) {
    size_t end = shared.find(':', start);
    if (end == std::string::npos) end = shared.size();
    if (end > start) folders.push_back(shared.substr(start, end - start));
    start = end + 1;
  }
  for (std::string& folder : folders) folder += "/applications/";
  return folders;
}

std::string DefaultApplication(const std::string& mimeType) {
  SpawnRequest request;
  request.argv = {"xdg-mime", "query", "default", mimeType};
  request.searchPath = true;
  request.captureOutput = true;
  ChildProcess query(request);
  if (!query.Started()) return {};
  std::string output = query.ReadOutput(ScriptWaitHooks());
  query.Wait(ScriptWaitHooks());
  const size_t end = output.find_first_of("\r\n");
  return end == std::string::npos ? output : output.substr(0, end);
}

// The first word of the Exec line of the desktop entry (quoted or not).
std::optional<std::string> ExecProgram(const std::string& entryFile) {
  std::ifstream entry(entryFile);
  if (!entry) return std::nullopt;
  bool inEntryGroup = false;
  for (std::string line; std::getline(entry, line);) {
    if (line.starts_with("[")) inEntryGroup = line.starts_with("[Desktop Entry]");
    if (!inEntryGroup || !line.starts_with("Exec=")) continue;
    const std::string_view exec = std::string_view(line).substr(5);
    if (exec.starts_with('"')) {
      const size_t close = exec.find('"', 1);
      return std::string(exec.substr(1, close == std::string_view::npos ? close : close - 1));
    }
    return std::string(exec.substr(0, exec.find(' ')));
  }
  return std::nullopt;
}

std::optional<std::string> DesktopEntryProgram(const std::string& application) {
  std::string vendorPath = application;
  if (const size_t dash = vendorPath.find('-'); dash != std::string::npos) vendorPath[dash] = '/';
  for (const std::string& folder : ApplicationFolders()) {
    for (const std::string& name : {application, vendorPath}) {
      if (std::optional<std::string> program = ExecProgram(folder + name)) return program;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string FindAssociatedProgram(const std::string& nativeFile) {
  const QString mimeType =
      QMimeDatabase().mimeTypeForFile(QString::fromStdString(nativeFile)).name();
  const std::string application = DefaultApplication(mimeType.toStdString());
  if (application.empty()) return {};
  const std::optional<std::string> program = DesktopEntryProgram(application);
  if (!program || program->empty()) return {};
  if (program->find('/') != std::string::npos) {
    return access(program->c_str(), X_OK) == 0 ? *program : std::string();
  }
  return QStandardPaths::findExecutable(QString::fromStdString(*program)).toStdString();
}

}  // namespace qz
