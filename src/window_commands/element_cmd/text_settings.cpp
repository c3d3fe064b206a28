// Text fields. The template is a multi-line text box; single-line behaviour,
// digits only and select-all come from the option letters of the tag, which the
// window's input handling reads.
#include "model/script/run_state.h"
#include "platform/text/number.h"
#include "window_commands/element_cmd/element_build.h"
#include "windows/forms/form.h"
#include "windows/forms/state/style_bits.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// A new member lies on the member before it unless the line places it.
void TakePlaceOfPrevious(ElementRequest& request, const forms::Control& text) {
  const forms::Control* previous = text.Owner().Find(text.Kind(), text.Index() - 1);
  if (!previous) return;
  const QRectF place = previous->Geometry();
  if (!request.top) request.top = place.top();
  if (!request.left) request.left = place.left();
  if (!request.widthGiven) request.width = place.width();
}

}  // namespace

void ApplyTextSettings(ElementRequest& request, const ElementBuild& build) {
  forms::Control& text = build.element;
  if (build.isNew) Guarded([&] { TakePlaceOfPrevious(request, text); });
  Guarded([&] { text.Set("Alignment", FormatNumber(request.alignment)); });
  Guarded([&] { text.Set("MaxLength", FormatNumber(request.maxLength)); });
  // The tag's options first: without "M" the text's line breaks would be
  // flattened as it is set.
  Guarded([&] { text.SetTag(ElementTag(request, request.id)); });
  Guarded([&] { text.Set("Text", request.text); });
  if (request.multiLine && request.scrollBar) {
    Guarded([&] {
      forms::SetWindowStyleBits(text.Handle(), static_cast<int32_t>(forms::style::kVScroll), 0,
                                false);
    });
  }
  Guarded([&] { text.Set("Locked", request.cancel ? "-1" : "0"); });
}

}  // namespace qz
