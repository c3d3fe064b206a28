// An example plug-in control for number 62 ("Textwerkzeug"). Copy the built
// library into the folder "plugins" beside quazor; a script then writes
//   command 62 with the main parameter "Hallo [Name]" and the option "=Gedreht"
// to store the expanded text, reversed, in the variable Gedreht, and reads
// [TEXTWERK.LAENGE Hallo Welt] (10) and [TEXTWERK.GROSS Hallo] (HALLO).
// Assigning a file name to TEXTWERK.PROTOKOLL makes the control write each text
// it reverses into that file, one a line; the host's call of the control's
// Dispose() at the end closes the file with the line "Ende".
//
// The control asks the host for what it needs through its signal hostRequest:
// "SplitLineO" gives the line's main parameter expanded, "SplitVarName" the
// variable the line names, "SetVar" stores a variable of the script.
#include <QFile>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <QtPlugin>
#include <algorithm>

#include "quazor_objects.h"

namespace {

class TextToolsPlugin : public QObject {
  Q_OBJECT
  Q_PROPERTY(int CmdNumber READ cmdNumber)
  Q_PROPERTY(float Version READ version)

 public:
  using QObject::QObject;
  int cmdNumber() const { return 62; }
  float version() const { return 1.0f; }

  Q_INVOKABLE bool Init() { return true; }
  Q_INVOKABLE bool DoStop() { return true; }
  Q_INVOKABLE QVariantMap ComParas() const {
    return {
        {"Keyword", "Textwerkzeug"}, {"Comment", "Dreht Texte um und misst sie"}, {"Result", true}};
  }
  Q_INVOKABLE QVariantMap GetHelp() const { return {}; }
  Q_INVOKABLE QObject* SetCurrentForm(QObject* form) { return form; }
  Q_INVOKABLE QString VarCategory() const { return QStringLiteral("TEXTWERK"); }
  Q_INVOKABLE QString DoSubst(const QString& reference, const QString& args, bool) const {
    if (reference == QLatin1String("TEXTWERK.LAENGE")) return QString::number(args.size());
    if (reference == QLatin1String("TEXTWERK.GROSS")) return args.toUpper();
    return {};
  }
  Q_INVOKABLE bool SetSpecialVar(const QString& name, const QVariant& value) {
    if (name.compare(QLatin1String("TEXTWERK.PROTOKOLL"), Qt::CaseInsensitive) != 0) return false;
    log_.close();
    log_.setFileName(value.toString());
    if (!log_.fileName().isEmpty()) log_.open(QIODevice::Append | QIODevice::Text);
    return true;
  }
  // The log's last line, when there is a log.
  void Close() {
    if (!log_.isOpen()) return;
    log_.write("Ende\n");
    log_.close();
  }

  Q_INVOKABLE bool Execute(const QString& line) {
    QVariantList text{line, QVariant()};
    emit hostRequest("SplitLineO", &text);
    QVariantList variable{line, QVariant()};
    emit hostRequest("SplitVarName", &variable);
    QString reversed = text.value(0).toString();
    std::reverse(reversed.begin(), reversed.end());
    QVariantList store{variable.value(1), reversed};
    emit hostRequest("SetVar", &store);
    if (log_.isOpen()) log_.write(reversed.toUtf8() + "\n");
    return true;
  }

 signals:
  void hostRequest(const QString& name, QVariantList* params);

 private:
  QFile log_;
};

// The control itself shows nothing: it only carries the plug-in object.
class TextToolsControl : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QObject* PlugInClass READ plugInClass)

 public:
  explicit TextToolsControl(QWidget* parent)
      : QWidget(parent), plugin_(new TextToolsPlugin(this)) {}
  QObject* plugInClass() const { return plugin_; }
  // The host calls it once when it takes the control down.
  Q_INVOKABLE void Dispose() { plugin_->Close(); }

 private:
  TextToolsPlugin* plugin_;
};

class TextToolsFactory : public QObject, public QzObjectFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QzObjectFactory_iid FILE "text_tools_control.json")
  Q_INTERFACES(QzObjectFactory)

 public:
  QStringList progIds() const override { return {QStringLiteral("QzPI62.QzPICtrl")}; }
  QObject* create(const QString& progId, QWidget* parent) override {
    if (progId.compare(QStringLiteral("QzPI62.QzPICtrl"), Qt::CaseInsensitive) != 0) return nullptr;
    return new TextToolsControl(parent);
  }
};

}  // namespace

#include "text_tools_control.moc"
