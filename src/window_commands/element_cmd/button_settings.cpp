// Push buttons and check boxes, the two faces of the button list. A plain push
// button (no kind letter, no colour, no picture, a caption on one line) is the
// system's push button; any other push button keeps the graphical look that can
// show a colour and a picture.
#include "model/script/run_state.h"
#include "platform/text/number.h"
#include "window_commands/element_cmd/element_build.h"
#include "windows/forms/controls/element_button.h"
#include "windows/view/f_view.h"

namespace qz {

void ApplyButtonSettings(const ElementRequest& request, const ElementBuild& build) {
  forms::Control& control = build.element;
  auto* button = dynamic_cast<forms::ElementButton*>(control.Widget());
  if (!button) return;
  const bool checkBox = build.kind == ElementKind::kCheckBox;
  Guarded([&] { control.Set("Caption", request.text); });
  Guarded([&] { button->SetDefaultButton(request.isDefault); });
  Guarded([&] { button->SetCancel(request.cancel); });
  Guarded([&] {
    if (checkBox) {
      button->SetLook(forms::ButtonLook::kCheckBox);
      forms::SetButtonChecked(*button, request.checked);
    } else {
      button->SetLook(forms::ButtonLook::kGraphical);
    }
  });
  const std::string backColor =
      request.colour != 0 ? FormatNumber(request.colour) : WindowBackColor(build.window);
  Guarded([&] { control.Set("BackColor", backColor); });
  Guarded([&] {
    const QImage picture = LoadElementPicture(request.buttonPicture, control.Geometry().width(),
                                              control.Geometry().height(),
                                              static_cast<int32_t>(StrToNumber(backColor)));
    button->SetPicture(picture);
    if (!picture.isNull()) return;
    const bool plain =
        request.kinds == 0 && request.colour == 0 && request.text.find("\r\n") == std::string::npos;
    if (plain) button->SetLook(forms::ButtonLook::kSystem);
  });
}

}  // namespace qz
