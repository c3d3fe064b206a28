#include "system/shortcuts/launcher_text.h"

namespace qz {
namespace {

// The characters after which the Exec rules want a word quoted.
bool IsReservedInExec(char c) {
  static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#`()";
  return kReserved.find(c) != std::string_view::npos;
}

bool NeedsExecQuotes(std::string_view word) {
  if (word.empty()) return true;
  for (const char c : word) {
    if (IsReservedInExec(c)) return true;
  }
  return false;
}

void AddKey(std::string& text, std::string_view key, std::string_view value) {
  if (value.empty()) return;
  text.append(key).append("=").append(EscapedDesktopValue(value)).append("\n");
}

}  // namespace

std::string EscapedDesktopValue(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\t':
        escaped += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) escaped += c;
    }
  }
  return escaped;
}

std::string QuotedExecWord(std::string_view word) {
  const bool quoted = NeedsExecQuotes(word);
  std::string text = quoted ? "\"" : "";
  for (const char c : word) {
    if (c == '%') {
      text += "%%";
      continue;
    }
    if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) text += '\\';
    text += c;
  }
  if (quoted) text += '"';
  return text;
}

std::string LauncherText(const LauncherFields& fields) {
  std::string exec;
  for (const std::string& word : fields.command) {
    if (!exec.empty()) exec += ' ';
    exec += QuotedExecWord(word);
  }
  std::string text = "[Desktop Entry]\nType=Application\n";
  AddKey(text, "Name", fields.name);
  AddKey(text, "Comment", fields.comment);
  AddKey(text, "Path", fields.workingFolder);
  AddKey(text, "Exec", exec);
  AddKey(text, "Icon", fields.icon);
  text.append(kOwnLauncherKey).append("\n");
  return text;
}

bool IsOwnLauncherText(std::string_view text) {
  if (!text.starts_with("[Desktop Entry]\n")) return false;
  size_t at = text.find(kOwnLauncherKey);
  while (at != std::string_view::npos) {
    const size_t end = at + kOwnLauncherKey.size();
    if (text[at - 1] == '\n' && (end == text.size() || text[end] == '\n')) return true;
    at = text.find(kOwnLauncherKey, end);
  }
  return false;
}

}  // namespace qz
