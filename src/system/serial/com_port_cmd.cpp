#include "system/serial/com_port_cmd.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "system/processes/program_launch.h"
#include "system/script_variable.h"
#include "system/serial/com_port.h"

namespace qz {
namespace {

// The reply mode: 0 none, -1 a line or up to an end text, else a count of bytes.
constexpr int32_t kReplyUpToEnd = -1;
constexpr std::string_view kModemEscape = "+++";
// The modem takes "+++" as its escape only with this silence before and after.
constexpr std::chrono::seconds kGuardTime{1};
constexpr const char* kBadOptionsText = "Ung\xFCltige Angabe f\xFCr die serielle Schnittstelle";
constexpr const char* kComTitle = "COM-Port";

struct ComRequest {
  std::string variable;
  std::string port = "COM1:";
  std::string setting = "9600";
  std::string text;
  bool lineBreak = false;
  bool modemEscape = false;
  std::string endText;
  int32_t replyMode = 0;
  double timeoutSeconds = 0;
  bool keepOpen = false;
};

// A count of the classic 16-bit kind: beyond it the line fails with an overflow.
int32_t ComReplyCount(const std::string& expression) {
  const std::optional<int16_t> count = RoundToInt16(CalcExpr(expression));
  if (!count) RaiseError(err::kOverflow);
  return *count;
}

// The options in stored order; L closes the port where it stands.
ComRequest ReadComOptions(const clScriptLine& line) {
  ComRequest request;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    switch (name.empty() ? '\0' : name[0]) {
      case '=':
        request.variable = value;
        break;
      case 'C':
        request.port = "COM" + value + ":";
        break;
      case 'B':
        request.setting = value;
        break;
      case 'T':
        request.text = value;
        break;
      case 'R':
        request.lineBreak = true;
        break;
      case 'M':
        request.modemEscape = true;
        break;
      case 'E':
        request.replyMode = kReplyUpToEnd;
        break;
      case 'W':
        request.replyMode = kReplyUpToEnd;
        request.endText = value;
        break;
      case 'A':
        request.replyMode = ComReplyCount(value);
        break;
      case 'O':
        request.timeoutSeconds = CalcExpr(value);
        break;
      case 'K':
        request.keepOpen = true;
        break;
      case 'L':
        CloseComPort();
        break;
      default:
        break;
    }
  }
  return request;
}

void SendComText(const ComRequest& request, const WaitHooks& hooks) {
  std::string text = request.text;
  if (request.lineBreak) text += "\r\n";
  if (request.modemEscape) {
    // The guard times hold the run: no events, as the modem needs the silence.
    std::this_thread::sleep_for(kGuardTime);
    WriteComPort(kModemEscape, hooks);
    std::this_thread::sleep_for(kGuardTime);
  }
  WriteComPort(text, hooks);
}

}  // namespace

int ComPortCmd(clScriptLine& line) {
  ComRequest request;
  try {
    request = ReadComOptions(line);
  } catch (const ScriptFault& fault) {
    // A value the line cannot take (a reply count beyond 16 bits) is the user's
    // to see: the box with the line, and the port is left alone.
    ShowRuntimeErrorFor(fault.Number(), kBadOptionsText, kComTitle);
    return 0;
  }
  if (ComPort().gComPort == 0 && OpenComPort(request.port, request.setting) != 0) {
    CloseComPort();
    if (request.replyMode != 0) SetScriptVar(request.variable, {});
    ReportScriptError(
        "Fehler beim \xD6"
        "ffnen vom " +
            request.port,
        "Fehler");
    return 0;
  }
  const WaitHooks hooks = ScriptWaitHooks();
  if (!request.text.empty()) SendComText(request, hooks);
  if (request.replyMode != 0) {
    std::string reply =
        ReadComPort(request.replyMode, request.endText, request.timeoutSeconds, hooks);
    if (!request.variable.empty()) SetScriptVar(request.variable, std::move(reply));
  }
  if (!request.keepOpen) CloseComPort();
  return 0;
}

}  // namespace qz
