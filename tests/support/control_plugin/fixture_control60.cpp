// The plug-in control of the tests, number 60 ("QzPI60.QzPICtrl"). Its command
// drives one host request a line: the line's main parameter names the request,
// its options A to E give the request's parameters in order (read back through
// the host's own option requests), option U sends it wrapped in "UserEvent".
// What the request left in the parameters goes, joined by "|", into the script
// variable "Ergebnis" (through the host's SetVar). Its variable category
// FIXTURE60 echoes what it is asked and keeps what the script assigns; its
// FENSTER is the control's native window ID (for "SetToContainer") and EINGABE
// the text typed into the control. Return in the control's text field asks the
// host to run the script's label "Eingabe" (through "Interrupt"). The control's
// Dispose() appends "Dispose" to the file assigned to FIXTURE60.ENDE, and then,
// as FIXTURE60.ENDEART says, throws ("werfen") or crashes ("absturz").
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPrinter>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <QtPlugin>
#include <csignal>
#include <stdexcept>

#include "quazor_objects.h"

namespace {

// How many parameters each request takes.
int ParameterCount(const QString& request) {
  static const QVariantMap counts{
      {"GETNEXTOPTION", 5},  {"GETSINGLEOPTION", 4}, {"SINGLEOPTIONPRESENT", 3},
      {"SPLITVARNAME", 2},   {"SPLITLINE1", 4},      {"SPLITLINEO", 2},
      {"CALLERRORIR", 5},    {"RAISEERROR", 3},      {"INTERRUPT", 3},
      {"SUCHELABEL", 2},     {"GETCOLOR", 2},        {"GETPICTURE", 2},
      {"GETPICTUREHDC", 2},  {"GETPRINTER", 1},      {"RECHNE", 2},
      {"FINDFILE", 2},       {"DOSUBST", 2},         {"ACTIVATEWINDOW", 1},
      {"SETTOCONTAINER", 2}, {"GETLASTEVENT", 1},    {"SETVAR", 2}};
  return counts.value(request.toUpper(), 2).toInt();
}

QString ResultText(const QVariant& value) {
  if (value.typeId() == QMetaType::QImage) {
    const QImage image = value.value<QImage>();
    return QStringLiteral("Bild %1x%2").arg(image.width()).arg(image.height());
  }
  if (value.metaType() == QMetaType::fromType<QPrinter*>()) {
    return value.value<QPrinter*>() ? QStringLiteral("Drucker") : QStringLiteral("kein Drucker");
  }
  if (value.typeId() == QMetaType::QVariantMap) {
    return QStringLiteral("Ereignis ") + value.toMap().value(QStringLiteral("Name")).toString();
  }
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? "wahr" : "falsch";
  return value.toString();
}

class Fixture60Plugin : public QObject {
  Q_OBJECT
  Q_PROPERTY(int CmdNumber READ cmdNumber)
  Q_PROPERTY(float Version READ version)

 public:
  Fixture60Plugin(QWidget* control, QLineEdit* input) : QObject(control), input_(input) {
    connect(input, &QLineEdit::returnPressed, this, &Fixture60Plugin::InputDone);
  }
  int cmdNumber() const { return 60; }
  float version() const { return 1.5f; }

  Q_INVOKABLE bool Init() {
    ++inits_;
    return true;
  }
  Q_INVOKABLE bool DoStop() { return true; }
  Q_INVOKABLE QVariantMap ComParas() const {
    return {{"Keyword", "Teststeuerung"},
            {"DefPara", ""},
            {"ParaDef", ""},
            {"OptDef", "ABCDEU"},
            {"Comment", "Fixture der Steuerelement-Plug-ins"},
            {"Result", true}};
  }
  Q_INVOKABLE QVariantMap GetHelp() const { return {{"HelpFN", "fixture.hlp"}, {"HelpID", 60}}; }
  // Answers the window it was given, or itself (no script window) once asked to.
  Q_INVOKABLE QObject* SetCurrentForm(QObject* form) { return foreignForm_ ? this : form; }
  Q_INVOKABLE QString VarCategory() const { return QStringLiteral("FIXTURE60"); }
  Q_INVOKABLE QString DoSubst(const QString& reference, const QString& args, bool noUi) {
    if (reference.endsWith(QStringLiteral(".GESPEICHERT"))) return stored_;
    if (reference.endsWith(QStringLiteral(".INITS"))) return QString::number(inits_);
    if (reference.endsWith(QStringLiteral(".FENSTER"))) {
      return QString::number(static_cast<QWidget*>(parent())->winId());
    }
    if (reference.endsWith(QStringLiteral(".EINGABE"))) return input_->text();
    return reference + "(" + args + ")" + (noUi ? "?" : "!");
  }
  Q_INVOKABLE bool SetSpecialVar(const QString& name, const QVariant& value) {
    if (name.toUpper() == QLatin1String("FIXTURE60.ENDE")) {
      marker_ = value.toString();
      return true;
    }
    if (name.toUpper() == QLatin1String("FIXTURE60.ENDEART")) {
      endKind_ = value.toString();
      return true;
    }
    if (!name.toUpper().startsWith(QStringLiteral("FIXTURE60."))) return false;
    stored_ = value.toString();
    return true;
  }
  void Dispose() {
    QFile marker(marker_);
    if (!marker_.isEmpty() && marker.open(QIODevice::Append)) marker.write("Dispose\n");
    marker.close();
    if (endKind_ == QLatin1String("werfen")) throw std::runtime_error("Dispose geht schief");
    if (endKind_ == QLatin1String("absturz")) std::raise(SIGSEGV);
  }
  Q_INVOKABLE bool Execute(const QString& line) {
    QVariantList split{line, QVariant()};
    emit hostRequest("SplitLineO", &split);
    const QString request = split.value(0).toString();
    if (request == QLatin1String("FremdesFenster")) {
      foreignForm_ = true;
      return true;
    }
    QVariantList params;
    const QString names = QStringLiteral("ABCDE");
    for (int i = 0; i < ParameterCount(request); ++i) params.push_back(Option(line, names[i]));
    QVariantList present{line, "U", QVariant()};
    emit hostRequest("SingleOptionPresent", &present);
    if (present.value(2).toBool()) {
      params.prepend(request);
      emit hostRequest("UserEvent", &params);
    } else {
      emit hostRequest(request, &params);
    }
    QStringList results;
    for (const QVariant& value : params) results.push_back(ResultText(value));
    QVariantList store{"Ergebnis", results.join('|')};
    emit hostRequest("SetVar", &store);
    return true;
  }

 signals:
  void hostRequest(const QString& name, QVariantList* params);

 private:
  // An option's value as the host reads it (expanded during a run); a missing
  // option stays empty.
  QVariant Option(const QString& line, QChar name) {
    QVariantList query{line, QString(name), QVariant(), QVariant()};
    emit hostRequest("GetSingleOption", &query);
    return query.value(2).toInt() == 0 ? QVariant() : query.value(3);
  }

  void InputDone() {
    QVariantList interrupt{QStringLiteral("Eingabe"), 1, QVariant()};
    emit hostRequest("Interrupt", &interrupt);
  }

  QLineEdit* input_;
  QString stored_;
  QString marker_;
  QString endKind_;
  int inits_ = 0;
  bool foreignForm_ = false;
};

// A text field in a dark green border, so a person (and a screenshot) sees
// where the control lies.
class Fixture60Control : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QObject* PlugInClass READ plugInClass)
  Q_PROPERTY(QImage DesignerImage READ designerImage)

 public:
  explicit Fixture60Control(QWidget* parent)
      : QWidget(parent), plugin_(new Fixture60Plugin(this, new QLineEdit(this))) {
    setFixedSize(180, 36);
    setAutoFillBackground(true);
    QPalette border = palette();
    border.setColor(QPalette::Window, Qt::darkGreen);
    setPalette(border);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(findChild<QLineEdit*>());
  }
  QObject* plugInClass() const { return plugin_; }
  Q_INVOKABLE void Dispose() { plugin_->Dispose(); }
  QImage designerImage() const {
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
  }

 private:
  Fixture60Plugin* plugin_;
};

class Fixture60Factory : public QObject, public QzObjectFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QzObjectFactory_iid FILE "fixture_control60.json")
  Q_INTERFACES(QzObjectFactory)

 public:
  QStringList progIds() const override { return {QStringLiteral("QzPI60.QzPICtrl")}; }
  QObject* create(const QString& progId, QWidget* parent) override {
    if (progId.compare(QStringLiteral("QzPI60.QzPICtrl"), Qt::CaseInsensitive) != 0) return nullptr;
    return new Fixture60Control(parent);
  }
};

}  // namespace

#include "fixture_control60.moc"
