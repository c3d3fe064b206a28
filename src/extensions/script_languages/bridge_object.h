#pragma once
// The object foreign script code sees as "Quazor": it reads and sets the
// script's variables (system variables included), runs script labels now or
// just after the code returns, names the run time's version and raises script
// errors. It has no state of its own; every member acts on the script context
// current when it is called. Texts cross as QString and are Windows-1252 inside.
#include <QObject>
#include <QString>

namespace qz {

class ScriptWatchdog;

class QuazorBridge : public QObject {
  Q_OBJECT

 public:
  // watch: paused while a label runs nested from the code; may be null.
  explicit QuazorBridge(ScriptWatchdog* watch = nullptr) : watch_(watch) {}

  // The run time's version "major.minor.revision".
  Q_INVOKABLE QString Version() const;
  // The expansion of "[" + name + "]": a script variable or any reference.
  Q_INVOKABLE QString Var(const QString& name) const;
  // Sets the variable of the current script; a system-variable name reaches
  // the system-variable writer.
  Q_INVOKABLE void Var(const QString& name, const QString& value);
  // Runs the label now as an event routine; always false.
  Q_INVOKABLE bool Aufruf(const QString& label);
  // Runs the label just after the code has returned; false when there is no
  // such label.
  Q_INVOKABLE bool GeheZu(const QString& label);
  // Reports a script error with the full Abort/Retry/Ignore box; always 0.
  Q_INVOKABLE int RaiseError(const QString& text, const QString& title = QString(),
                             bool onlyIfError = false, bool handleError = false);

 private:
  // Runs a member; a failure inside reaches the foreign code as its error.
  template <class Member>
  auto Guard(const char* member, Member&& body) const -> decltype(body());

  ScriptWatchdog* watch_;
};

}  // namespace qz
