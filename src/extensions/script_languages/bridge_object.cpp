#include "extensions/script_languages/bridge_object.h"

#include <QJSEngine>
#include <exception>
#include <string>

#include "core/calls/label_calls.h"
#include "core/calls/label_timer.h"
#include "core/errors/error_report.h"
#include "core/substitution/substitution.h"
#include "extensions/script_languages/script_watchdog.h"
#include "model/script/script_state.h"
#include "platform/app_version.h"
#include "platform/fault.h"
#include "platform/text/text.h"

namespace qz {

template <class Member>
auto QuazorBridge::Guard(const char* member, Member&& body) const -> decltype(body()) {
  try {
    return body();
  } catch (const ScriptFault& fault) {
    if (QJSEngine* engine = qjsEngine(this)) {
      engine->throwError(QString::fromLatin1(member) + ": " + AnsiToQString(fault.Text()));
    }
  } catch (const std::exception& failure) {
    if (QJSEngine* engine = qjsEngine(this)) {
      engine->throwError(QString::fromLatin1(member) + ": " + QString::fromLocal8Bit(failure.what()));
    }
  }
  return decltype(body())();
}

QString QuazorBridge::Version() const { return AnsiToQString(GetAppVersion()); }

QString QuazorBridge::Var(const QString& name) const {
  return Guard("Var", [&] { return AnsiToQString(SubstVars("[" + QStringToAnsi(name) + "]", false)); });
}

void QuazorBridge::Var(const QString& name, const QString& value) {
  Guard("Var", [&] {
    // The context is kept alive across the call: the writer may run script code.
    const std::shared_ptr<clVarContext> variables = CurrentScript().Variables;
    if (variables) variables->SetVar(QStringToAnsi(name), QStringToAnsi(value));
  });
}

bool QuazorBridge::Aufruf(const QString& label) {
  return Guard("Aufruf", [&] {
    const PausedWatch paused(watch_);
    int16_t mode = eventmode::kEvent;
    CallEventLabel(QStringToAnsi(label), mode, false);
    return false;
  });
}

bool QuazorBridge::GeheZu(const QString& label) {
  return Guard("GeheZu", [&] { return StartLabelTimer(QStringToAnsi(label), kDeferredLabelMs); });
}

int QuazorBridge::RaiseError(const QString& text, const QString& title, bool onlyIfError,
                             bool handleError) {
  return Guard("RaiseError", [&] {
    const PausedWatch paused(watch_);
    ReportScriptError(QStringToAnsi(text), QStringToAnsi(title), onlyIfError ? -1 : 0, handleError);
    return 0;
  });
}

}  // namespace qz
