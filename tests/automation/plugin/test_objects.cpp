// The object plug-in of the automation tests: a keyed collection object, a
// control with properties, a child object and a picture, and a button control
// that raises Click and an event with parameters. The control's Dispose() also
// appends "Dispose <Caption>" to the file its property DisposeMarker names.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QObject>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QtPlugin>

#include "quazor_objects.h"

namespace {

// Counts what the controls were asked, where a test in the same process or a
// script through the collection can see it.
void CountOnApp(const char* name) {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->setProperty(name, app->property(name).toInt() + 1);
  }
}

class TestItem : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Text READ text WRITE setText)
  Q_PROPERTY(double Size READ size WRITE setSize)
  Q_CLASSINFO("DefaultProperty", "Text")

 public:
  explicit TestItem(QString text, QObject* parent) : QObject(parent), text_(std::move(text)) {}
  QString text() const { return text_; }
  void setText(const QString& text) { text_ = text; }
  double size() const { return size_; }
  void setSize(double size) { size_ = size; }

 private:
  QString text_;
  double size_ = 8.25;
};

class TestCollection : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ count)
  Q_PROPERTY(int Calls READ calls)
  Q_PROPERTY(bool Visible READ visible WRITE setVisible)
  Q_PROPERTY(QString Title READ title WRITE setTitle)
  Q_PROPERTY(int Quits READ quits)
  Q_CLASSINFO("DefaultProperty", "Count")

 public:
  using QObject::QObject;
  int count() const { return static_cast<int>(items_.size()); }
  int calls() const { return calls_; }
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }
  QString title() const { return title_; }
  void setTitle(const QString& title) { title_ = "property:" + title; }
  int quits() const { return quits_; }

  Q_INVOKABLE void Add(const QString& key, const QString& text) {
    ++calls_;
    items_.insert(key.toUpper(), new TestItem(text, this));
  }
  Q_INVOKABLE QObject* Items(const QString& key) const { return items_.value(key.toUpper()); }
  Q_INVOKABLE void Title(const QString& text) {
    ++calls_;
    title_ = "method:" + text;
  }
  Q_INVOKABLE void Quit() { ++quits_; }
  Q_INVOKABLE double Sum(double a, double b, double c) {
    ++calls_;
    return a + b + c;
  }
  Q_INVOKABLE int Twice(int value) {
    ++calls_;
    return 2 * value;
  }
  Q_INVOKABLE QString Join(const QString& a, const QString& b) {
    ++calls_;
    return a + "|" + b;
  }

 private:
  QMap<QString, TestItem*> items_;
  int calls_ = 0;
  bool visible_ = false;
  QString title_;
  int quits_ = 0;
};

class TestLabel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ caption WRITE setCaption)
  Q_PROPERTY(QObject* Font READ font)
  Q_PROPERTY(QImage Picture READ picture WRITE setPicture)
  Q_PROPERTY(int PictureWidth READ pictureWidth)
  Q_PROPERTY(QString DisposeMarker READ disposeMarker WRITE setDisposeMarker)

 public:
  explicit TestLabel(QWidget* parent) : QWidget(parent), font_(new TestItem("Sans", this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    label_ = new QLabel(this);
    label_->setStyleSheet("QLabel { background: #fff6c0; border: 1px solid #806000; }");
    layout->addWidget(label_);
  }
  QString caption() const { return label_->text(); }
  void setCaption(const QString& text) { label_->setText(text); }
  QObject* font() const { return font_; }
  QImage picture() const { return picture_; }
  void setPicture(const QImage& picture) { picture_ = picture; }
  int pictureWidth() const { return picture_.width(); }
  Q_INVOKABLE QObject* Items(int index) {
    return new TestItem(QString("Eintrag %1").arg(index), this);
  }
  QString disposeMarker() const { return marker_; }
  void setDisposeMarker(const QString& path) { marker_ = path; }
  Q_INVOKABLE void Dispose() {
    CountOnApp("quazorTestDisposed");
    QFile marker(marker_);
    if (!marker_.isEmpty() && marker.open(QIODevice::Append)) {
      marker.write("Dispose " + caption().toUtf8() + "\n");
    }
  }

 private:
  QString marker_;
  QLabel* label_;
  TestItem* font_;
  QImage picture_;
};

class TestButton : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ caption WRITE setCaption)

 public:
  explicit TestButton(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new QPushButton("Test", this);
    layout->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, [this] { emit Click(); });
  }
  QString caption() const { return button_->text(); }
  void setCaption(const QString& text) { button_->setText(text); }
  Q_INVOKABLE void Fire(const QString& text, bool on) { emit Changed(text, on); }

 signals:
  void Click();
  void Changed(const QString& text, bool on);

 private:
  QPushButton* button_;
};

class TestObjectFactory : public QObject, public QzObjectFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QzObjectFactory_iid FILE "test_objects.json")
  Q_INTERFACES(QzObjectFactory)

 public:
  QStringList progIds() const override {
    return {"QuazorTest.Collection.1", "QuazorTest.Label", "QuazorTest.Button"};
  }
  QObject* create(const QString& progId, QWidget* parent) override {
    const QString name = progId.toUpper();
    if (name.startsWith("QUAZORTEST.COLLECTION")) return new TestCollection();
    if (name == "QUAZORTEST.LABEL") return new TestLabel(parent);
    if (name == "QUAZORTEST.BUTTON") return new TestButton(parent);
    return nullptr;
  }
};

}  // namespace

#include "test_objects.moc"
