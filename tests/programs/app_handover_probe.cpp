// Starts as the program does, on Qt Core alone with the GUI application started
// on demand, and checks that what the core application's event loop watched goes
// on after the GUI application took over in the middle of that loop. Prints one
// line of findings, then "window <id>" once its button is shown, and ends with
// exit code 0 when the button was clicked (QZ_PROBE_CLICK=1) or at once.
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/app/gui_application.h"
#include "display/session/session_bus.h"
#include "platform/app/core_application.h"
#include "platform/app/display_gate.h"

namespace {

struct Findings {
  int tickerBefore = 0;
  int tickerAfter = 0;
  int childTicks = 0;
  int pipeReads = 0;
  bool processFinished = false;
  int connections = 0;
  bool postedRan = false;
  int blocksAfter = 0;
  // Work left for the first events: runs of it before the loop, and in all.
  bool dueBeforeLoop = false;
  int dueRuns = 0;
};

Findings found;
bool switched = false;

void Print(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

// Whether everything the core loop watched has been seen going on under the
// GUI application (the ticker and the loop's blocking at least twice, to be sure
// they carry on rather than ran once).
bool AllIn() {
  return found.tickerBefore > 0 && found.tickerAfter > 1 && found.childTicks > 1 &&
         found.pipeReads > 0 && found.processFinished && found.connections > 0 && found.postedRan &&
         found.blocksAfter > 1;
}

void Report() {
  const std::string line =
      "ticker " + std::to_string(found.tickerBefore > 0 && found.tickerAfter > 0) + " child " +
      std::to_string(found.childTicks > 0) + " pipe " + std::to_string(found.pipeReads) +
      " process " + std::to_string(found.processFinished) + " server " +
      std::to_string(found.connections) + " posted " + std::to_string(found.postedRan) +
      " blocks " + std::to_string(found.blocksAfter > 0) + " due " +
      std::to_string(!found.dueBeforeLoop && found.dueRuns == 2) + " gui " +
      std::to_string(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) + "\n";
  Print(line.c_str());
}

}  // namespace

// QZ_PROBE_FIRST=core or =display: which application is made first when
// something first needs one, and what was left for that moment. Prints
// "made <runs of the work left for the application> due <runs of the work left
// for the first events once the application was made>/<once events flowed> same
// <the application asked for twice is one> gui <a GUI application>".
int ProbeFirstApplication(const std::string& first) {
  if (QCoreApplication::instance()) return 6;
  int made = 0;
  int due = 0;
  qz::WhenApplicationMade([&made] { ++made; });
  qz::WhenEventsFirstDue([&due] { ++due; });
  if (made != 0 || due != 0) return 7;
  bool same = true;
  if (first == "display") {
    if (!qz::NeedDisplay()) return 4;
  } else {
    QCoreApplication* application = qz::Application();
    same = application && qz::Application() == application;
  }
  const int dueWhenMade = due;
  QCoreApplication::processEvents();
  qz::WhenApplicationMade([&made] { ++made; });
  const std::string line =
      "made " + std::to_string(made) + " due " + std::to_string(dueWhenMade) + "/" +
      std::to_string(due) + " same " +
      std::to_string(same) + " gui " +
      std::to_string(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) + "\n";
  Print(line.c_str());
  return 0;
}

int main(int argc, char** argv) {
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  (void)argc;
  qz::StartCoreApplication(qtArgc, qtArgv);
  if (const char* first = std::getenv("QZ_PROBE_FIRST")) {
    qz::SettleMissingSessionBus();
    qz::SetDisplayStarter(qz::StartGuiApplication);
    return ProbeFirstApplication(first);
  }
  // The loop below watches timers and sockets from the start, as a script's do.
  qz::Application();
  // As the program does: a display without a session bus gets none started.
  qz::SettleMissingSessionBus();
  qz::SetDisplayStarter(qz::StartGuiApplication);
  if (qz::DisplayStarted()) return 2;

  // What the core application's loop watches before the GUI starts.
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout,
                   [] { ++(switched ? found.tickerAfter : found.tickerBefore); });
  ticker.start(20);
  auto* childTimer = new QTimer(QCoreApplication::instance());
  QObject::connect(childTimer, &QTimer::timeout, [] {
    if (switched) ++found.childTicks;
  });
  childTimer->start(20);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return 3;
  QSocketNotifier notifier(pipeEnds[0], QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&pipeEnds] {
    char byte;
    if (read(pipeEnds[0], &byte, 1) == 1) ++found.pipeReads;
  });
  QProcess process;
  QObject::connect(&process, &QProcess::finished, [] { found.processFinished = true; });
  process.start("sleep", {"0.3"});
  const QString serverName = "quazor-handover-probe-" + QString::number(getpid());
  QLocalServer server;
  server.listen(serverName);
  QObject::connect(&server, &QLocalServer::newConnection, [] { ++found.connections; });
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   [] {
                     if (switched) ++found.blocksAfter;
                   });

  // Left for the loop's first events; once they have come, work runs at once.
  qz::WhenEventsFirstDue([] { ++found.dueRuns; });
  found.dueBeforeLoop = found.dueRuns > 0;

  QPushButton* button = nullptr;
  QLocalSocket client;
  // The GUI starts from inside the core application's loop, as when a timer's
  // label opens the first window.
  QTimer::singleShot(100, [&] {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { found.postedRan = true; }, Qt::QueuedConnection);
    qz::WhenEventsFirstDue([] { ++found.dueRuns; });
    if (!qz::NeedDisplay()) std::exit(4);
    switched = true;
    if (write(pipeEnds[1], "x", 1) != 1) std::exit(5);
    client.connectToServer(serverName);
    button = new QPushButton("Klick");
    button->resize(160, 80);
    const bool waitForClick = std::getenv("QZ_PROBE_CLICK") != nullptr;
    QObject::connect(button, &QPushButton::clicked, [] { QCoreApplication::exit(0); });
    button->show();
    // The findings are reported once all are in, or after 10 seconds with what
    // came: a loaded machine may take longer than a fixed wait for the process
    // to end or the connection to arrive.
    auto* look = new QTimer(QCoreApplication::instance());
    const auto since = std::chrono::steady_clock::now();
    QObject::connect(look, &QTimer::timeout, [look, since, button, waitForClick] {
      if (!AllIn() && std::chrono::steady_clock::now() - since < std::chrono::seconds(10)) return;
      look->stop();
      Report();
      const std::string window = "window " + std::to_string(button->winId()) + "\n";
      Print(window.c_str());
      if (!waitForClick) QCoreApplication::exit(0);
    });
    look->start(20);
    QTimer::singleShot(20000, [] { QCoreApplication::exit(6); });
  });
  const int code = QCoreApplication::exec();
  std::fflush(stdout);
  std::_Exit(code);
}
