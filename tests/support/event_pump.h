#pragma once
// Keeps Qt's event loop going in a test until a condition holds, as the program's
// own loop would while a user waits for a window to answer.
#include <QApplication>
#include <QThread>
#include <chrono>
#include <functional>

namespace qz::test {

// True when done() held before the limit ran out.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents();
    QThread::msleep(2);
  }
  return true;
}

// Keeps the event loop going for the whole time, for what must not happen.
inline void PumpFor(std::chrono::milliseconds time) {
  PumpUntil([] { return false; }, time);
}

}  // namespace qz::test
