#pragma once
// The client libraries of the X extensions (XTest with RECORD, XInput 2, the
// screen saver, XFixes and RandR), opened the first time a script needs one:
// Xlib itself comes with Qt's display support, the extensions only serve a few
// commands. A missing library answers like a server without the extension.
// Include after Qt's headers: Xlib's macros (Bool, Status, None) break them.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/record.h>
#include <X11/extensions/scrnsaver.h>
// clang-format on

namespace qz {

// libXtst: faked input and the RECORD extension.
struct XTestFunctions {
  decltype(&XTestQueryExtension) queryExtension = nullptr;
  decltype(&XTestFakeKeyEvent) fakeKeyEvent = nullptr;
  decltype(&XTestFakeButtonEvent) fakeButtonEvent = nullptr;
  decltype(&XRecordQueryVersion) recordQueryVersion = nullptr;
  decltype(&XRecordAllocRange) recordAllocRange = nullptr;
  decltype(&XRecordCreateContext) recordCreateContext = nullptr;
  decltype(&XRecordEnableContextAsync) recordEnableContextAsync = nullptr;
  decltype(&XRecordProcessReplies) recordProcessReplies = nullptr;
  decltype(&XRecordDisableContext) recordDisableContext = nullptr;
  decltype(&XRecordFreeContext) recordFreeContext = nullptr;
  decltype(&XRecordFreeData) recordFreeData = nullptr;
};

// libXi: raw key events of every window.
struct XInputFunctions {
  decltype(&XIQueryVersion) queryVersion = nullptr;
  decltype(&XISelectEvents) selectEvents = nullptr;
};

// libXss: how long the user has been idle.
struct XScreenSaverFunctions {
  decltype(&XScreenSaverQueryExtension) queryExtension = nullptr;
  decltype(&XScreenSaverAllocInfo) allocInfo = nullptr;
  decltype(&XScreenSaverQueryInfo) queryInfo = nullptr;
};

// libXfixes: hiding the pointer and pointer barriers.
struct XFixesFunctions {
  decltype(&XFixesQueryExtension) queryExtension = nullptr;
  decltype(&XFixesQueryVersion) queryVersion = nullptr;
  decltype(&XFixesHideCursor) hideCursor = nullptr;
  decltype(&XFixesShowCursor) showCursor = nullptr;
  decltype(&XFixesCreatePointerBarrier) createPointerBarrier = nullptr;
  decltype(&XFixesDestroyPointerBarrier) destroyPointerBarrier = nullptr;
};

// libXrandr: the screens' modes.
struct XRandrFunctions {
  decltype(&XRRQueryExtension) queryExtension = nullptr;
  decltype(&XRRGetScreenResourcesCurrent) getScreenResourcesCurrent = nullptr;
  decltype(&XRRFreeScreenResources) freeScreenResources = nullptr;
  decltype(&XRRGetOutputInfo) getOutputInfo = nullptr;
  decltype(&XRRFreeOutputInfo) freeOutputInfo = nullptr;
  decltype(&XRRGetCrtcInfo) getCrtcInfo = nullptr;
  decltype(&XRRFreeCrtcInfo) freeCrtcInfo = nullptr;
  decltype(&XRRSetCrtcConfig) setCrtcConfig = nullptr;
  decltype(&XRRSetScreenSize) setScreenSize = nullptr;
};

// Each library's functions; nullptr when it is missing (said once on stderr).
const XTestFunctions* XTest();
const XInputFunctions* XInput();
const XScreenSaverFunctions* XScreenSaver();
const XFixesFunctions* XFixes();
const XRandrFunctions* XRandr();

}  // namespace qz
