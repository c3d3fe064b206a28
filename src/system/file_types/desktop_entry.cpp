#include "system/file_types/desktop_entry.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <string_view>

namespace qz {
namespace {

constexpr qint64 kMostBytes = 64 * 1024;

// The first word of an Exec value: up to a blank, or a double-quoted word in
// which a backslash takes the next character as it is.
std::string FirstWord(std::string_view exec) {
  const size_t start = exec.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  exec.remove_prefix(start);
  if (!exec.starts_with('"')) return std::string(exec.substr(0, exec.find(' ')));
  std::string word;
  for (size_t i = 1; i < exec.size() && exec[i] != '"'; ++i) {
    if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
    word += exec[i];
  }
  return word;
}

// A value with the escapes of desktop-entry strings (\s, \n, \t, \r, \\) resolved.
std::string Unescaped(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  return text;
}

}  // namespace

std::optional<DesktopEntry> ReadDesktopEntry(const std::string& nativePath) {
  QFile file(QString::fromStdString(nativePath));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.read(kMostBytes);
  bool inEntry = false;
  bool found = false;
  DesktopEntry entry;
  for (const QByteArray& rawLine : bytes.split('\n')) {
    std::string_view line(rawLine.constData(), static_cast<size_t>(rawLine.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('[')) {
      inEntry = line.starts_with("[Desktop Entry]");
      found = found || inEntry;
      continue;
    }
    if (!inEntry) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = line.substr(0, equals);
    while (key.ends_with(' ')) key.remove_suffix(1);
    std::string_view value = line.substr(equals + 1);
    while (value.starts_with(' ')) value.remove_prefix(1);
    if (key == "Exec") entry.program = FirstWord(Unescaped(value));
    if (key == "Icon") entry.icon = Unescaped(value);
  }
  if (!found) return std::nullopt;
  return entry;
}

std::string FindDesktopEntry(const std::string& desktopId) {
  if (desktopId.empty() || desktopId.find('/') != std::string::npos) return {};
  return QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                QString::fromStdString(desktopId))
      .toStdString();
}

}  // namespace qz
