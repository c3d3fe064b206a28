#pragma once
// The object foreign script code sees as "Quazor": it reads and sets the
// script's variables (system variables included), runs script labels now or
// just after the code returns, names the run time's version and raises script
// errors. It has no state of its own; the program's side does every member, and
// a failure there reaches the code as its error.
#include <QObject>
#include <QString>

#include "extensions/script_languages/javascript_module.h"

namespace qz {

class QuazorBridge : public QObject {
  Q_OBJECT

 public:
  explicit QuazorBridge(ScriptBridgeHost& host) : host_(host) {}

  Q_INVOKABLE QString Version() const;
  Q_INVOKABLE QString Var(const QString& name) const;
  Q_INVOKABLE void Var(const QString& name, const QString& value);
  // Always false.
  Q_INVOKABLE bool Aufruf(const QString& label);
  Q_INVOKABLE bool GeheZu(const QString& label);
  // Always 0.
  Q_INVOKABLE int RaiseError(const QString& text, const QString& title = QString(),
                             bool onlyIfError = false, bool handleError = false);

 private:
  // The answer's failure as the code's error; the answer itself.
  const BridgeAnswer& Checked(const char* member, const BridgeAnswer& answer) const;

  ScriptBridgeHost& host_;
};

}  // namespace qz
