#include "extensions/extension_scripts/call_scope.h"

namespace qz {

ExtensionCallScope::ExtensionCallScope(bool withStop)
    : run_(Run()),
      running_(run_.gRunning),
      outsideCall_(run_.gOutsideCall),
      curLine_(run_.gCurLine),
      stop_(run_.gStop),
      withStop_(withStop) {}

ExtensionCallScope::~ExtensionCallScope() {
  run_.gRunning = running_;
  run_.gOutsideCall = outsideCall_;
  run_.gCurLine = curLine_;
  if (withStop_) run_.gStop = stop_;
}

}  // namespace qz
