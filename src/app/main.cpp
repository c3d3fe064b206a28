// The program: a Qt application that hands its command line to the run time.
#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  // Without a display, scripts still run (servers, CI): Qt's offscreen platform.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication app(argc, argv);
  return 0;
}
