#include "window_sysvars/windows/redraw_lock.h"

#include <QWidget>

#include "platform/runtime.h"
#include "windows/forms/form.h"
#include "windows/forms/handles.h"

namespace qz {
namespace {

struct RedrawLock {
  int64_t locked = 0;
};

void SetFormUpdates(int64_t handle, bool on) {
  forms::Form* form = forms::FormByHandle(handle);
  if (form && form->Widget()) form->Widget()->setUpdatesEnabled(on);
}

}  // namespace

void LockWindowRedraw(int64_t handle) {
  RedrawLock& lock = CurrentState<RedrawLock>();
  if (lock.locked != 0) SetFormUpdates(lock.locked, true);
  lock.locked = 0;
  if (handle == 0 || !forms::FormByHandle(handle)) return;
  SetFormUpdates(handle, false);
  lock.locked = handle;
}

int64_t LockedWindow() { return CurrentState<RedrawLock>().locked; }

}  // namespace qz
