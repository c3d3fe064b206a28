// Tab stops and the sideways extent live in one item delegate per list, which
// draws an item's text with TAB expanded to the stops and reports the extent as
// the least width of an item, so that the view scrolls over it.
#include "windows/forms/controls/list_look.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <algorithm>

#include "windows/forms/controls/list_items.h"

namespace qz::forms {
namespace {

class ListItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void SetTabStops(std::vector<int> stops) {
    tabArray_ = std::move(stops);
    if (!tabArray_.empty()) tabArray_.push_back(0);  // the array QFontMetrics reads ends in 0
  }
  void SetExtent(int px) { extent_ = px; }
  bool HasTabStops() const { return !tabArray_.empty(); }

  // The text's width with TAB expanded to the stops.
  int TextWidth(const QFontMetrics& metrics, const QString& text) const {
    const int flags = Qt::TextSingleLine | (HasTabStops() ? Qt::TextExpandTabs : 0);
    return metrics
        .size(flags, text, 0, HasTabStops() ? const_cast<int*>(tabArray_.data()) : nullptr)
        .width();
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!HasTabStops()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role =
        item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    QList<QTextOption::Tab> tabs;
    for (size_t i = 0; i + 1 < tabArray_.size(); ++i) {
      tabs.append(QTextOption::Tab(tabArray_[i], QTextOption::LeftTab));
    }
    layout.setTabs(tabs);
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, role));
    painter->setClipRect(textRect);
    painter->drawText(QRectF(textRect), text, layout);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (HasTabStops()) {
      QStyleOptionViewItem item = option;
      initStyleOption(&item, index);
      const int margins = size.width() - item.fontMetrics.horizontalAdvance(item.text);
      size.setWidth(TextWidth(item.fontMetrics, item.text) + std::max(0, margins));
    }
    size.setWidth(std::max(size.width(), extent_));
    return size;
  }

 private:
  std::vector<int> tabArray_;
  int extent_ = 0;
};

QAbstractItemView* ItemViewOf(const Control& list) {
  if (list.Kind() == ControlKind::kList || list.Kind() == ControlKind::kDirList) {
    return qobject_cast<QListWidget*>(list.Widget());
  }
  if (list.Kind() == ControlKind::kCombo || list.Kind() == ControlKind::kDriveList) {
    if (auto* combo = qobject_cast<QComboBox*>(list.Widget())) return combo->view();
  }
  return nullptr;
}

const ListItemDelegate* FoundDelegate(const QAbstractItemView& view) {
  return dynamic_cast<const ListItemDelegate*>(view.itemDelegate());
}

ListItemDelegate& DelegateOf(Control& list, QAbstractItemView& view) {
  if (auto* own = dynamic_cast<ListItemDelegate*>(view.itemDelegate())) return *own;
  auto* made = new ListItemDelegate(&view);
  if (auto* combo = qobject_cast<QComboBox*>(list.Widget())) {
    combo->setItemDelegate(made);
  } else {
    view.setItemDelegate(made);
  }
  return *made;
}

void Relayout(QAbstractItemView& view) {
  view.doItemsLayout();
  view.viewport()->update();
}

// Set only when it changes: each list command sets the look again.
void ApplyFrame(QFrame& frame) {
  const ListWidgetState& state = ListStateOf(frame);
  const int style = state.noBorder ? int{QFrame::NoFrame}
                    : state.flat   ? QFrame::Box | QFrame::Plain
                                   : QFrame::StyledPanel | QFrame::Sunken;
  if (frame.frameStyle() != style) frame.setFrameStyle(style);
  if (state.flat && !state.noBorder && frame.lineWidth() != 1) frame.setLineWidth(1);
}

}  // namespace

bool SetTabStops(Control& list, std::vector<int> stopsPx) {
  QAbstractItemView* view = ItemViewOf(list);
  if (!view || list.Kind() != ControlKind::kList) return false;
  std::sort(stopsPx.begin(), stopsPx.end());
  stopsPx.erase(std::remove_if(stopsPx.begin(), stopsPx.end(), [](int px) { return px <= 0; }),
                stopsPx.end());
  DelegateOf(list, *view).SetTabStops(std::move(stopsPx));
  Relayout(*view);
  return true;
}

bool SetHorizontalExtent(Control& list, int px) {
  QAbstractItemView* view = ItemViewOf(list);
  if (!view) return false;
  DelegateOf(list, *view).SetExtent(std::max(0, px));
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Relayout(*view);
  return true;
}

int WidestItemPx(const Control& list) {
  const QAbstractItemView* view = ItemViewOf(list);
  if (!view || !view->model()) return 0;
  const QFontMetrics metrics(list.Widget()->font());
  const ListItemDelegate* own = FoundDelegate(*view);
  int widest = 0;
  const QAbstractItemModel& model = *view->model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const QString text = model.data(model.index(row, 0), Qt::DisplayRole).toString();
    const int width = own ? own->TextWidth(metrics, text) : metrics.horizontalAdvance(text);
    widest = std::max(widest, width);
  }
  return widest;
}

bool SetDropDownWidth(Control& combo, int px) {
  if (combo.Kind() != ControlKind::kCombo) return false;
  auto* box = qobject_cast<QComboBox*>(combo.Widget());
  if (!box) return false;
  box->view()->setMinimumWidth(std::max(0, px));
  return true;
}

bool SetListLook(Control& list, bool flat) {
  auto* frame = qobject_cast<QFrame*>(list.Widget());
  if (!frame || (list.Kind() != ControlKind::kList && list.Kind() != ControlKind::kDirList)) {
    return qobject_cast<QComboBox*>(list.Widget()) != nullptr;
  }
  ListStateOf(*frame).flat = flat;
  ApplyFrame(*frame);
  return true;
}

bool RemoveListBorder(Control& list) {
  if (auto* combo = qobject_cast<QComboBox*>(list.Widget())) {
    combo->setFrame(false);
    return true;
  }
  auto* frame = qobject_cast<QFrame*>(list.Widget());
  if (!frame) return false;
  ListStateOf(*frame).noBorder = true;
  ApplyFrame(*frame);
  return true;
}

}  // namespace qz::forms
