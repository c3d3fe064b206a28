#include "system/shortcuts/shortcut_chain.h"

#include <QFile>
#include <QString>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "system/file_types/desktop_entry.h"
#include "system/processes/windows_arguments.h"
#include "system/shortcuts/shell_link.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::string MappedOrEmpty(const std::string& scriptPath) {
  if (scriptPath.empty()) return {};
  return MapPath(scriptPath).value_or(std::string());
}

// The bytes of a shell link file; nothing for a file that is none or too large.
// Only the header is read of other files.
std::optional<std::string> ShellLinkBytes(const std::string& path) {
  constexpr qint64 kHeaderBytes = 0x4C;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMostShellLinkBytes) return std::nullopt;
  if (!LooksLikeShellLink(file.read(kHeaderBytes).toStdString())) return std::nullopt;
  if (!file.seek(0)) return std::nullopt;
  const QByteArray bytes = file.read(kMostShellLinkBytes + 1);
  if (bytes.size() > kMostShellLinkBytes) return std::nullopt;
  return bytes.toStdString();
}

std::optional<ShortcutFields> FieldsOfShellLink(const std::string& path) {
  const std::optional<std::string> bytes = ShellLinkBytes(path);
  if (!bytes) return std::nullopt;
  const std::optional<ShellLink> link = ReadShellLink(*bytes);
  if (!link) return std::nullopt;
  const std::string target = MappedOrEmpty(link->target);
  if (target.empty()) return std::nullopt;
  ShortcutFields fields;
  fields.target = target;
  for (const std::string& word : SplitWindowsArguments(link->arguments)) {
    fields.arguments.push_back(AnsiToUtf8(word));
  }
  fields.description = AnsiToUtf8(link->description);
  fields.workingFolder = MappedOrEmpty(link->workingFolder);
  fields.iconFile = MappedOrEmpty(link->iconLocation);
  fields.iconIndex = link->iconIndex;
  return fields;
}

std::optional<ShortcutFields> FieldsOfDesktopEntry(const std::string& path) {
  const std::optional<DesktopEntry> entry = ReadDesktopEntry(path);
  if (!entry || entry->program.empty()) return std::nullopt;
  ShortcutFields fields;
  fields.target = entry->program;
  fields.arguments = entry->arguments;
  fields.description = entry->comment;
  fields.workingFolder = entry->workingFolder;
  if (entry->icon.starts_with('/')) {
    fields.iconFile = entry->icon;
  } else {
    fields.iconName = entry->icon;
  }
  return fields;
}

// The launcher standing in for a missing "<stem>.lnk"; "" when there is none.
std::string LauncherForMissingLink(const std::string& path) {
  std::error_code error;
  if (!EndsWithNoCase(path, ".lnk") || fs::exists(fs::symlink_status(path, error))) return {};
  // Script names ignore case: "TEST.LNK" finds "Test.desktop".
  const std::string launcher =
      MappedOrEmpty(ToScriptPath(path.substr(0, path.size() - 4) + ".desktop"));
  return IsRegularFile(launcher) ? launcher : std::string();
}

// The member that path stands for: itself, or the launcher of a missing link.
std::string MemberPath(const std::string& path) {
  const std::string launcher = LauncherForMissingLink(path);
  return launcher.empty() ? path : launcher;
}

std::optional<ShortcutFields> FieldsOfMember(const std::string& member) {
  if (!member.starts_with('/') || !IsRegularFile(member)) return std::nullopt;
  if (std::optional<ShortcutFields> fields = FieldsOfShellLink(member)) return fields;
  if (EndsWithNoCase(member, ".desktop")) return FieldsOfDesktopEntry(member);
  return std::nullopt;
}

std::string ChainKey(const std::string& path) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

}  // namespace

ShortcutFields FollowShortcutChain(ShortcutFields fields) {
  std::set<std::string> reached;
  for (int step = 0; step < kMostChainMembers; ++step) {
    const std::string member = MemberPath(fields.target);
    if (!reached.insert(ChainKey(member)).second) break;
    std::optional<ShortcutFields> next = FieldsOfMember(member);
    if (!next) break;
    fields = std::move(*next);
  }
  return fields;
}

}  // namespace qz
