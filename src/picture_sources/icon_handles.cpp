#include "picture_sources/icon_handles.h"

#include <map>

#include "platform/runtime.h"

namespace qz {
namespace {

struct IconHandleTable {
  std::map<int64_t, Picture> icons;
  // Handles start away from small numbers, which scripts use for other things.
  int64_t next = 0x10000;
};

IconHandleTable& Table() { return CurrentState<IconHandleTable>(); }

}  // namespace

int64_t AddIconHandle(const Picture& icon) {
  if (icon.Empty()) return 0;
  IconHandleTable& table = Table();
  const int64_t handle = table.next++;
  table.icons.emplace(handle, icon);
  return handle;
}

bool ReleaseIconHandle(int64_t handle) { return Table().icons.erase(handle) > 0; }

Picture IconToPicture(int64_t handle, bool keepHandle) {
  IconHandleTable& table = Table();
  const auto found = table.icons.find(handle);
  if (found == table.icons.end()) return {};
  const Picture& held = found->second;
  std::vector<QImage> frames = held.Frames();
  if (!keepHandle) table.icons.erase(found);
  return Picture::Icon(std::move(frames), !keepHandle);
}

}  // namespace qz
