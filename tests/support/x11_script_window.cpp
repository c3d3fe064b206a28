#include "support/x11_script_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "support/event_pump.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

// Runs xdotool while the event loop goes on, so that the test's own windows
// answer what xdotool waits for.
bool RunXdotool(const QStringList& arguments, QString* output = nullptr) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), arguments);
  if (!xdotool.waitForStarted()) return false;
  PumpUntil([&xdotool] { return xdotool.state() == QProcess::NotRunning; },
            std::chrono::seconds(15));
  if (xdotool.state() != QProcess::NotRunning) {
    xdotool.kill();
    xdotool.waitForFinished();
    return false;
  }
  if (output) *output = QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
  return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

}  // namespace

QString XdotoolOutput(const QStringList& arguments) {
  QString output;
  return RunXdotool(arguments, &output) ? output : QString();
}

QString VisibleWindow(const QString& title) {
  return XdotoolOutput({"search", "--onlyvisible", "--name", "^" + title + "$"})
      .section('\n', 0, 0);
}

QString ShownWindow(const QString& title) {
  QString window;
  PumpUntil([&] { return !(window = VisibleWindow(title)).isEmpty(); }, std::chrono::seconds(20));
  return window;
}

int MmToScreenPx(double mm) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  return static_cast<int>(std::lround(mm * dpi / 25.4));
}

bool ClickAtMm(const QString& window, double xMm, double yMm) {
  return RunXdotool({"mousemove", "--window", window, QString::number(MmToScreenPx(xMm)),
                     QString::number(MmToScreenPx(yMm)), "click", "1"});
}

QRect OuterRect(const QString& window) {
  const std::optional<X11WindowInfo> info = QueryX11Window(window.toULongLong());
  const std::optional<std::array<int, 4>> frame = X11FrameExtents(window.toULongLong());
  if (!info || !frame) return {};
  const auto [left, right, top, bottom] = *frame;
  return {info->screenX - left, info->screenY - top, info->width + left + right,
          info->height + top + bottom};
}

bool CloseByKeyboard(const QString& window) {
  return RunXdotool({"windowactivate", "--sync", window}) && RunXdotool({"key", "alt+F4"});
}

bool FillsWorkArea(const QString& window) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
  QRect outer;
  const bool filled = PumpUntil(
      [&] {
        outer = OuterRect(window);
        return near(outer.width(), work.width()) && near(outer.height(), work.height()) &&
               near(outer.x(), work.x()) && near(outer.y(), work.y());
      },
      std::chrono::seconds(10));
  if (!filled) {
    ADD_FAILURE() << "outer " << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                  << outer.height() << ", work area " << work.width() << "x" << work.height();
  }
  return filled;
}

namespace {

QString SaveShot(const QPixmap& shot, const QString& name) {
  const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
  if (shot.isNull() || !shot.save(path, "PNG")) return {};
  std::printf("screenshot: %s\n", qPrintable(path));
  return path;
}

}  // namespace

QString SaveWindowShot(const QString& window, const QString& name, bool withFrame) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect outer = withFrame ? OuterRect(window) : QRect();
  if (withFrame && outer.isEmpty()) return {};
  return SaveShot(withFrame
                      ? screen->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height())
                      : screen->grabWindow(window.toULongLong()),
                  name);
}

QString SaveScreenShot(const QString& name) {
  return SaveShot(QGuiApplication::primaryScreen()->grabWindow(0), name);
}

ScriptWindowRun::ScriptWindowRun() = default;

ScriptWindowRun::~ScriptWindowRun() {
  // A test that failed before its program ended does not wait for it.
  if (program_ && program_->state() != QProcess::NotRunning) {
    program_->kill();
    program_->waitForFinished();
  }
}

QString ScriptWindowRun::Start(const std::vector<std::string>& lines, const QString& title,
                               const std::string& program) {
  harness_.WriteScript("t.QZ4", lines);
  program_ = harness_.StartOnDisplay({"t.QZ4"}, program);
  QString window;
  PumpUntil(
      [&] {
        window = VisibleWindow(title);
        return !window.isEmpty() || program_->state() == QProcess::NotRunning;
      },
      std::chrono::seconds(20));
  if (!window.isEmpty()) {
    RunXdotool({"windowactivate", "--sync", window});
  } else {
    ReportMissingWindow(title);
  }
  return window;
}

void ScriptWindowRun::ReportMissingWindow(const QString& title) {
  // Say what stood on the screen instead and how the program fared, so a window
  // that never came shows its cause in the test's output.
  const QString shown = XdotoolOutput({"search", "--onlyvisible", "--name", "."});
  QStringList names;
  for (const QString& id : shown.split('\n', Qt::SkipEmptyParts)) {
    names << XdotoolOutput({"getwindowname", id}).trimmed();
  }
  const bool running = program_->state() != QProcess::NotRunning;
  const ScriptRun ended = Finished();
  ADD_FAILURE() << "no window \"" << title.toStdString() << "\"; the program "
                << (running ? "was still running" : "had ended") << ", exit code " << ended.exitCode
                << "; windows shown: " << names.join(" | ").toStdString()
                << "; stderr: " << ended.err;
}

ScriptRun ScriptWindowRun::Finished() {
  if (!program_) return {};
  // A program that did not end in time is ended, so a failing test fails soon.
  if (!PumpUntil([this] { return program_->state() == QProcess::NotRunning; },
                 std::chrono::seconds(15))) {
    program_->kill();
  }
  ScriptRun run = harness_.Finish(*program_);
  program_.reset();
  return run;
}

}  // namespace qz::test
