#pragma once
// The monitors as the scripts number them: number n is the n-th of Qt's screens
// with the primary screen first, and every rectangle is shifted so that the
// primary screen's top-left corner is (0, 0). The count a script sees is one
// more than the number of monitors (the highest number worth probing); the
// numbers beyond the last monitor answer zero values and an empty name.
//
// The record of the monitor asked for last is kept; it is dropped when Qt
// reports a change of the screens, so a script sees a new layout at once.
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qz {

struct MonitorRecord {
  std::string name;
  QRect rect;         // pixels of the virtual screen
  QRect work;         // the same without panels and docks
  int32_t flags = 0;  // 1: the primary monitor
  int32_t bitsPerPixel = 0;
};

// Where the monitors come from: Qt's screens unless a test puts in its own.
using MonitorSource = std::function<std::vector<MonitorRecord>()>;
void SetMonitorSource(MonitorSource source);
// Qt's screens, primary first, shifted; empty without a GUI application.
std::vector<MonitorRecord> ReadQtScreens();
// Forgets the kept record (Qt's screen signals call it).
void ForgetMonitorInfo();

int16_t GetMonitorCount(bool probe);
bool IsSameDisplayFormat();
int16_t GetPrimaryMonitor();
std::string GetMonitorDeviceName(int32_t n);
int32_t GetMonitorWidth(int32_t n);
int32_t GetMonitorHeight(int32_t n);
int32_t GetMonitorLeft(int32_t n);
int32_t GetMonitorTop(int32_t n);
int32_t GetMonitorWorkWidth(int32_t n);
int32_t GetMonitorWorkHeight(int32_t n);
int32_t GetMonitorFlags(int32_t n);
// The number of the monitor holding the pixel, 0 when none does.
int32_t MonitorAtPoint(int32_t x, int32_t y);
// The rectangle that spans all monitors; 0 x 0 without any.
QRect GetVirtualScreenRect();
int32_t GetVirtualScreenWidth();
int32_t GetVirtualScreenHeight();
// The bits per pixel of the primary screen; a depth of 24 counts as 32, as the
// display modes report it.
int32_t PrimaryBitsPerPixel();
// Where the primary screen's top-left corner lies in Qt's own coordinates, to
// turn the shifted rectangles back into positions Qt takes.
QPoint VirtualScreenOrigin();

}  // namespace qz
