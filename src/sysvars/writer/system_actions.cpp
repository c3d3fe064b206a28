#include "sysvars/writer/system_actions.h"

#include <QFile>
#include <QProcess>
#include <optional>
#include <string_view>

#include "core/errors/error_report.h"
#include "core/writers/writer_table.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "platform/app/core_application.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "platform/x11/send_keys_syntax.h"

namespace qz {
namespace {

constexpr int kLookupTimeoutMs = 5000;
constexpr int kNoDialApplication = -2;
constexpr int kBadNumber = -4;

// The value's parts at ";" or ",", each as written (quotes and blanks kept).
struct ValueParts {
  std::string first;
  std::string second;
  std::string third;
  std::string fourth;
};

ValueParts SplitRaw(std::string_view value, int parts) {
  ValueParts p;
  if (parts == 2) p.third = "~~";
  if (parts == 3) p.fourth = "~~";
  SplitParams(value, p.first, p.second, p.third, p.fourth, true);
  return p;
}

// The first line of /etc/os-release's PRETTY_NAME, quotes removed; "Linux"
// when there is none.
std::string SystemPrettyName() {
  QFile file("/etc/os-release");
  if (file.open(QIODevice::ReadOnly)) {
    while (!file.atEnd()) {
      const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
      if (!line.startsWith("PRETTY_NAME=")) continue;
      QString name = line.mid(12);
      if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
          name.back() == name.front()) {
        name = name.mid(1, name.size() - 2);
      }
      if (!name.isEmpty()) return QStringToAnsi(name);
    }
  }
  return "Linux";
}

// A telephone number holds digits, blanks and the dial characters.
bool DialableNumber(std::string_view number) {
  if (number.empty()) return false;
  for (const char c : number) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && std::string_view(" +-()/*#.,!WwPpTt").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool TelHandlerExists() {
  Application();
  QProcess query;
  query.start("xdg-mime", {"query", "default", "x-scheme-handler/tel"});
  if (!query.waitForFinished(kLookupTimeoutMs)) {
    query.kill();
    query.waitForFinished();
    return false;
  }
  return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

// 0 when the desktop took the number; -2 no application, -4 not a number.
int DialNumber(std::string_view number) {
  if (!DialableNumber(number)) return kBadNumber;
  if (!TelHandlerExists()) return kNoDialApplication;
  std::string compact;
  for (const char c : number) {
    if (c != ' ') compact += c;
  }
  // One argument, no shell: the number cannot become a command.
  return QProcess::startDetached("xdg-open", {AnsiToQString("tel:" + compact)})
             ? 0
             : kNoDialApplication;
}

std::string DialError(int result) {
  switch (result) {
    case -2:
      return "Keine W\xE4hlanwendung gefunden.";
    case -3:
      return "Zu viele anstehende Anrufe.";
    case -4:
      return "Ung\xFCltige Telefonnummer.";
    default:
      return "Unbekannter Fehler.";
  }
}

}  // namespace

void WriteCurrentFolder(const SysVarName&, std::string& value, std::string&) {
  if (value.empty()) return;
  if (const std::optional<std::string> path = MapPath(value)) SetCurrentFolder(*path);
}

void WriteWindowsAbout(const SysVarName&, std::string& value, std::string&) {
  const ValueParts parts = SplitRaw(value, 2);
  // "caption#first line", as the system's about box reads its application text.
  std::string caption = parts.second;
  std::string application = parts.second;
  if (const size_t hash = parts.second.find('#'); hash != std::string::npos) {
    caption = parts.second.substr(0, hash);
    application = parts.second.substr(hash + 1);
  }
  const std::string text = application + "\r\n" + SystemPrettyName() + "\r\n" + parts.first;
  MessageBox(text,
             "Info \xFC"
             "ber " +
                 caption,
             mb::kIconInformation);
}

void WriteDialNumber(const SysVarName&, std::string& value, std::string&) {
  const ValueParts parts = SplitRaw(value, 4);
  const int result = DialNumber(TrimBlanks(parts.first));
  if (result != 0 && CurrentScript().ShowErrors) {
    ReportScriptError(DialError(result), "Fehler beim W\xE4hlen");
  }
}

void RegisterSystemActions() {
  RegisterKeywordWriter("PFAD", WriteCurrentFolder);
  RegisterKeywordWriter("AKTPFAD", WriteCurrentFolder);
  RegisterKeywordWriter("WINDOWSABOUT", WriteWindowsAbout);
  RegisterKeywordWriter(
      "NUMMERW\xC4"
      "HLEN",
      WriteDialNumber);
}

}  // namespace qz
