#pragma once
// The client libraries of the X extensions (XTest with RECORD, XInput 2, the
// screen saver, XFixes, RandR and X-Resource), opened the first time a script
// needs one:
// Xlib itself comes with Qt's display support, the extensions only serve a few
// commands. A missing library answers like a server without the extension.
// Include after Qt's headers: Xlib's macros (Bool, Status, None) break them.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/record.h>
#include <X11/extensions/scrnsaver.h>
// clang-format on

#include "platform/libraries/optional_library.h"

namespace qz {

// libXtst: faked input and the RECORD extension.
#define QZ_XTEST_FUNCTIONS(F)                            \
  F(queryExtension, XTestQueryExtension)                 \
  F(fakeKeyEvent, XTestFakeKeyEvent)                     \
  F(fakeButtonEvent, XTestFakeButtonEvent)               \
  F(recordQueryVersion, XRecordQueryVersion)             \
  F(recordAllocRange, XRecordAllocRange)                 \
  F(recordCreateContext, XRecordCreateContext)           \
  F(recordEnableContextAsync, XRecordEnableContextAsync) \
  F(recordProcessReplies, XRecordProcessReplies)         \
  F(recordDisableContext, XRecordDisableContext)         \
  F(recordFreeContext, XRecordFreeContext)               \
  F(recordFreeData, XRecordFreeData)
QZ_OPTIONAL_LIBRARY(XTestFunctions, XTest, "libXtst.so.6", "libxtst6", QZ_XTEST_FUNCTIONS)

// libXi: raw key events of every window.
#define QZ_XINPUT_FUNCTIONS(F)    \
  F(queryVersion, XIQueryVersion) \
  F(selectEvents, XISelectEvents)
QZ_OPTIONAL_LIBRARY(XInputFunctions, XInput, "libXi.so.6", "libxi6", QZ_XINPUT_FUNCTIONS)

// libXss: how long the user has been idle.
#define QZ_XSCREENSAVER_FUNCTIONS(F)            \
  F(queryExtension, XScreenSaverQueryExtension) \
  F(allocInfo, XScreenSaverAllocInfo)           \
  F(queryInfo, XScreenSaverQueryInfo)
QZ_OPTIONAL_LIBRARY(XScreenSaverFunctions, XScreenSaver, "libXss.so.1", "libxss1",
                    QZ_XSCREENSAVER_FUNCTIONS)

// libXfixes: hiding the pointer and pointer barriers.
#define QZ_XFIXES_FUNCTIONS(F)                        \
  F(queryExtension, XFixesQueryExtension)             \
  F(queryVersion, XFixesQueryVersion)                 \
  F(hideCursor, XFixesHideCursor)                     \
  F(showCursor, XFixesShowCursor)                     \
  F(createPointerBarrier, XFixesCreatePointerBarrier) \
  F(destroyPointerBarrier, XFixesDestroyPointerBarrier)
QZ_OPTIONAL_LIBRARY(XFixesFunctions, XFixes, "libXfixes.so.3", "libxfixes3", QZ_XFIXES_FUNCTIONS)

// libXrandr: the screens' modes.
#define QZ_XRANDR_FUNCTIONS(F)                               \
  F(queryExtension, XRRQueryExtension)                       \
  F(getScreenResourcesCurrent, XRRGetScreenResourcesCurrent) \
  F(freeScreenResources, XRRFreeScreenResources)             \
  F(getOutputInfo, XRRGetOutputInfo)                         \
  F(freeOutputInfo, XRRFreeOutputInfo)                       \
  F(getCrtcInfo, XRRGetCrtcInfo)                             \
  F(freeCrtcInfo, XRRFreeCrtcInfo)                           \
  F(setCrtcConfig, XRRSetCrtcConfig)                         \
  F(setScreenSize, XRRSetScreenSize)
QZ_OPTIONAL_LIBRARY(XRandrFunctions, XRandr, "libXrandr.so.2", "libxrandr2", QZ_XRANDR_FUNCTIONS)

// libXRes: the process of another program's window, as the server knows it.
#define QZ_XRES_FUNCTIONS(F)            \
  F(queryExtension, XResQueryExtension) \
  F(queryVersion, XResQueryVersion)     \
  F(queryClientIds, XResQueryClientIds) \
  F(getClientPid, XResGetClientPid)     \
  F(clientIdsDestroy, XResClientIdsDestroy)
QZ_OPTIONAL_LIBRARY(XResFunctions, XRes, "libXRes.so.1", "libxres1", QZ_XRES_FUNCTIONS)

}  // namespace qz
