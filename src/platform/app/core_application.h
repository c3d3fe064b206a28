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

// Sets up the program's core application, which is made on first need
// (Application()): a script that never needs events, timers, processes or
// sockets ends without one. argc and argv must live as long as the process:
// every later application keeps referring to them.
void StartCoreApplication(int& argc, char** argv);

// The application, made now if not yet. Whoever is about to make a timer, a
// socket notifier, a process, a local socket, a file watcher, an event loop or
// a posted event, or to load foreign code (which finds the process as the
// application leaves it: the C library's locale taken from the environment),
// asks for it first. Null only when nothing set up the program's core
// application and there is no other (a test without one).
QCoreApplication* Application();

// Lets the events due now through, as a wait does between its looks: with the
// application made if not yet (the first time, what waits for the first events
// is done too).
void LetEventsThrough();

// Runs `step` once an application exists (at once when one does): the
// program's core application, or the display's when that comes first.
void WhenApplicationMade(std::function<void()> step);

// Makes the replacement through `make` (which constructs and returns it) in place
// of the core application set up above (when that was not made yet, the
// replacement is the first application); false, making nothing, when there is
// no such core application (a test's own application, or the GUI already
// started).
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
