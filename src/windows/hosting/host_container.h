#pragma once
// The host side of a hosted control: the widget on the window that holds the
// control and answers the host properties Left, Top, Width and Height (in the
// window's millimetres), Visible, Enabled, ToolTipText and Object (the control
// itself). Positions are kept in millimetres as set, so a value reads back as it
// was given; the widget takes them rounded to pixels.
#include <QPointer>
#include <QWidget>

#include "windows/hosting/named_members.h"

namespace qz {

class HostContainer : public QWidget, public NamedMembers {
 public:
  explicit HostContainer(QWidget* window);

  // Places the control inside, filling the container; a non-visual object is
  // only kept.
  void Hold(QObject* control);
  QObject* Control() const { return control_; }

  int GetMember(std::string_view upperName, QVariant& value) const override;
  int LetMember(std::string_view upperName, const QVariant& value) override;

 private:
  void ApplyGeometry();

  QPointer<QObject> control_;
  double left_ = 0;
  double top_ = 0;
  double width_ = 0;
  double height_ = 0;
};

}  // namespace qz
