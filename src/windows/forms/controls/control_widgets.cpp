#include "windows/forms/controls/control_widgets.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextOption>

#include "windows/forms/controls/element_button.h"
#include "windows/forms/controls/element_text_edit.h"
#include "windows/forms/controls/list_box.h"
#include "windows/forms/controls/shape_widget.h"
#include "windows/forms/surface.h"

namespace qz::forms {
namespace {

// The elements' template font; fontconfig picks the nearest installed face.
QFont ElementFont() { return QFont(QStringLiteral("MS Sans Serif"), 8); }

QWidget* WithElementFont(QWidget* widget) {
  QFont font = ElementFont();
  font.setPointSizeF(8.25);
  widget->setFont(font);
  return widget;
}

QScrollBar* ScrollBar(Qt::Orientation orientation, QWidget* parent) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setRange(0, 100);
  return bar;
}

QWidget* Make(ControlKind kind, QWidget* parent) {
  switch (kind) {
    case ControlKind::kButton:
      return WithElementFont(new ElementButton(QStringLiteral("Button"), parent));
    case ControlKind::kText: {
      auto* edit = new ElementTextEdit(parent);
      // As in the classic text box, Tab moves on to the next element, and the
      // box has no scroll bars until its style asks for them.
      edit->setTabChangesFocus(true);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      return WithElementFont(edit);
    }
    case ControlKind::kLabel: {
      auto* label = new ElementLabel(QStringLiteral("Bezeichner"), parent);
      label->setAttribute(Qt::WA_TranslucentBackground);
      return WithElementFont(label);
    }
    case ControlKind::kOption:
      return new QRadioButton(QStringLiteral("Option1"), parent);
    case ControlKind::kVScroll:
      return ScrollBar(Qt::Vertical, parent);
    case ControlKind::kHScroll:
      return ScrollBar(Qt::Horizontal, parent);
    case ControlKind::kList: {
      auto* list = new ListBoxWidget(parent);
      list->setSelectionMode(QAbstractItemView::MultiSelection);
      return WithElementFont(list);
    }
    case ControlKind::kCombo:
    case ControlKind::kDriveList:
      return new DropDownCombo(parent);
    case ControlKind::kDirList:
      return new ListBoxWidget(parent);
    case ControlKind::kShape:
      return new ShapeWidget(parent);
    case ControlKind::kImage:
    case ControlKind::kPicture: {
      // Moves over a picture are reported without a button held too.
      auto* surface = new Surface(parent);
      surface->setMouseTracking(true);
      return surface;
    }
    case ControlKind::kPicHolder:
      return new Surface(parent);
    case ControlKind::kTopMenu:
    case ControlKind::kMenuItem:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

ElementLabel::ElementLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  // A caption is never markup, and it starts at the top of the element.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ElementLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect area = contentsRect();
  painter.setClipRect(area);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  QString caption = text();
  caption.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QTextOption option((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  painter.drawText(QRectF(area), caption, option);
}

void DropDownCombo::showPopup() {
  // The handler may run labels that unload this combo box: it goes only later.
  const QPointer<DropDownCombo> self(this);
  if (onDropDown) onDropDown();
  if (self) QComboBox::showPopup();
}

QWidget* MakeControlWidget(ControlKind kind, QWidget* parent) {
  QWidget* widget = Make(kind, parent);
  if (widget) widget->hide();
  return widget;
}

}  // namespace qz::forms
