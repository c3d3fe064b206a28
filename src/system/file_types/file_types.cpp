#include "system/file_types/file_types.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

#include "platform/app/core_application.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "system/file_types/desktop_entry.h"
#include "system/version_resource/ressource.h"

namespace qz {
namespace {

constexpr int kQueryTimeoutMs = 5000;

// The native path of an existing file or folder.
std::optional<QString> ExistingEntry(const std::string& scriptPath) {
  const std::optional<std::string> native = MapPath(scriptPath);
  if (!native) return std::nullopt;
  const QString path = QString::fromStdString(*native);
  if (!QFileInfo::exists(path)) return std::nullopt;
  return path;
}

QMimeType TypeOf(const QString& path) { return QMimeDatabase().mimeTypeForFile(path); }

// The desktop id of the user's default application for a MIME type, as
// xdg-mime reports it; "" when none is set or xdg-mime cannot run.
std::string DefaultApplication(const QString& mimeType) {
  Application();
  QProcess query;
  query.setProgram(QStringLiteral("xdg-mime"));
  query.setArguments({QStringLiteral("query"), QStringLiteral("default"), mimeType});
  query.setStandardInputFile(QProcess::nullDevice());
  query.setStandardErrorFile(QProcess::nullDevice());
  query.start();
  if (!query.waitForFinished(kQueryTimeoutMs)) {
    query.kill();
    query.waitForFinished(kQueryTimeoutMs);
    return {};
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
  const QByteArray output = query.readAllStandardOutput();
  return output.left(output.indexOf('\n')).trimmed().toStdString();
}

// The program a desktop entry runs, made a full path through the PATH.
std::string ProgramOfEntry(const std::string& desktopId) {
  const std::string file = FindDesktopEntry(desktopId);
  if (file.empty()) return {};
  const std::optional<DesktopEntry> entry = ReadDesktopEntry(file);
  if (!entry || entry->program.empty()) return {};
  const QString program = QString::fromStdString(entry->program);
  if (program.contains(QLatin1Char('/'))) return entry->program;
  const QString found = QStandardPaths::findExecutable(program);
  return found.isEmpty() ? entry->program : found.toStdString();
}

bool IsIconFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Reserved 0, type 1 (icon), at least one image.
  const QByteArray header = file.read(6);
  return header.size() == 6 && header[0] == 0 && header[1] == 0 && header[2] == 1 &&
         header[3] == 0 && (header[4] != 0 || header[5] != 0);
}

}  // namespace

std::string FileTypeName(const std::string& scriptPath) {
  const std::optional<QString> path = ExistingEntry(scriptPath);
  if (!path) return {};
  return QStringToAnsi(TypeOf(*path).comment());
}

std::string AssociatedProgram(const std::string& scriptPath) {
  const std::optional<QString> path = ExistingEntry(scriptPath);
  if (!path) return {};
  const QFileInfo info(*path);
  if (info.isFile() && info.isExecutable()) return ToScriptPath(path->toStdString());
  const QMimeType type = TypeOf(*path);
  QStringList types = {type.name()};
  types += type.allAncestors();
  for (const QString& name : types) {
    const std::string desktopId = DefaultApplication(name);
    if (desktopId.empty()) continue;
    const std::string program = ProgramOfEntry(desktopId);
    if (!program.empty()) return ToScriptPath(program);
  }
  return {};
}

int32_t IconCount(const std::string& scriptPath) {
  const std::optional<QString> path = ExistingEntry(scriptPath);
  if (!path || !QFileInfo(*path).isFile()) return 0;
  clRessource resource;
  resource.SetFilename(scriptPath);
  if (const uint32_t groups = resource.IconCount(); groups > 0) {
    return static_cast<int32_t>(groups);
  }
  if (IsIconFile(*path)) return 1;
  if (path->endsWith(QLatin1String(".desktop"))) {
    const std::optional<DesktopEntry> entry = ReadDesktopEntry(path->toStdString());
    return entry && !entry->icon.empty() ? 1 : 0;
  }
  return 0;
}

}  // namespace qz
