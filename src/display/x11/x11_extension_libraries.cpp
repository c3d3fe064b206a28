#include "display/x11/x11_extension_libraries.h"

// Named here too, so the build compiles this source alone (see quazor_unity).
#include <X11/Xlib.h>

#include "platform/libraries/optional_library.h"

namespace qz {
namespace {

XTestFunctions BindXTest(OptionalLibrary& library) {
  XTestFunctions f;
  library.Bind(f.queryExtension, "XTestQueryExtension");
  library.Bind(f.fakeKeyEvent, "XTestFakeKeyEvent");
  library.Bind(f.fakeButtonEvent, "XTestFakeButtonEvent");
  library.Bind(f.recordQueryVersion, "XRecordQueryVersion");
  library.Bind(f.recordAllocRange, "XRecordAllocRange");
  library.Bind(f.recordCreateContext, "XRecordCreateContext");
  library.Bind(f.recordEnableContextAsync, "XRecordEnableContextAsync");
  library.Bind(f.recordProcessReplies, "XRecordProcessReplies");
  library.Bind(f.recordDisableContext, "XRecordDisableContext");
  library.Bind(f.recordFreeContext, "XRecordFreeContext");
  library.Bind(f.recordFreeData, "XRecordFreeData");
  return f;
}

XInputFunctions BindXInput(OptionalLibrary& library) {
  XInputFunctions f;
  library.Bind(f.queryVersion, "XIQueryVersion");
  library.Bind(f.selectEvents, "XISelectEvents");
  return f;
}

XScreenSaverFunctions BindXScreenSaver(OptionalLibrary& library) {
  XScreenSaverFunctions f;
  library.Bind(f.queryExtension, "XScreenSaverQueryExtension");
  library.Bind(f.allocInfo, "XScreenSaverAllocInfo");
  library.Bind(f.queryInfo, "XScreenSaverQueryInfo");
  return f;
}

XFixesFunctions BindXFixes(OptionalLibrary& library) {
  XFixesFunctions f;
  library.Bind(f.queryExtension, "XFixesQueryExtension");
  library.Bind(f.queryVersion, "XFixesQueryVersion");
  library.Bind(f.hideCursor, "XFixesHideCursor");
  library.Bind(f.showCursor, "XFixesShowCursor");
  library.Bind(f.createPointerBarrier, "XFixesCreatePointerBarrier");
  library.Bind(f.destroyPointerBarrier, "XFixesDestroyPointerBarrier");
  return f;
}

XRandrFunctions BindXRandr(OptionalLibrary& library) {
  XRandrFunctions f;
  library.Bind(f.queryExtension, "XRRQueryExtension");
  library.Bind(f.getScreenResourcesCurrent, "XRRGetScreenResourcesCurrent");
  library.Bind(f.freeScreenResources, "XRRFreeScreenResources");
  library.Bind(f.getOutputInfo, "XRRGetOutputInfo");
  library.Bind(f.freeOutputInfo, "XRRFreeOutputInfo");
  library.Bind(f.getCrtcInfo, "XRRGetCrtcInfo");
  library.Bind(f.freeCrtcInfo, "XRRFreeCrtcInfo");
  library.Bind(f.setCrtcConfig, "XRRSetCrtcConfig");
  library.Bind(f.setScreenSize, "XRRSetScreenSize");
  return f;
}

}  // namespace

const XTestFunctions* XTest() {
  return LibraryFunctions<XTestFunctions, BindXTest>("libXtst.so.6");
}

const XInputFunctions* XInput() {
  return LibraryFunctions<XInputFunctions, BindXInput>("libXi.so.6");
}

const XScreenSaverFunctions* XScreenSaver() {
  return LibraryFunctions<XScreenSaverFunctions, BindXScreenSaver>("libXss.so.1");
}

const XFixesFunctions* XFixes() {
  return LibraryFunctions<XFixesFunctions, BindXFixes>("libXfixes.so.3");
}

const XRandrFunctions* XRandr() {
  return LibraryFunctions<XRandrFunctions, BindXRandr>("libXrandr.so.2");
}

}  // namespace qz
