#include "windows/forms/controls/control_methods.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <array>
#include <initializer_list>

#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/forms/surface.h"

namespace qz::forms {
namespace {

enum class Argument { kNone, kOptional, kRequired };

using Run = MethodResult (*)(Control&, std::string_view argument);

struct Method {
  std::string_view name;
  // The kinds that have the method; empty: every kind with a widget.
  std::initializer_list<ControlKind> kinds;
  Argument argument;
  Run run;
};

std::optional<int32_t> WholeNumber(std::string_view text) {
  if (!IsNumeric(text)) return std::nullopt;
  return RoundToInt32(StrToNumber(text));
}

MethodResult Refresh(Control& control, std::string_view) {
  control.Widget()->update();
  return MethodResult::kOk;
}

MethodResult Focus(Control& control, std::string_view) { return SetFocus(control); }

MethodResult Order(Control& control, std::string_view argument) {
  if (argument.empty()) return ZOrder(control, 0);
  const std::optional<int32_t> position = WholeNumber(argument);
  return position ? ZOrder(control, *position) : MethodResult::kBadValue;
}

MethodResult MoveLeft(Control& control, std::string_view argument) {
  if (!IsNumeric(argument)) return MethodResult::kBadValue;
  QRectF box = control.Geometry();
  box.moveLeft(StrToNumber(argument));
  control.SetGeometry(box);
  return MethodResult::kOk;
}

MethodResult ClearSurface(Control& control, std::string_view) {
  control.GetSurface()->Clear();
  return MethodResult::kOk;
}

MethodResult AddItem(Control& control, std::string_view argument) {
  const QString text = AnsiToQString(argument);
  if (auto* list = dynamic_cast<QListWidget*>(control.Widget())) list->addItem(text);
  if (auto* combo = dynamic_cast<QComboBox*>(control.Widget())) combo->addItem(text);
  return MethodResult::kOk;
}

MethodResult ClearItems(Control& control, std::string_view) {
  if (auto* list = dynamic_cast<QListWidget*>(control.Widget())) list->clear();
  if (auto* combo = dynamic_cast<QComboBox*>(control.Widget())) combo->clear();
  return MethodResult::kOk;
}

MethodResult RemoveItem(Control& control, std::string_view argument) {
  const std::optional<int32_t> index = WholeNumber(argument);
  auto* list = dynamic_cast<QListWidget*>(control.Widget());
  auto* combo = dynamic_cast<QComboBox*>(control.Widget());
  const int count = list ? list->count() : combo ? combo->count() : 0;
  if (!index || *index < 0 || *index >= count) return MethodResult::kBadValue;
  if (list) delete list->takeItem(*index);
  if (combo) combo->removeItem(*index);
  return MethodResult::kOk;
}

const std::array<Method, 8> kMethods = {{
    {"Refresh", {}, Argument::kNone, Refresh},
    {"SetFocus", {}, Argument::kNone, Focus},
    {"ZOrder", {}, Argument::kOptional, Order},
    {"Move", {}, Argument::kRequired, MoveLeft},
    {"Cls", {ControlKind::kPicture, ControlKind::kPicHolder}, Argument::kNone, ClearSurface},
    {"AddItem", {ControlKind::kList, ControlKind::kCombo}, Argument::kRequired, AddItem},
    {"Clear", {ControlKind::kList, ControlKind::kCombo}, Argument::kNone, ClearItems},
    {"RemoveItem", {ControlKind::kList, ControlKind::kCombo}, Argument::kRequired, RemoveItem},
}};

bool KindHas(const Method& method, ControlKind kind) {
  if (method.kinds.size() == 0) return true;
  for (ControlKind each : method.kinds) {
    if (each == kind) return true;
  }
  return false;
}

}  // namespace

MethodResult CallMethod(Control& control, std::string_view name,
                        std::optional<std::string_view> argument) {
  if (!control.Widget()) return MethodResult::kNoSuchMethod;
  for (const Method& method : kMethods) {
    if (!EqualsNoCase(method.name, name) || !KindHas(method, control.Kind())) continue;
    if ((method.argument == Argument::kNone && argument) ||
        (method.argument == Argument::kRequired && !argument)) {
      return MethodResult::kBadArguments;
    }
    return method.run(control, argument.value_or(std::string_view()));
  }
  return MethodResult::kNoSuchMethod;
}

MethodResult ZOrder(Control& control, int position) {
  QWidget* widget = control.Widget();
  if (!widget) return MethodResult::kNoSuchMethod;
  if (position == 0) {
    widget->raise();
  } else if (position == 1) {
    widget->lower();
  } else {
    return MethodResult::kBadValue;
  }
  return MethodResult::kOk;
}

MethodResult SetFocus(Control& control) {
  QWidget* widget = control.Widget();
  if (!widget) return MethodResult::kNoSuchMethod;
  if (!widget->isEnabled() || !control.Visible()) return MethodResult::kNotPossible;
  widget->setFocus(Qt::OtherFocusReason);
  return MethodResult::kOk;
}

void SetPressedLook(Control& control, bool pressed) {
  if (auto* button = dynamic_cast<QAbstractButton*>(control.Widget())) button->setDown(pressed);
}

void SetShieldIcon(Control& control, bool shown) {
  auto* button = dynamic_cast<QPushButton*>(control.Widget());
  if (!button) return;
  button->setIcon(shown ? button->style()->standardIcon(QStyle::SP_VistaShield) : QIcon());
}

}  // namespace qz::forms
