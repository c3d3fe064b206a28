#pragma once
// Between the program and the JavaScript module, which holds Qt's JavaScript
// engine: the engine the module's factory makes, and the program's side of the
// bridge object "Quazor" that the code sees. Both are interfaces of abstract
// members only, so the module links against nothing of the program. The
// version changes with every change here; a module of another version makes no
// engine.
#include <QString>

namespace qz {

constexpr int kJavaScriptModuleVersion = 1;
constexpr const char* kJavaScriptModuleFile = "quazor_javascript.so";
// The package of Qt's JavaScript engine, which the program's package only recommends.
constexpr const char* kJavaScriptPackage = "libqt6qml6";
constexpr const char* kJavaScriptFactory = "QuazorMakeJavaScriptEngine";

// What a member of the bridge answers: its value, or the failure that reaches
// the code as its error.
struct BridgeAnswer {
  bool failed = false;
  QString failure;
  QString text;
  bool yes = false;
};

// The bridge's members as the program does them, on the script context current
// when they are called. Texts are Unicode here; the program keeps Windows-1252.
class ScriptBridgeHost {
 public:
  virtual ~ScriptBridgeHost() = default;
  // The run time's version "major.minor.revision".
  virtual QString Version() = 0;
  // text: the expansion of "[" + name + "]".
  virtual BridgeAnswer Var(const QString& name) = 0;
  virtual BridgeAnswer SetVar(const QString& name, const QString& value) = 0;
  // Runs the label now as an event routine, the time limit paused.
  virtual BridgeAnswer Aufruf(const QString& label) = 0;
  // Runs the label just after the code returned; yes: there is such a label.
  virtual BridgeAnswer GeheZu(const QString& label) = 0;
  // The full Abort/Retry/Ignore box of a script error, the time limit paused.
  virtual BridgeAnswer RaiseError(const QString& text, const QString& title, bool onlyIfError,
                                  bool handleError) = 0;
};

// How a run ended: an error names its line (at least 1) and the engine's text.
struct ScriptOutcome {
  bool failed = false;
  int line = 0;
  QString text;
};

class JavaScriptEngine {
 public:
  virtual ~JavaScriptEngine() = default;
  // Runs the code, then, when procedure is not empty and the code made a
  // function of that name, that function.
  virtual ScriptOutcome Run(const QString& code, const QString& procedure) = 0;
  // Ends the running code; may be called from any thread.
  virtual void Interrupt() = 0;
};

// The module's factory: a new engine the caller owns, whose bridge calls host
// (which outlives it); null for another version.
using MakeJavaScriptEngineFunction = JavaScriptEngine*(int version, ScriptBridgeHost* host);

}  // namespace qz
