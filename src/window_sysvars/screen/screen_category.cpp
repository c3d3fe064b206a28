#include "window_sysvars/screen/screen_category.h"

#include <QCursor>
#include <array>
#include <cmath>
#include <string_view>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/support/shared_helpers.h"
#include "display/screens/monitors.h"
#include "display/screens/screen_grab.h"
#include "display/x11/display_modes.h"
#include "display/x11/pointer_input.h"
#include "display/x11/x11_input.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"

namespace qz {
namespace {

struct ScreenRequest {
  int16_t n = 1;
  bool hasNumber = false;  // the key carried its own parentheses
  std::string argument;    // upper-cased
  std::string& result;
};

using ScreenKey = void (*)(ScreenRequest& request);

struct ScreenEntry {
  std::string_view key;
  ScreenKey answer;
};

int16_t ClampedNumber(double value) {
  const std::optional<int16_t> number = RoundToInt16(value);
  if (!number) throw std::out_of_range("monitor number");
  return std::max<int16_t>(*number, 1);
}

double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

std::string MmX(double pixels) {
  return FormatNumber(Rounded(pixels * Units().twipsPerPixelX / kTwipsPerMm, 2));
}
std::string MmY(double pixels) {
  return FormatNumber(Rounded(pixels * Units().twipsPerPixelY / kTwipsPerMm, 2));
}
std::string Whole(int64_t value) { return std::to_string(value); }

QPoint CursorOnVirtualScreen() { return QCursor::pos() - VirtualScreenOrigin(); }

// x;y in mm as a pixel point.
QPoint PixelPointOf(const std::string& argument) {
  std::string x, y, p3, p4;
  SplitParams(argument, x, y, p3, p4, true);
  const auto px = RoundToInt32(CalcExpr(x) * kTwipsPerMm / Units().twipsPerPixelX);
  const auto py = RoundToInt32(CalcExpr(y) * kTwipsPerMm / Units().twipsPerPixelY);
  if (!px || !py) throw std::out_of_range("point");
  return {*px, *py};
}

std::optional<DisplayDevice> Device(int32_t d) { return GetDisplayDevice(d); }

int32_t CountDisplayDevices() {
  for (int32_t d = 1; d <= 99; ++d) {
    const std::optional<DisplayDevice> device = Device(d);
    if (!device || device->current.width == 0) return d - 1;
  }
  return 99;
}

std::string DeviceNumberOfMonitor(int16_t n) {
  const std::string name = GetMonitorDeviceName(n);
  if (name.empty()) return {};
  for (int32_t d = 1; d <= 99; ++d) {
    const std::optional<DisplayDevice> device = Device(d);
    if (!device || device->name.empty()) return {};
    if (device->name == name) return Whole(d);
  }
  return {};
}

std::string MonitorNumberOfDevice(int16_t n) {
  const std::optional<DisplayDevice> device = Device(n);
  if (!device || device->name.empty()) return {};
  const int16_t highest = GetMonitorCount(false);
  for (int16_t m = 1; m <= highest; ++m) {
    if (GetMonitorDeviceName(m) == device->name) return Whole(m);
  }
  return {};
}

// The modes of device n that match the non-zero filters "w;h;bits;freq".
std::string FilteredModes(int16_t n, const std::string& argument) {
  std::string w, h, b, f;
  SplitParams(argument, w, h, b, f, true);
  auto filter = [](const std::string& part) { return part.empty() ? 0.0 : CalcExpr(part); };
  const double fw = filter(w);
  const double fh = filter(h);
  const auto fb = static_cast<int16_t>(filter(b));
  const double ff = filter(f);
  std::string lines;
  for (const DisplayMode& mode : GetDisplayModes(n)) {
    if ((fw != 0 && mode.width != fw) || (fh != 0 && mode.height != fh) ||
        (fb != 0 && mode.bits != fb) || (ff != 0 && mode.frequency != ff)) {
      continue;
    }
    if (!lines.empty()) lines += "\r\n";
    lines += DisplayModeText(mode);
  }
  return lines;
}

std::string ScreenPixelColor(const ScreenRequest& r) {
  const QPoint point = r.argument.empty() ? CursorOnVirtualScreen() : PixelPointOf(r.argument);
  const std::optional<QColor> colour = GrabScreenPixel(point);
  if (!colour) return "-1";
  return Whole(colour->red() + 256 * colour->green() + 65536 * colour->blue());
}

// The character a virtual key gives unshifted: letters, digits and the few
// control keys that have one.
int32_t CharOfVirtualKey(int16_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
  switch (key) {
    case 8:
    case 9:
    case 13:
    case 27:
    case 32:
      return key;
    default:
      return 0;
  }
}

std::string KeyState(const ScreenRequest& r) {
  if (!r.argument.empty()) {
    const std::optional<int32_t> key = RoundToInt32(CalcExpr(r.argument));
    return key && X11KeyDown(*key) ? "-1" : "0";
  }
  int16_t modifiers = 0;
  return Whole(ScanKeys(modifiers));
}

std::string ColourCount() {
  int32_t bits = PrimaryBitsPerPixel();
  if (bits == 1) bits = 2;
  return FormatNumber(std::pow(2.0, bits));
}

const QRect& PrimaryWork() {
  static QRect work;
  work = QRect(0, 0, GetMonitorWorkWidth(1), GetMonitorWorkHeight(1));
  return work;
}

#define KEY(name, body)                  \
  ScreenEntry {                          \
    name, [](ScreenRequest& r) { body; } \
  }

const std::array kScreenKeys = {
    KEY("ANZAHL", r.result = Whole(GetMonitorCount(true))),
    KEY("ANZAHLGES", r.result = Whole(GetMonitorCount(false))),
    KEY("PRIM\xC4R", r.result = Whole(GetPrimaryMonitor())),
    KEY("GLEICHEFORMATE", r.result = IsSameDisplayFormat() ? "1" : "0"),
    KEY("NAME", r.result = GetMonitorDeviceName(r.n)),
    KEY("X", r.result = MmX(GetMonitorLeft(r.n))),
    KEY("XP", r.result = Whole(GetMonitorLeft(r.n))),
    KEY("Y", r.result = MmY(GetMonitorTop(r.n))),
    KEY("YP", r.result = Whole(GetMonitorTop(r.n))),
    KEY("FLAGS", r.result = Whole(GetMonitorFlags(r.n))),
    KEY("AKTIV", r.result = GetMonitorWidth(r.n) != 0 && GetMonitorHeight(r.n) != 0 ? "1" : "0"),
    KEY("ANPOSITION",
        {
          const QPoint p = PixelPointOf(r.argument);
          r.result = Whole(MonitorAtPoint(p.x(), p.y()));
        }),
    KEY("DESKTOPBREITE", r.result = MmX(GetVirtualScreenWidth())),
    KEY("DESKTOPH\xD6HE", r.result = MmY(GetVirtualScreenHeight())),
    KEY("DESKTOPBREITEP", r.result = Whole(GetVirtualScreenWidth())),
    KEY("DESKTOPH\xD6HEP", r.result = Whole(GetVirtualScreenHeight())),
    KEY("BREITE", r.result = MmX(r.hasNumber ? GetMonitorWidth(r.n) : GetMonitorWidth(1) - 1)),
    KEY("BREITEP", r.result = Whole(GetMonitorWidth(r.n))),
    KEY("H\xD6HE", r.result = MmY(r.hasNumber ? GetMonitorHeight(r.n) : GetMonitorHeight(1) - 1)),
    KEY("H\xD6HEP", r.result = Whole(GetMonitorHeight(r.n))),
    KEY("GER\xC4TE", r.result = Whole(CountDisplayDevices())),
    KEY("GER\xC4TENAME",
        {
          const std::optional<DisplayDevice> device = Device(r.n);
          r.result = device ? device->name : std::string();
        }),
    KEY("GER\xC4TENUMMER",
        {
          r.result.clear();
          r.result = DeviceNumberOfMonitor(r.n);
        }),
    KEY("MONITORNUMMER",
        {
          r.result.clear();
          r.result = MonitorNumberOfDevice(r.n);
        }),
    KEY("FREQUENZ",
        {
          const std::optional<DisplayDevice> device = Device(r.n);
          r.result = Whole(device ? device->current.frequency : 0);
        }),
    KEY("AUFL\xD6SUNG",
        {
          const std::optional<DisplayDevice> device = Device(r.n);
          r.result = DisplayModeText(device ? device->current : DisplayMode{});
        }),
    KEY("AUFL\xD6SUNGEN",
        {
          r.result.clear();
          r.result = FilteredModes(r.n, r.argument);
        }),
    KEY("INNENBREITE",
        r.result = MmX(r.hasNumber ? GetMonitorWorkWidth(r.n) : PrimaryWork().width() - 1)),
    KEY("INNENH\xD6HE",
        r.result = MmY(r.hasNumber ? GetMonitorWorkHeight(r.n) : PrimaryWork().height() - 1)),
    KEY("INNENBREITEP",
        r.result = Whole(r.hasNumber ? GetMonitorWorkWidth(r.n) : PrimaryWork().width() - 1)),
    KEY("INNENH\xD6HEP",
        r.result = Whole(r.hasNumber ? GetMonitorWorkHeight(r.n) : PrimaryWork().height() - 1)),
    KEY("FARBEN", r.result = ColourCount()),
    KEY("MAUSX",
        r.result = FormatNumber(Rounded(CursorOnVirtualScreen().x() * Units().gMmPerPixelX, 6))),
    KEY("MAUSY",
        r.result = FormatNumber(Rounded(CursorOnVirtualScreen().y() * Units().gMmPerPixelY, 6))),
    KEY("MAUSXP", r.result = Whole(CursorOnVirtualScreen().x())),
    KEY("MAUSYP", r.result = Whole(CursorOnVirtualScreen().y())),
    KEY("MAUSKNOPF", r.result = Whole(X11PointerButtons())),
    KEY("MAUSTASTE", r.result = Whole(X11PointerButtons())),
    KEY("TASTE", r.result = KeyState(r)),
    KEY("TASTEASCII",
        {
          int16_t modifiers = 0;
          r.result = Whole(CharOfVirtualKey(ScanKeys(modifiers)) & 0xFF);
        }),
    KEY("UMSCHALTTASTE", r.result = Whole(GetModifierKeys())),
    KEY("PIXELPERMM", r.result = FormatNumber(1 / Units().gMmPerPixelX)),
    KEY("PIXELPERMMY", r.result = FormatNumber(1 / Units().gMmPerPixelY)),
    KEY("MMPERPIXEL", r.result = FormatNumber(Units().gMmPerPixelX)),
    KEY("MMPERPIXELY", r.result = FormatNumber(Units().gMmPerPixelY)),
    KEY("FARBE", r.result = ScreenPixelColor(r)),
};

#undef KEY

}  // namespace

std::string SubstScreenProps(CategoryQuery& query) {
  std::string key = query.property;
  const std::string v = TakeParenArg(key);
  ScreenRequest request{1, !v.empty(), query.upperArgs, query.preset};
  if (!v.empty()) {
    request.n = ClampedNumber(CalcExpr(v));
  } else if (!query.index.empty()) {
    request.n = ClampedNumber(CalcExpr(query.index));
  }
  for (const ScreenEntry& entry : kScreenKeys) {
    if (entry.key == key) {
      entry.answer(request);
      break;
    }
  }
  return query.preset;
}

}  // namespace qz
