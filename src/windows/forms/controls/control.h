#pragma once
// One control of a form: its kind and index in the kind's list, its tag
// (Windows-1252 bytes, any byte including 255), its geometry in millimetres of
// its container, its handle, and its properties by name. The widget is owned by
// its parent; the control only points to it, so a widget that Qt destroyed is
// seen as gone, never used.
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/forms/controls/control_kind.h"

namespace qz::forms {

class Form;
class Surface;

enum class PropResult { kOk, kNoSuchProperty, kBadValue };

class Control {
 public:
  Control(Form& form, ControlKind kind, int index, QWidget* widget, int64_t handle);

  ControlKind Kind() const { return kind_; }
  int Index() const { return index_; }
  Form& Owner() const { return form_; }
  int64_t Handle() const { return handle_; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // Geometry in mm of the container; controls without a widget keep it only.
  QRectF Geometry() const { return geometry_; }
  void SetGeometry(const QRectF& mm);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // Properties by name, without regard to case; values as Windows-1252 text.
  PropResult Get(std::string_view name, std::string& value) const;
  PropResult Set(std::string_view name, std::string_view value);

  // The control whose widget holds this one (a picture box serving as a
  // container); nullptr while it sits on its form. Positions are in mm of it.
  Control* Container() const;
  // Moves the widget into the container's widget (nullptr: back onto the form),
  // keeping the position, size and visibility in the new coordinates.
  void SetContainer(Control* container);

  // The drawing surface of picture boxes, images and Pic1; else none.
  Surface* GetSurface() const;
  // For the subsystems that need the widget itself (drawing, hosted controls).
  QWidget* Widget() const { return widget_; }

 private:
  Form& form_;
  ControlKind kind_;
  int index_;
  int64_t handle_;
  QPointer<QWidget> widget_;
  std::string tag_;
  QRectF geometry_;
  int64_t container_ = 0;  // the container's handle; 0 on the form
  bool visible_ = false;
};

}  // namespace qz::forms
