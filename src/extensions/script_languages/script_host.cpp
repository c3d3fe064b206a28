#include "extensions/script_languages/script_host.h"

#include <exception>
#include <memory>
#include <string>

#include "core/calls/label_calls.h"
#include "core/calls/label_timer.h"
#include "core/errors/error_report.h"
#include "core/substitution/substitution.h"
#include "extensions/script_languages/javascript_module.h"
#include "extensions/script_languages/script_watchdog.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/app_version.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/libraries/program_module.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr const char* kLanguageMissing =
    "Die gew\xFCnscht Skriptsprache steht nicht zur Verf\xFCgung!";

void RefuseVbScript() {
  MessageBox(
      std::string(kLanguageMissing) + "\r\n\r\nVBScript wird unter Linux nicht unterst\xFCtzt.",
      "Fehler", mb::kOk | mb::kIconWarning);
}

// The bridge's members on the current script; a failure inside becomes the
// answer's failure, which the engine raises in the code.
class ProgramBridgeHost final : public ScriptBridgeHost {
 public:
  // The time limit starts after the engine is made; until then there is none.
  void Watch(ScriptWatchdog& watch) { watch_ = &watch; }

  QString Version() override { return AnsiToQString(GetAppVersion()); }
  BridgeAnswer Var(const QString& name) override {
    return Guarded([&](BridgeAnswer& answer) {
      answer.text = AnsiToQString(SubstVars("[" + QStringToAnsi(name) + "]", false));
    });
  }
  BridgeAnswer SetVar(const QString& name, const QString& value) override {
    return Guarded([&](BridgeAnswer&) {
      // The context is kept alive across the call: the writer may run script code.
      const std::shared_ptr<clVarContext> variables = CurrentScript().Variables;
      if (variables) variables->SetVar(QStringToAnsi(name), QStringToAnsi(value));
    });
  }
  BridgeAnswer Aufruf(const QString& label) override {
    return Guarded([&](BridgeAnswer&) {
      const PausedWatch paused(watch_);
      int16_t mode = eventmode::kEvent;
      CallEventLabel(QStringToAnsi(label), mode, false);
    });
  }
  BridgeAnswer GeheZu(const QString& label) override {
    return Guarded([&](BridgeAnswer& answer) {
      answer.yes = StartLabelTimer(QStringToAnsi(label), kDeferredLabelMs);
    });
  }
  BridgeAnswer RaiseError(const QString& text, const QString& title, bool onlyIfError,
                          bool handleError) override {
    return Guarded([&](BridgeAnswer&) {
      const PausedWatch paused(watch_);
      ReportScriptError(QStringToAnsi(text), QStringToAnsi(title), onlyIfError ? -1 : 0,
                        handleError);
    });
  }

 private:
  template <class Body>
  static BridgeAnswer Guarded(Body&& body) {
    BridgeAnswer answer;
    try {
      body(answer);
    } catch (const ScriptFault& fault) {
      answer.failed = true;
      answer.failure = AnsiToQString(fault.Text());
    } catch (const std::exception& failure) {
      answer.failed = true;
      answer.failure = QString::fromLocal8Bit(failure.what());
    }
    return answer;
  }

  ScriptWatchdog* watch_ = nullptr;
};

// The engine's error as the pending failure, shown in the box of the run; the
// line of the error.
int16_t ReportEngineError(const ScriptOutcome& outcome) {
  PendingError& pending = Run().gError;
  pending.number = err::kIllegalCall;
  pending.text = QStringToAnsi(outcome.text);
  ShowRuntimeError("Zeile " + std::to_string(outcome.line) + ", Spalte 0", "MS-Script");
  return static_cast<int16_t>(outcome.line);
}

// A new engine of the module; null when the module is missing or unusable,
// after the box that tells the script's user that the language is not there.
std::unique_ptr<JavaScriptEngine> MakeJavaScriptEngine(ScriptBridgeHost& host) {
  static ProgramModule module(kJavaScriptModuleFile, kJavaScriptFactory, kJavaScriptPackage);
  MakeJavaScriptEngineFunction* make = module.Get<MakeJavaScriptEngineFunction>();
  std::unique_ptr<JavaScriptEngine> engine(make ? make(kJavaScriptModuleVersion, &host) : nullptr);
  if (engine) return engine;
  std::string text = kLanguageMissing;
  if (!module.MissingPackage().empty()) {
    text += "\r\n\r\nDas Paket " + module.MissingPackage() +
            " ist nicht installiert (apt install " + module.MissingPackage() + ").";
  }
  MessageBox(text, "Fehler", mb::kOk | mb::kIconWarning);
  return engine;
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
  ProgramBridgeHost host;
  const std::unique_ptr<JavaScriptEngine> engine = MakeJavaScriptEngine(host);
  if (!engine) return 0;
  ScriptWatchdog watch(timeoutMs, [&engine] { engine->Interrupt(); });
  host.Watch(watch);
  const bool callsProcedure = IsScriptProgram(code) && RunsProcedure(code, procName);
  const QString procedure =
      callsProcedure ? AnsiToQString(procName.empty() ? "Main" : procName) : QString();
  const ScriptOutcome outcome = engine->Run(AnsiToQString(code), procedure);
  return outcome.failed ? ReportEngineError(outcome) : 0;
}

}  // namespace qz
