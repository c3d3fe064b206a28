// One Xlib connection of our own for RandR, opened on first use: Qt keeps its
// own connection, and the screen-change events RandR sends reach Qt there.
#include "display/x11/display_modes.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include "display/x11/x11_extension_libraries.h"
#include "platform/app/display_gate.h"

namespace qz {
namespace {

struct XDisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

struct RandrConnection {
  bool tried = false;
  std::unique_ptr<Display, XDisplayCloser> display;
  // CRTC -> the mode it showed before our first change.
  std::map<RRCrtc, RRMode> savedModes;
  bool saved = false;
};

RandrConnection& Randr() {
  static RandrConnection connection;
  return connection;
}

int IgnoreRandrError(Display*, XErrorEvent*) { return 0; }

Display* RandrDisplay() {
  RandrConnection& c = Randr();
  if (!c.tried) {
    c.tried = true;
    if (NeedDisplay() && QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    if (!XRandr()) return nullptr;
    Display* display = XOpenDisplay(nullptr);
    int event = 0;
    int error = 0;
    if (display && !XRandr()->queryExtension(display, &event, &error)) {
      XCloseDisplay(display);
      display = nullptr;
    }
    c.display.reset(display);
  }
  return c.display.get();
}

struct ResourcesCloser {
  void operator()(XRRScreenResources* r) const { XRandr()->freeScreenResources(r); }
};
struct OutputCloser {
  void operator()(XRROutputInfo* o) const { XRandr()->freeOutputInfo(o); }
};
struct CrtcCloser {
  void operator()(XRRCrtcInfo* c) const { XRandr()->freeCrtcInfo(c); }
};
using Resources = std::unique_ptr<XRRScreenResources, ResourcesCloser>;
using OutputInfo = std::unique_ptr<XRROutputInfo, OutputCloser>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, CrtcCloser>;

Resources ReadResources(Display* display) {
  return Resources(XRandr()->getScreenResourcesCurrent(display, DefaultRootWindow(display)));
}

int16_t ScreenBits(Display* display) {
  const int depth = DefaultDepth(display, DefaultScreen(display));
  return static_cast<int16_t>(depth == 24 ? 32 : depth);
}

const XRRModeInfo* FindModeInfo(const XRRScreenResources& res, RRMode id) {
  for (int i = 0; i < res.nmode; ++i) {
    if (res.modes[i].id == id) return &res.modes[i];
  }
  return nullptr;
}

DisplayMode ModeOf(const XRRModeInfo& info, int16_t bits) {
  DisplayMode mode;
  mode.width = static_cast<int32_t>(info.width);
  mode.height = static_cast<int32_t>(info.height);
  mode.bits = bits;
  const double dots = static_cast<double>(info.hTotal) * static_cast<double>(info.vTotal);
  mode.frequency =
      dots > 0 ? static_cast<int32_t>(std::lround(static_cast<double>(info.dotClock) / dots)) : 0;
  return mode;
}

// The output of device d and its CRTC; both null when there is no device d.
struct DeviceParts {
  RROutput output = 0;
  OutputInfo info;
  CrtcInfo crtc;
  RRCrtc crtcId = 0;
};

DeviceParts FindDevice(Display* display, const XRRScreenResources& res, int32_t device) {
  int32_t seen = 0;
  for (int i = 0; i < res.noutput; ++i) {
    OutputInfo info(
        XRandr()->getOutputInfo(display, const_cast<XRRScreenResources*>(&res), res.outputs[i]));
    if (!info || info->crtc == 0) continue;
    if (++seen != device) continue;
    DeviceParts parts;
    parts.output = res.outputs[i];
    parts.crtcId = info->crtc;
    parts.crtc.reset(
        XRandr()->getCrtcInfo(display, const_cast<XRRScreenResources*>(&res), info->crtc));
    parts.info = std::move(info);
    if (!parts.crtc) return {};
    return parts;
  }
  return {};
}

void SaveModesOnce(Display* display, const XRRScreenResources& res) {
  RandrConnection& c = Randr();
  if (c.saved) return;
  c.saved = true;
  for (int i = 0; i < res.ncrtc; ++i) {
    CrtcInfo crtc(
        XRandr()->getCrtcInfo(display, const_cast<XRRScreenResources*>(&res), res.crtcs[i]));
    if (crtc && crtc->mode != 0) c.savedModes[res.crtcs[i]] = crtc->mode;
  }
}

// The output's mode that matches width, height and refresh rate; 0 when none.
RRMode MatchingMode(const XRRScreenResources& res, const XRROutputInfo& output,
                    const DisplayMode& wanted) {
  for (int i = 0; i < output.nmode; ++i) {
    const XRRModeInfo* info = FindModeInfo(res, output.modes[i]);
    if (!info) continue;
    const DisplayMode mode = ModeOf(*info, wanted.bits);
    if (mode.width == wanted.width && mode.height == wanted.height &&
        mode.frequency == wanted.frequency) {
      return output.modes[i];
    }
  }
  return 0;
}

// Sets a CRTC to a mode, growing the screen first when the mode needs more room.
bool SetCrtcMode(Display* display, XRRScreenResources& res, RRCrtc crtcId, const XRRCrtcInfo& crtc,
                 RRMode mode) {
  const XRRModeInfo* info = FindModeInfo(res, mode);
  if (!info) return false;
  XErrorHandler previous = XSetErrorHandler(IgnoreRandrError);
  const Window root = DefaultRootWindow(display);
  const int screen = DefaultScreen(display);
  const int needWidth = crtc.x + static_cast<int>(info->width);
  const int needHeight = crtc.y + static_cast<int>(info->height);
  if (needWidth > DisplayWidth(display, screen) || needHeight > DisplayHeight(display, screen)) {
    XRandr()->setScreenSize(display, root, needWidth, needHeight, DisplayWidthMM(display, screen),
                            DisplayHeightMM(display, screen));
  }
  const Status status = XRandr()->setCrtcConfig(display, &res, crtcId, CurrentTime, crtc.x, crtc.y,
                                                mode, crtc.rotation, crtc.outputs, crtc.noutput);
  XSync(display, False);
  XSetErrorHandler(previous);
  return status == RRSetConfigSuccess;
}

}  // namespace

std::string DisplayModeText(const DisplayMode& mode) {
  return std::to_string(mode.width) + ";" + std::to_string(mode.height) + ";" +
         std::to_string(mode.bits) + ";" + std::to_string(mode.frequency);
}

std::optional<DisplayDevice> GetDisplayDevice(int32_t device) {
  Display* display = RandrDisplay();
  if (!display || device < 1) return std::nullopt;
  const Resources res = ReadResources(display);
  if (!res) return std::nullopt;
  const DeviceParts parts = FindDevice(display, *res, device);
  if (!parts.info) return std::nullopt;
  DisplayDevice result;
  result.name.assign(parts.info->name, static_cast<size_t>(std::max(0, parts.info->nameLen)));
  if (const XRRModeInfo* info = FindModeInfo(*res, parts.crtc->mode)) {
    result.current = ModeOf(*info, ScreenBits(display));
  }
  return result;
}

std::vector<DisplayMode> GetDisplayModes(int32_t device) {
  std::vector<DisplayMode> modes;
  Display* display = RandrDisplay();
  if (!display || device < 1) return modes;
  const Resources res = ReadResources(display);
  if (!res) return modes;
  const DeviceParts parts = FindDevice(display, *res, device);
  if (!parts.info) return modes;
  for (int i = 0; i < parts.info->nmode; ++i) {
    if (const XRRModeInfo* info = FindModeInfo(*res, parts.info->modes[i])) {
      modes.push_back(ModeOf(*info, ScreenBits(display)));
    }
  }
  return modes;
}

ModeChange ChangeDisplayMode(int32_t device, const DisplayMode& mode) {
  Display* display = RandrDisplay();
  if (!display) return ModeChange::kNotAvailable;
  const Resources res = ReadResources(display);
  if (!res) return ModeChange::kNotAvailable;
  const DeviceParts parts = FindDevice(display, *res, device);
  if (!parts.info || mode.bits != ScreenBits(display)) return ModeChange::kNotAvailable;
  const RRMode wanted = MatchingMode(*res, *parts.info, mode);
  if (wanted == 0) return ModeChange::kNotAvailable;
  if (wanted == parts.crtc->mode) return ModeChange::kDone;
  SaveModesOnce(display, *res);
  return SetCrtcMode(display, *res, parts.crtcId, *parts.crtc, wanted) ? ModeChange::kDone
                                                                       : ModeChange::kNotSwitched;
}

void RestoreDisplayModes() {
  Display* display = RandrDisplay();
  RandrConnection& c = Randr();
  if (!display || !c.saved) return;
  const Resources res = ReadResources(display);
  if (!res) return;
  for (const auto& [crtcId, mode] : c.savedModes) {
    CrtcInfo crtc(XRandr()->getCrtcInfo(display, res.get(), crtcId));
    if (crtc && crtc->mode != mode) SetCrtcMode(display, *res, crtcId, *crtc, mode);
  }
}

}  // namespace qz
