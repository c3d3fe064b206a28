#include "display/screens/monitors.h"
#include "platform/app/display_gate.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <optional>

namespace qz {
namespace {

struct MonitorCache {
  MonitorSource source;
  std::optional<std::vector<MonitorRecord>> monitors;
  int32_t key = 0;  // the number whose record `record` holds, plus 1; 0: none
  MonitorRecord record;
  bool watching = false;
};

MonitorCache& Cache() {
  static MonitorCache cache;
  return cache;
}

int32_t BitsOfDepth(int depth) { return depth == 24 ? 32 : depth; }

QList<QScreen*> ScreensPrimaryFirst() {
  QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary && screens.removeOne(primary)) screens.prepend(primary);
  return screens;
}

// Drops what is kept whenever Qt reports that the screens changed.
void WatchScreens() {
  MonitorCache& cache = Cache();
  if (cache.watching || !qGuiApp) return;
  cache.watching = true;
  auto watchScreen = [](QScreen* screen) {
    QObject::connect(screen, &QScreen::geometryChanged, qGuiApp, [] { ForgetMonitorInfo(); });
    QObject::connect(screen, &QScreen::availableGeometryChanged, qGuiApp,
                     [] { ForgetMonitorInfo(); });
  };
  for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
  QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, [watchScreen](QScreen* s) {
    watchScreen(s);
    ForgetMonitorInfo();
  });
  QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, qGuiApp, [] { ForgetMonitorInfo(); });
  QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, qGuiApp,
                   [] { ForgetMonitorInfo(); });
}

const std::vector<MonitorRecord>& Monitors() {
  MonitorCache& cache = Cache();
  if (!cache.monitors) {
    if (!cache.source) WatchScreens();
    cache.monitors = cache.source ? cache.source() : ReadQtScreens();
  }
  return *cache.monitors;
}

// The record of monitor n; the zero record for a number without a monitor.
const MonitorRecord& LoadMonitorInfo(int32_t n) {
  MonitorCache& cache = Cache();
  if (cache.key != 0 && cache.key == n + 1) return cache.record;
  const std::vector<MonitorRecord>& monitors = Monitors();
  const bool known = n >= 1 && static_cast<size_t>(n) <= monitors.size();
  cache.record = known ? monitors[static_cast<size_t>(n) - 1] : MonitorRecord{};
  cache.key = n + 1;
  return cache.record;
}

QRect SpanOfMonitors() {
  QRect all;
  for (const MonitorRecord& m : Monitors()) all = all.united(m.rect);
  return all;
}

}  // namespace

std::vector<MonitorRecord> ReadQtScreens() {
  std::vector<MonitorRecord> monitors;
  if (!NeedDisplay()) return monitors;
  const QPoint origin = VirtualScreenOrigin();
  for (QScreen* screen : ScreensPrimaryFirst()) {
    MonitorRecord record;
    record.name = screen->name().toStdString();
    record.rect = screen->geometry().translated(-origin);
    record.work = screen->availableGeometry().translated(-origin);
    record.flags = screen == QGuiApplication::primaryScreen() ? 1 : 0;
    record.bitsPerPixel = BitsOfDepth(screen->depth());
    monitors.push_back(std::move(record));
  }
  return monitors;
}

QPoint VirtualScreenOrigin() {
  const QScreen* primary = NeedDisplay() ? QGuiApplication::primaryScreen() : nullptr;
  return primary ? primary->geometry().topLeft() : QPoint();
}

void SetMonitorSource(MonitorSource source) {
  Cache().source = std::move(source);
  ForgetMonitorInfo();
}

void ForgetMonitorInfo() {
  MonitorCache& cache = Cache();
  cache.monitors.reset();
  cache.key = 0;
  cache.record = {};
}

int16_t GetMonitorCount(bool probe) {
  const auto highest = static_cast<int16_t>(std::min<size_t>(Monitors().size() + 1, 32767));
  if (!probe) return highest;
  int16_t count = highest;
  for (int32_t i = 1; i <= highest; ++i) {
    if (GetMonitorHeight(i) == 0 && GetMonitorWidth(i) == 0) --count;
  }
  return count;
}

bool IsSameDisplayFormat() {
  const std::vector<MonitorRecord>& monitors = Monitors();
  return std::all_of(monitors.begin(), monitors.end(), [&](const MonitorRecord& m) {
    return m.bitsPerPixel == monitors.front().bitsPerPixel;
  });
}

int16_t GetPrimaryMonitor() {
  const int16_t highest = GetMonitorCount(false);
  for (int16_t i = 1; i <= highest; ++i) {
    const MonitorRecord& record = LoadMonitorInfo(i);
    if (!record.rect.isEmpty() && record.rect.topLeft() == QPoint(0, 0)) return i;
  }
  return 0;
}

std::string GetMonitorDeviceName(int32_t n) { return LoadMonitorInfo(n).name; }
int32_t GetMonitorWidth(int32_t n) { return LoadMonitorInfo(n).rect.width(); }
int32_t GetMonitorHeight(int32_t n) { return LoadMonitorInfo(n).rect.height(); }
int32_t GetMonitorLeft(int32_t n) { return LoadMonitorInfo(n).rect.left(); }
int32_t GetMonitorTop(int32_t n) { return LoadMonitorInfo(n).rect.top(); }
int32_t GetMonitorWorkWidth(int32_t n) { return LoadMonitorInfo(n).work.width(); }
int32_t GetMonitorWorkHeight(int32_t n) { return LoadMonitorInfo(n).work.height(); }
int32_t GetMonitorFlags(int32_t n) { return LoadMonitorInfo(n).flags; }

int32_t MonitorAtPoint(int32_t x, int32_t y) {
  const std::vector<MonitorRecord>& monitors = Monitors();
  for (size_t i = 0; i < monitors.size(); ++i) {
    if (monitors[i].rect.contains(x, y)) return static_cast<int32_t>((i + 1) & 0xFF);
  }
  return 0;
}

QRect GetVirtualScreenRect() { return SpanOfMonitors(); }
int32_t GetVirtualScreenWidth() { return SpanOfMonitors().width(); }
int32_t GetVirtualScreenHeight() { return SpanOfMonitors().height(); }

int32_t PrimaryBitsPerPixel() {
  const std::vector<MonitorRecord>& monitors = Monitors();
  return monitors.empty() ? 0 : monitors.front().bitsPerPixel;
}

}  // namespace qz
