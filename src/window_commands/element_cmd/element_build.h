#pragma once
// The element being built by one element command, and the two stages that set
// it up after it was found or created: the settings of its kind, then the
// finishing steps (ID and tag, geometry, state, colours, property list,
// container, visibility). Every step runs on its own: one that fails is skipped
// and the next one runs.
#include <QImage>
#include <string>

#include "window_commands/element_cmd/element_kind.h"
#include "window_commands/element_cmd/element_request.h"
#include "windows/forms/controls/control.h"

namespace qz {

class F_View;

struct ElementBuild {
  F_View& window;
  forms::Control& element;
  ElementKind kind;
  bool isNew;
};

// The kind's settings; a new text field may take over the position and width
// of the member before it into the request.
void ApplyKindSettings(ElementRequest& request, const ElementBuild& build);

// The finishing steps; event labels run again from the fourth step on.
void FinishElement(ElementRequest& request, const ElementBuild& build);

// The element's tag: the ID, then for a text field (only "T" as kind letter and
// no ">F") the option letters "Z", "M" and "N" each behind a character 255; with
// ">F" character 255, "F" and the main text.
std::string ElementTag(const ElementRequest& request, const std::string& id);

// A picture by name, loaded through the service window's scratch box sized to
// width x height millimetres first (when both are above 0); a null image when
// the name is empty or the picture does not load.
QImage LoadElementPicture(const std::string& name, double widthMm, double heightMm,
                          int32_t backColor);

// The window's back colour as a colour number.
std::string WindowBackColor(const F_View& window);

}  // namespace qz
