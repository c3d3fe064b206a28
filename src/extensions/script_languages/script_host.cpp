#include "extensions/script_languages/script_host.h"

#include <QJSEngine>
#include <QJSValue>
#include <algorithm>
#include <string>

#include "core/errors/error_report.h"
#include "extensions/script_languages/bridge_object.h"
#include "extensions/script_languages/script_watchdog.h"
#include "model/script/run_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/text/text.h"

namespace qz {
namespace {

// The bridge's members as global functions, so the code may leave out "Quazor.".
constexpr const char* kGlobalMembers =
    "function Version() { return Quazor.Version.apply(Quazor, arguments); }\n"
    "function Var() { return Quazor.Var.apply(Quazor, arguments); }\n"
    "function Aufruf() { return Quazor.Aufruf.apply(Quazor, arguments); }\n"
    "function GeheZu() { return Quazor.GeheZu.apply(Quazor, arguments); }\n"
    "function RaiseError() { return Quazor.RaiseError.apply(Quazor, arguments); }\n";

void RefuseVbScript() {
  MessageBox("Die gew\xFCnscht Skriptsprache steht nicht zur Verf\xFCgung!\r\n\r\n"
             "VBScript wird unter Linux nicht unterst\xFCtzt.",
             "Fehler", mb::kOk | mb::kIconWarning);
}

// The engine's error as the pending failure, shown in the box of the run; the
// line of the error. An interruption names no line and counts as line 1, so
// the result still tells that the code failed.
int16_t ReportEngineError(const QJSValue& error) {
  const int line = std::max(1, error.property(QStringLiteral("lineNumber")).toInt());
  PendingError& pending = Run().gError;
  pending.number = err::kIllegalCall;
  pending.text = QStringToAnsi(error.toString());
  ShowRuntimeError("Zeile " + std::to_string(line) + ", Spalte 0", "MS-Script");
  return static_cast<int16_t>(line);
}

QJSValue RunCode(QJSEngine& engine, const std::string& code, const std::string& procName) {
  const QString text = AnsiToQString(code);
  if (!IsScriptProgram(code)) return engine.evaluate(text);
  QJSValue result = engine.evaluate(text);
  if (result.isError() || !RunsProcedure(code, procName)) return result;
  const QString name = AnsiToQString(procName.empty() ? std::string("Main") : procName);
  QJSValue procedure = engine.globalObject().property(name);
  return procedure.isCallable() ? procedure.call() : result;
}

}  // namespace

bool IsScriptProgram(std::string_view code) { return code.find("\r\n") != std::string_view::npos; }

bool RunsProcedure(std::string_view code, std::string_view procName) {
  const std::string header = "SUB " + UpperAnsi(procName.empty() ? "Main" : procName) + "(";
  return UpperAnsi(code).find(header) != std::string::npos;
}

int16_t RunWindowsScript(const std::string& language, const std::string& code,
                         const std::string& procName, int32_t timeoutMs) {
  if (UpperAnsi(language) == "V") {
    RefuseVbScript();
    return 0;
  }
  if (code.empty()) return 0;
  QJSEngine engine;
  ScriptWatchdog watch(timeoutMs, [&engine] { engine.setInterrupted(true); });
  QuazorBridge bridge(&watch);
  QJSEngine::setObjectOwnership(&bridge, QJSEngine::CppOwnership);
  engine.globalObject().setProperty(QStringLiteral("Quazor"), engine.newQObject(&bridge));
  engine.evaluate(QString::fromLatin1(kGlobalMembers));
  const QJSValue result = RunCode(engine, code, procName);
  if (result.isError()) return ReportEngineError(result);
  return 0;
}

}  // namespace qz
