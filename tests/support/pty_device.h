#pragma once
// A serial device for the serial port tests: a pseudo-terminal pair whose slave
// side the run time opens as its port and whose master side plays the device.
// The test keeps the slave open in raw mode, so replies written before the run
// wait in its input queue and the line settings stay readable after the run.
// A recorder thread takes what the run time sends, with the time each byte came.
#include <termios.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qz::test {

class PtyDevice {
 public:
  using Clock = std::chrono::steady_clock;
  struct Received {
    char byte;
    Clock::time_point at;
  };

  PtyDevice();
  ~PtyDevice();
  PtyDevice(const PtyDevice&) = delete;
  PtyDevice& operator=(const PtyDevice&) = delete;

  bool Ready() const { return master_ >= 0 && slave_ >= 0; }
  // The slave's path, to be named by QUAZOR_COM<n>.
  const std::string& Path() const { return path_; }
  // The device sends these bytes (they wait until the port reads them; when the
  // queue stays full for five seconds the rest is dropped).
  void Send(std::string_view bytes) const;
  // Starts recording what the run time sends.
  void Record();
  // What was sent so far, and with the time of each byte.
  std::string Sent();
  std::vector<Received> SentBytes();
  // The line settings the port has now.
  termios LineState() const;
  // Unplugs the device: the master side closes.
  void Unplug();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
  std::atomic<bool> stop_{false};
  std::thread recorder_;
  std::mutex mutex_;
  std::vector<Received> received_;
};

}  // namespace qz::test
