#include "windows/forms/state/style_bits.h"

#include <QAbstractScrollArea>

#include "windows/forms/controls/control.h"
#include "windows/forms/form.h"
#include "windows/forms/handles.h"

namespace qz::forms {
namespace {

QAbstractScrollArea* ScrollAreaOf(const Control& control) {
  return qobject_cast<QAbstractScrollArea*>(control.Widget());
}

uint32_t ControlStyle(const Control& control) {
  const QAbstractScrollArea* area = ScrollAreaOf(control);
  if (!area) return 0;
  uint32_t word = 0;
  if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) word |= style::kVScroll;
  if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) word |= style::kHScroll;
  return word;
}

void SetControlStyle(Control& control, uint32_t word) {
  QAbstractScrollArea* area = ScrollAreaOf(control);
  if (!area) return;
  area->setVerticalScrollBarPolicy(word & style::kVScroll ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
  area->setHorizontalScrollBarPolicy(word & style::kHScroll ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
}

}  // namespace

uint32_t CombineStyleBits(uint32_t word, int32_t bits, uint32_t mask) {
  const uint32_t base = word & ~mask;
  if (bits >= 0) return base | static_cast<uint32_t>(bits);
  // bits - 1 in two's complement is the complement of -bits.
  return base & ~(0u - static_cast<uint32_t>(bits));
}

bool SetWindowStyleBits(int64_t handle, int32_t bits, uint32_t mask, bool extended) {
  if (Form* form = FormByHandle(handle)) {
    const uint32_t old = extended ? form->ExStyle() : form->Style();
    const uint32_t word = CombineStyleBits(old, bits, mask);
    if (word == old) return true;
    if (extended) {
      form->SetStyle(form->Style(), word);
    } else {
      form->SetStyle(word, form->ExStyle());
    }
    return true;
  }
  Control* control = ControlByHandle(handle);
  if (!control) return false;
  if (extended) return true;
  const uint32_t old = ControlStyle(*control);
  const uint32_t word = CombineStyleBits(old, bits, mask);
  if (word != old) SetControlStyle(*control, word);
  return true;
}

uint32_t WindowStyleBits(int64_t handle, bool extended) {
  if (const Form* form = FormByHandle(handle)) return extended ? form->ExStyle() : form->Style();
  const Control* control = ControlByHandle(handle);
  return control && !extended ? ControlStyle(*control) : 0;
}

}  // namespace qz::forms
