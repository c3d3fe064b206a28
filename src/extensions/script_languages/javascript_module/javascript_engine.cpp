// The JavaScript module: Qt's JavaScript engine with the bridge object "Quazor",
// whose members are also global functions, so code may leave out "Quazor.".
#include <QJSEngine>
#include <QJSValue>
#include <algorithm>
#include <type_traits>

#include "extensions/script_languages/javascript_module.h"
#include "extensions/script_languages/javascript_module/bridge_object.h"
#include "extensions/script_languages/javascript_module/loop_lines.h"

namespace qz {
namespace {

constexpr const char* kGlobalMembers =
    "function Version() { return Quazor.Version.apply(Quazor, arguments); }\n"
    "function Var() { return Quazor.Var.apply(Quazor, arguments); }\n"
    "function Aufruf() { return Quazor.Aufruf.apply(Quazor, arguments); }\n"
    "function GeheZu() { return Quazor.GeheZu.apply(Quazor, arguments); }\n"
    "function RaiseError() { return Quazor.RaiseError.apply(Quazor, arguments); }\n";

class QtJavaScriptEngine final : public JavaScriptEngine {
 public:
  explicit QtJavaScriptEngine(ScriptBridgeHost& host) : bridge_(host) {
    // The engine refers to the bridge, which it must not delete: the bridge
    // goes first, as a member made after the engine.
    QJSEngine::setObjectOwnership(&bridge_, QJSEngine::CppOwnership);
    engine_.globalObject().setProperty(QStringLiteral("Quazor"), engine_.newQObject(&bridge_));
    engine_.evaluate(QString::fromLatin1(kGlobalMembers));
  }

  ScriptOutcome Run(const QString& code, const QString& procedure) override {
    const QString loopLine = QLatin1String(kLoopLineVariable);
    engine_.globalObject().setProperty(loopLine, 0);
    // Marks the scan got wrong would leave the code malformed: such code runs
    // unmarked, so a syntax error is always the code's own.
    const QString marked = MarkLoopLines(code);
    QJSValue result = engine_.evaluate(marked != code && Parses(marked) ? marked : code);
    if (!result.isError() && !procedure.isEmpty()) {
      QJSValue function = engine_.globalObject().property(procedure);
      if (function.isCallable()) result = function.call();
    }
    if (!result.isError()) return {};
    // An interruption names no line: it is the line of the loop the time ran
    // out in, or line 1 outside any loop, so the caller still tells that the
    // code failed.
    int line = result.property(QStringLiteral("lineNumber")).toInt();
    if (line <= 0) line = engine_.globalObject().property(loopLine).toInt();
    return {true, std::max(1, line), result.toString()};
  }

  void Interrupt() override { engine_.setInterrupted(true); }

 private:
  // Whether the engine takes the code, which is compiled (as the body of a
  // function) and not run.
  bool Parses(const QString& code) {
    const QJSValue function = engine_.globalObject().property(QStringLiteral("Function"));
    return !function.callAsConstructor({code}).isError();
  }

  QJSEngine engine_;
  QuazorBridge bridge_;
};

}  // namespace
}  // namespace qz

extern "C" __attribute__((visibility("default"))) qz::JavaScriptEngine* QuazorMakeJavaScriptEngine(
    int version, qz::ScriptBridgeHost* host) {
  static_assert(std::is_same_v<decltype(QuazorMakeJavaScriptEngine), qz::MakeJavaScriptEngineFunction>);
  if (version != qz::kJavaScriptModuleVersion || !host) return nullptr;
  return new qz::QtJavaScriptEngine(*host);
}
