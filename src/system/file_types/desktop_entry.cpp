#include "system/file_types/desktop_entry.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <string_view>
#include <utility>
#include <vector>

namespace qz {
namespace {

constexpr qint64 kMostBytes = 64 * 1024;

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

void SetExecOfEntry(DesktopEntry& entry, std::vector<std::string> words) {
  entry.program = words.empty() ? std::string() : words.front();
  if (!words.empty()) words.erase(words.begin());
  entry.arguments = std::move(words);
}

}  // namespace

std::vector<std::string> SplitExecWords(std::string_view exec) {
  std::vector<std::string> words;
  std::string word;
  bool started = false;
  bool keep = false;  // false while the word is nothing but field codes
  bool quoted = false;
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (started && keep) words.push_back(word);
      word.clear();
      started = keep = false;
      continue;
    }
    started = true;
    if (c == '"') {
      quoted = !quoted;
      keep = true;
    } else if (quoted && c == '\\' && i + 1 < exec.size()) {
      word += exec[++i];
      keep = true;
    } else if (c == '%' && i + 1 < exec.size()) {
      if (exec[++i] != '%') continue;
      word += '%';
      keep = true;
    } else {
      word += c;
      keep = true;
    }
  }
  if (started && keep) words.push_back(word);
  return words;
}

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
    if (key == "Exec") SetExecOfEntry(entry, SplitExecWords(Unescaped(value)));
    if (key == "Icon") entry.icon = Unescaped(value);
    if (key == "Comment") entry.comment = Unescaped(value);
    if (key == "Path") entry.workingFolder = Unescaped(value);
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
