// The JavaScript module: Qt's JavaScript engine with the bridge object "Quazor",
// whose members are also global functions, so code may leave out "Quazor.".
#include <QJSEngine>
#include <QJSValue>
#include <algorithm>
#include <type_traits>

#include "extensions/script_languages/javascript_module.h"
#include "extensions/script_languages/javascript_module/bridge_object.h"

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
    QJSValue result = engine_.evaluate(code);
    if (!result.isError() && !procedure.isEmpty()) {
      QJSValue function = engine_.globalObject().property(procedure);
      if (function.isCallable()) result = function.call();
    }
    if (!result.isError()) return {};
    // An interruption names no line and counts as line 1, so the caller still
    // tells that the code failed.
    const int line = std::max(1, result.property(QStringLiteral("lineNumber")).toInt());
    return {true, line, result.toString()};
  }

  void Interrupt() override { engine_.setInterrupted(true); }

 private:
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
