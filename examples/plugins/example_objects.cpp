// An example object plug-in for Quazor: the control "QuazorBeispiel.Ampel", a
// traffic light that changes its colour when told to or clicked and reports
// each change as the event "Gewechselt", and the non-visual object
// "QuazorBeispiel.Rechner", which adds numbers. Built with the project into the
// "plugins" folder beside the quazor program; the script activex_controls.QZ4
// beside this folder uses both.
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QWidget>
#include <QtPlugin>

#include "quazor_objects.h"

namespace {

class Ampel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Farbe READ farbe WRITE setFarbe)

 public:
  explicit Ampel(QWidget* parent) : QWidget(parent) {}

  QString farbe() const { return kFarben[phase_]; }
  void setFarbe(const QString& farbe) {
    for (int phase = 0; phase < 3; ++phase) {
      if (farbe.compare(kFarben[phase], Qt::CaseInsensitive) == 0) Zeige(phase);
    }
  }
  // The next colour: red, yellow, green, then red again.
  Q_INVOKABLE void Weiter() { Zeige((phase_ + 1) % 3); }

 signals:
  void Gewechselt(const QString& farbe);

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(40, 40, 40));
    const QColor lit[3] = {Qt::red, QColor(255, 200, 0), QColor(0, 200, 60)};
    const int side = std::min(width(), height() / 3) - 6;
    for (int phase = 0; phase < 3; ++phase) {
      painter.setBrush(phase == phase_ ? lit[phase] : lit[phase].darker(400));
      painter.setPen(Qt::black);
      painter.drawEllipse((width() - side) / 2, 3 + phase * (height() / 3), side, side);
    }
  }
  void mousePressEvent(QMouseEvent*) override { Weiter(); }

 private:
  void Zeige(int phase) {
    phase_ = phase;
    update();
    emit Gewechselt(farbe());
  }

  static inline const QString kFarben[3] = {"Rot", "Gelb", "Gr\u00fcn"};
  int phase_ = 0;
};

class Rechner : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Rechnungen READ rechnungen)

 public:
  int rechnungen() const { return rechnungen_; }
  Q_INVOKABLE double Summe(double a, double b) {
    ++rechnungen_;
    return a + b;
  }

 private:
  int rechnungen_ = 0;
};

class BeispielFactory : public QObject, public QzObjectFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QzObjectFactory_iid FILE "example_objects.json")
  Q_INTERFACES(QzObjectFactory)

 public:
  QStringList progIds() const override {
    return {"QuazorBeispiel.Ampel.1", "QuazorBeispiel.Rechner.1"};
  }
  QObject* create(const QString& progId, QWidget* parent) override {
    if (progId.startsWith("QuazorBeispiel.Ampel", Qt::CaseInsensitive)) return new Ampel(parent);
    if (progId.startsWith("QuazorBeispiel.Rechner", Qt::CaseInsensitive)) return new Rechner();
    return nullptr;
  }
};

}  // namespace

#include "example_objects.moc"
