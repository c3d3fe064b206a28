// The mouse pointer of a window or element.
#include <QWidget>
#include <optional>

#include "picture_sources/picture_files.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/handles.h"
#include "windows/forms/mouse_pointer.h"

namespace qz {
namespace {

// The classic "invalid property value".
constexpr int kInvalidPropertyValue = 380;

QWidget* TargetWidget(int64_t handle) {
  if (forms::Form* form = forms::FormByHandle(handle)) return form->Widget();
  if (forms::Control* control = forms::ControlByHandle(handle)) return control->Widget();
  return nullptr;
}

}  // namespace

void SetPointer(int64_t handle, double pointer, const std::string& file) {
  QWidget* widget = TargetWidget(handle);
  if (!widget) RaiseError(kInvalidPropertyValue);
  const std::optional<int16_t> number = RoundToInt16(pointer);
  if (!number) RaiseError(err::kOverflow);
  if (!forms::SetMousePointer(*widget, *number)) RaiseError(kInvalidPropertyValue);
  if (file.empty()) return;
  const Picture picture = LoadPictureFile(file);
  if (picture.Empty()) RaiseError(err::kFileNotFound);
  forms::SetMouseIcon(*widget, picture.Shown());
  forms::SetMousePointer(*widget, forms::kCustomPointer);
}

}  // namespace qz
