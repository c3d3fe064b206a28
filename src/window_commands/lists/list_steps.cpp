// The common part of the list command, step by step in the order scripts rely on. The
// element's own signals are held back for the whole part, so that adding,
// clearing and selecting items neither runs labels nor reduces a list box's
// selection to one item as a click would.
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QVariant>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "window_commands/element_props/property_list.h"
#include "window_commands/lists/list_build.h"
#include "window_commands/lists/list_insertion.h"
#include "window_commands/lists/list_sources.h"
#include "windows/forms/controls/list_items.h"
#include "windows/forms/controls/list_look.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"

namespace qz {
namespace {

using forms::Control;

// Tab stops went to the classic list box in its own units: a millimetre is
// 1350 of them divided by the width in twips of this sample text in the
// element's font.
constexpr double kTabStopTwips = 1350;
constexpr const char* kTabStopSample = "2WwW";
// A negative extent fits the widest item and this many pixels more.
constexpr int kExtentPadding = 4;
constexpr std::string_view kItemBreak = "\r\n";
constexpr const char* kKeptKeysName = "qzListKeys";

// The insertion keys kept with a list, and the items' stamp they were made for.
struct KeptKeys {
  uint64_t stamp = 0;
  std::shared_ptr<ItemInserter> inserter;
};

class ListSteps {
 public:
  ListSteps(ListCmdRequest& request, const ListBuild& build)
      : request_(request), build_(build), element_(build.element), kind_(request.Kind()) {}

  void Run() {
    const int64_t handle = element_.Handle();
    if (request_.id.empty()) request_.id = FormatNumber(element_.Index());
    SetElementContainer(element_, request_.target);
    // A label of the error the container search reported may have removed it.
    if (forms::ControlByHandle(handle) != &element_) return;
    const QSignalBlocker quiet(element_.Widget());
    SetLook();
    element_.Set("ToolTipText", "");
    std::string tag = request_.id;
    if (request_.multiSelect) tag += std::string(1, kTagSeparator) + "M";
    if (!request_.tabStops.empty()) SetTabStops();
    element_.SetTag(tag);
    if (!request_.toolTip.empty()) element_.Set("ToolTipText", request_.toolTip);
    SetSize();
    if (request_.centred) Centre();
    Place();
    element_.Set("Enabled", request_.disabled ? "0" : "-1");
    if (request_.clear && !forms::ClearItems(element_)) RaiseError(err::kNoSuchMember);
    AddItems();
    if (request_.deselect) Deselect();
    Select();
    Step([this] { RemoveEntry(); });
    Step([this] { element_.SetVisible(!request_.invisible); });
    if (!request_.extent.empty()) Step([this] { SetExtent(); });
    if (request_.hasPropertyList) {
      Step([this] { ApplyPropertyList(build_.window, &element_, request_.propertyList); });
    }
  }

 private:
  // Before the selection a failure ends the command; from its first entry on
  // the failing step is skipped.
  template <class Action>
  void Step(Action&& action) {
    if (!skipping_) {
      action();
      return;
    }
    try {
      action();
    } catch (const std::exception&) {
      // skipped: the next step runs
    }
  }

  bool IsComboLine() const { return kind_ == ListKind::kCombo; }

  void SetLook() {
    forms::SetListLook(element_, request_.flat);
    if (request_.flat) forms::RemoveListBorder(element_);
  }

  void SetTabStops() {
    const QFontMetrics metrics(element_.Widget() ? element_.Widget()->font() : QFont());
    const double sampleTwips = forms::PxToTwipsX(metrics.horizontalAdvance(kTabStopSample));
    if (sampleTwips <= 0) RaiseError(err::kIllegalCall);
    const double factor = kTabStopTwips / sampleTwips;
    std::vector<int> stops;
    for (std::string_view entry : SplitAt(request_.tabStops, ";")) {
      const float mm =
          ConvertUnits(static_cast<float>(CalcExpr(entry)), scale::kUser, scale::kUser);
      // The stop in the classic units, and back to pixels: the stop lies where
      // the classic list box put it.
      const double units = std::nearbyint(mm * factor);
      stops.push_back(forms::MmToPxX(units / factor));
    }
    forms::SetTabStops(element_, std::move(stops));
  }

  void SetSize() {
    QRectF place = element_.Geometry();
    if (request_.width != 0) {
      if (request_.width < 0) RaiseError(err::kBadPropertyValue);
      place.setWidth(request_.width);
    }
    // A combo box is as high as its font makes it; a drive list is one.
    const bool fixedHeight = kind_ == ListKind::kCombo || kind_ == ListKind::kDriveList ||
                             element_.Kind() == forms::ControlKind::kCombo ||
                             element_.Kind() == forms::ControlKind::kDriveList;
    if (request_.height > 0 && !fixedHeight) place.setHeight(request_.height);
    element_.SetGeometry(place);
  }

  void Centre() {
    QSizeF area(build_.window.ScaleWidth(), build_.window.ScaleHeight());
    if (request_.targetNamesContainer) {
      const Control* container = FindElementByPath(request_.target);
      if (!container) return;
      area = container->Geometry().size();
    }
    const QSizeF size = element_.Geometry().size();
    if (!request_.left) request_.left = (area.width() - size.width()) / 2;
    if (!request_.top) request_.top = (area.height() - size.height()) / 2;
  }

  void Place() {
    QRectF place = element_.Geometry();
    place.moveTo(request_.left.value_or(place.left()), request_.top.value_or(place.top()));
    element_.SetGeometry(place);
  }

  void AddItems() {
    switch (request_.Source()) {
      case ItemSource::kLines:
        if (!request_.items.empty()) Insert(SplitAt(request_.items, kItemBreak));
        return;
      case ItemSource::kFiles:
        if (!request_.items.empty()) {
          const std::vector<std::string> names = ListFileItems(request_.items, request_.folders);
          Insert(std::vector<std::string_view>(names.begin(), names.end()));
        }
        return;
      case ItemSource::kFolder:
        if (!request_.items.empty() || build_.isNew) ShowFolder(element_, request_.items);
        return;
      case ItemSource::kDrive:
        if (!request_.items.empty() || build_.isNew) {
          ShowDrives(element_, request_.items.empty() ? '\0' : request_.items[0]);
        }
        return;
    }
  }

  void Insert(const std::vector<std::string_view>& texts) {
    const InsertionRule rule{.noDuplicates = request_.noDuplicates,
                             .numeric = request_.numeric,
                             .alphabetic = request_.alphabetic,
                             .descending = request_.descending,
                             .separator = request_.separator,
                             .position = request_.position};
    const std::shared_ptr<ItemInserter> inserter = InserterFor(rule);
    for (std::string_view text : texts) {
      const std::optional<size_t> position = inserter->Place(text);
      if (!position) continue;
      if (!forms::InsertItem(element_, static_cast<int>(*position), text)) {
        // The control's 16-bit index bounds the count.
        RaiseError(forms::ItemCount(element_) >= forms::kMaxListItems ? err::kOverflow
                                                                      : err::kNoSuchMember);
      }
      inserter->Inserted(*position, text);
    }
    if (ItemInserter::NeedsTexts(rule)) Keep(inserter);
  }

  // The keys of the items are kept with the list between commands while its
  // items stay as the last filling left them, so that a list filled line by
  // line does not work them out again for each line.
  std::shared_ptr<ItemInserter> InserterFor(const InsertionRule& rule) {
    const int count = forms::ItemCount(element_);
    if (!ItemInserter::NeedsTexts(rule)) {
      return std::make_shared<ItemInserter>(rule, static_cast<size_t>(count));
    }
    if (QWidget* widget = element_.Widget()) {
      const auto kept = widget->property(kKeptKeysName).value<KeptKeys>();
      if (kept.inserter && kept.stamp == forms::ItemsStamp(element_) &&
          kept.inserter->Follows(rule)) {
        kept.inserter->SetPosition(rule.position);
        return kept.inserter;
      }
    }
    std::vector<std::string> existing;
    existing.reserve(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) {
      existing.push_back(*forms::ItemText(element_, index));
    }
    return std::make_shared<ItemInserter>(rule, existing);
  }

  void Keep(std::shared_ptr<ItemInserter> inserter) {
    if (QWidget* widget = element_.Widget()) {
      const KeptKeys kept{forms::ItemsStamp(element_), std::move(inserter)};
      widget->setProperty(kKeptKeysName, QVariant::fromValue(kept));
    }
  }

  void Deselect() {
    if (request_.multiSelect && !IsComboLine()) {
      for (int index = 0; index < forms::ItemCount(element_); ++index) {
        if (!forms::SetItemSelected(element_, index, false)) RaiseError(err::kNoSuchMember);
      }
    }
    if (!forms::SetCurrentIndex(element_, -1)) RaiseError(err::kNoSuchMember);
  }

  void Select() {
    if (!request_.selection.empty()) {
      skipping_ = true;
      for (std::string_view entry : SplitAt(request_.selection, ";")) {
        Step([this, entry] { SelectEntry(TrimBlanks(entry)); });
      }
      return;
    }
    if (request_.selectAll && request_.multiSelect && !IsComboLine()) {
      for (int index = 0; index < forms::ItemCount(element_); ++index) {
        if (!forms::SetItemSelected(element_, index, true)) RaiseError(err::kNoSuchMember);
      }
    }
  }

  // An entry names an item by a number or an expression of numbers; a text
  // without a digit names none and fails.
  static bool NamesANumber(std::string_view entry) {
    if (IsNumeric(entry)) return true;
    for (char c : entry) {
      if (c >= '0' && c <= '9') return true;
    }
    return false;
  }

  void SelectEntry(std::string_view entry) {
    if (entry.empty()) return;
    if (!NamesANumber(entry)) RaiseError(err::kTypeMismatch);
    const std::optional<int16_t> number = RoundToInt16(CalcExpr(entry));
    if (!number) RaiseError(err::kOverflow);
    const int n = *number;
    const int count = forms::ItemCount(element_);
    bool changed = true;
    if (n == 0) {
      changed = forms::SetCurrentIndex(element_, forms::NewIndex(element_));
    } else if (n == -1) {
      changed = forms::SetCurrentIndex(element_, count - 1);
    } else if (n >= 1 && n <= count) {
      changed = forms::SetCurrentIndex(element_, n - 1);
    }
    if (!changed) RaiseError(err::kIllegalCall);
    const int current = forms::CurrentIndex(element_);
    if (current < 0 || IsComboLine()) return;
    // A list box without M holds one selected item: the one made current.
    const bool marked = request_.multiSelect || element_.Kind() != forms::ControlKind::kList
                            ? forms::SetItemSelected(element_, current, true)
                            : forms::SelectCurrentOnly(element_);
    if (!marked) RaiseError(err::kNoSuchMember);
  }

  void RemoveEntry() {
    if (request_.removal == 0 || request_.Source() != ItemSource::kLines) return;
    if (request_.removal > forms::ItemCount(element_)) return;
    if (!forms::RemoveItem(element_, request_.removal - 1)) RaiseError(err::kIllegalCall);
  }

  void SetExtent() {
    const double extent = CalcExpr(request_.extent);
    if (extent == 0) return;
    const int px =
        extent < 0 ? forms::WidestItemPx(element_) + kExtentPadding : forms::MmToPxX(extent);
    if (!forms::SetHorizontalExtent(element_, px)) RaiseError(err::kNoSuchMember);
  }

  ListCmdRequest& request_;
  const ListBuild& build_;
  Control& element_;
  const ListKind kind_;
  bool skipping_ = false;
};

}  // namespace

void BuildListElement(ListCmdRequest& request, const ListBuild& build) {
  ListSteps(request, build).Run();
}

}  // namespace qz
