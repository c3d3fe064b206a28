#include "system/session/event_log.h"

#include <syslog.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace qz {
namespace {

const char* EventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::kError:
      return "error";
    case EventKind::kWarning:
      return "warning";
    case EventKind::kInformation:
      return "information";
  }
  return "information";
}

int SyslogPriority(EventKind kind) {
  switch (kind) {
    case EventKind::kError:
      return LOG_ERR;
    case EventKind::kWarning:
      return LOG_WARNING;
    case EventKind::kInformation:
      return LOG_INFO;
  }
  return LOG_INFO;
}

std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    if (c == '\n')
      line += "\\n";
    else if (c == '\r')
      line += "\\r";
    else
      line += c;
  }
  return line;
}

}  // namespace

void WriteEventLog(EventKind kind, std::string_view text) {
  const std::string utf8 = AnsiToUtf8(text);
  if (const char* file = std::getenv("QUAZOR_EVENT_LOG"); file && *file) {
    std::ofstream log(file, std::ios::app | std::ios::binary);
    log << EventKindName(kind) << '\t' << OneLine(utf8) << '\n';
    return;
  }
  // syslog keeps the ident pointer, so it must outlive every call.
  static const std::string ident = AnsiToUtf8(ProgramName());
  openlog(ident.c_str(), LOG_PID, LOG_USER);
  syslog(SyslogPriority(kind), "%s", utf8.c_str());
}

}  // namespace qz
