#pragma once
// Drag and drop of forms and controls as the toolkit's OLE modes offer it:
//   OLEDragMode 1  a left-button drag past the platform's start distance starts
//                  a drag of what the drag-start callback put into the data
//   OLEDropMode 1  drags over the widget and drops on it go to the callbacks,
//                  which decide the effect
//   OLEDropMode 2  the widget takes what it understands by itself (a text
//                  element takes text); no callback
// Effects are numbered as scripts see them: 0 none, 1 copy, 2 move.
#include <QMimeData>
#include <Qt>
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/forms/controls/control.h"

namespace qz::forms {

namespace dropeffect {
inline constexpr int kNone = 0;
inline constexpr int kCopy = 1;
inline constexpr int kMove = 2;
}  // namespace dropeffect

int EffectsOf(Qt::DropActions actions);
Qt::DropActions ActionsOf(int effects);
// The one action an effect chooses: copy before move; none without either.
Qt::DropAction ActionOf(int effect);

// "OLEDragMode" and "OLEDropMode" of a form's or control's widget; other names
// answer "no such property". formHandle: the form the widget belongs to.
PropResult GetOleMode(const QWidget* widget, std::string_view name, std::string& value);
PropResult SetOleMode(QWidget* widget, int64_t formHandle, std::string_view name,
                      std::string_view value);

// Copies every format of the data.
void CopyMimeData(const QMimeData& from, QMimeData& to);

}  // namespace qz::forms
