#pragma once
// The program's application object. The program starts on Qt Core alone, so a
// script that never shows anything loads none of Qt's GUI; when a script first
// needs the display, the core application gives way to the GUI application. What
// the core application's event loop was watching carries over: timers, socket
// notifiers (processes, local sockets, watched files), posted events and the
// objects the application owned.
#include <QCoreApplication>
#include <functional>

namespace qz {

// Makes the core application. argc and argv must live as long as the process:
// every later application keeps referring to them.
void StartCoreApplication(int& argc, char** argv);

// Makes the replacement through `make` (which constructs and returns it) in place
// of the core application started above; false, making nothing, when there is no
// such core application (a test's own application, or the GUI already started).
using ApplicationMaker = std::function<QCoreApplication*(int& argc, char** argv)>;
bool ReplaceCoreApplication(const ApplicationMaker& make);

// Leaves work that only matters once events flow (a listening socket, say)
// until the program first lets them through: its event loop or a wait runs,
// the run loop's turn to let events through comes (also when the script lets
// none through), or the display's application takes over. Done at once when
// that has happened already, or when the core application above is not the
// program's (a test's own application).
void WhenEventsFirstDue(std::function<void()> work);
// Tells that events are first let through now: the work left for it is done,
// once.
void EventsDue();

}  // namespace qz
