// A second X client for the drag-and-drop tests, as a file manager would be: a
// small window that drags the files named on its command line as a URI list
// once the left button is pressed on it and moved. It prints "ready <x> <y>"
// (its centre on the screen) when it is shown and ends after the drag.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
 public:
  explicit DragSource(QList<QUrl> files) : files_(std::move(files)) {}

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    if (started_ || !(event->buttons() & Qt::LeftButton)) return;
    started_ = true;
    auto* data = new QMimeData;
    data->setUrls(files_);
    QDrag drag(this);
    drag.setMimeData(data);
    const Qt::DropAction result = drag.exec(Qt::CopyAction);
    std::printf("dropped %d\n", result == Qt::CopyAction ? 1 : 0);
    std::fflush(stdout);
    QApplication::quit();
  }

 private:
  QList<QUrl> files_;
  bool started_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QList<QUrl> files;
  for (const QString& path : app.arguments().mid(1)) files.append(QUrl::fromLocalFile(path));
  DragSource window(files);
  window.setWindowTitle(QStringLiteral("Ziehquelle"));
  window.resize(160, 120);
  window.show();
  QTimer::singleShot(500, &window, [&window] {
    const QPoint centre = window.mapToGlobal(window.rect().center());
    std::printf("ready %d %d\n", centre.x(), centre.y());
    std::fflush(stdout);
  });
  return app.exec();
}
