#pragma once
// Real input for the tests that run on an X server: Qt is told to use X11 before
// the test's application starts, and xdotool moves the mouse, clicks and types as
// a person would.
#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "support/event_pump.h"

namespace qz::test {

// Set while the program's statics start, so before main() makes the application.
inline const bool kQtOnX11 = [] { return setenv("QT_QPA_PLATFORM", "xcb", 1) == 0; }();

// Runs xdotool and keeps the event loop going meanwhile, so the window answers
// whatever xdotool waits for. An xdotool still waiting at the limit (a "--sync"
// whose window never got there) failed: the input after it would go astray.
inline bool Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), arguments);
  if (!xdotool.waitForStarted()) return false;
  const bool finished = PumpUntil([&xdotool] { return xdotool.state() == QProcess::NotRunning; },
                                  std::chrono::seconds(20));
  if (!finished) {
    xdotool.kill();
    xdotool.waitForFinished();
  }
  const bool done =
      finished && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
  // What xdotool said goes into the test's log when it failed.
  if (!done)
    std::fprintf(stderr, "xdotool %s%s: %s\n", qPrintable(arguments.join(' ')),
                 finished ? "" : " (did not finish)", xdotool.readAllStandardError().constData());
  return done;
}

// Starts the drag-source program (tests/programs/drag_source.cpp) on the files
// and waits until its window is shown; the window's centre on the screen,
// where a press and a move start the drag; nothing when it did not come.
inline std::optional<QPoint> StartDragSource(QProcess& source, const QStringList& files) {
  source.start(QUAZOR_DRAG_SOURCE, files);
  if (!source.waitForStarted()) return std::nullopt;
  QByteArray ready;
  const bool shown = PumpUntil([&] {
    ready += source.readAllStandardOutput();
    return ready.contains('\n');
  });
  const QList<QByteArray> parts = ready.trimmed().split(' ');
  if (!shown || parts.size() != 3) {
    std::fprintf(stderr, "drag source: %s\n", ready.constData());
    return std::nullopt;
  }
  return QPoint(parts[1].toInt(), parts[2].toInt());
}

}  // namespace qz::test
