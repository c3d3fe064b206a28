// The least a program built on Qt can cost at start: it links what the run time
// links and returns at once, or, given "app", makes the application object first.
// Built twice, against Qt Widgets and against Qt Core alone, to show how much of
// the start-up belongs to the libraries before any line of a script runs.
#include <cstring>

#ifdef FLOOR_WIDGETS
#include <QApplication>
using FloorApplication = QApplication;
#else
#include <QCoreApplication>
using FloorApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "app") == 0) {
    FloorApplication application(argc, argv);
    return 0;
  }
  return 0;
}
