#include "extensions/script_languages/javascript_module/bridge_object.h"

#include <QJSEngine>

namespace qz {

const BridgeAnswer& QuazorBridge::Checked(const char* member, const BridgeAnswer& answer) const {
  if (!answer.failed) return answer;
  if (QJSEngine* engine = qjsEngine(this)) {
    engine->throwError(QString::fromLatin1(member) + ": " + answer.failure);
  }
  return answer;
}

QString QuazorBridge::Version() const { return host_.Version(); }

QString QuazorBridge::Var(const QString& name) const {
  const BridgeAnswer answer = host_.Var(name);
  return Checked("Var", answer).failed ? QString() : answer.text;
}

void QuazorBridge::Var(const QString& name, const QString& value) {
  Checked("Var", host_.SetVar(name, value));
}

bool QuazorBridge::Aufruf(const QString& label) {
  Checked("Aufruf", host_.Aufruf(label));
  return false;
}

bool QuazorBridge::GeheZu(const QString& label) {
  const BridgeAnswer answer = host_.GeheZu(label);
  return !Checked("GeheZu", answer).failed && answer.yes;
}

int QuazorBridge::RaiseError(const QString& text, const QString& title, bool onlyIfError,
                             bool handleError) {
  Checked("RaiseError", host_.RaiseError(text, title, onlyIfError, handleError));
  return 0;
}

}  // namespace qz
