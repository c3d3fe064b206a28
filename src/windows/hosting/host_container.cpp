#include "windows/hosting/host_container.h"

#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/forms/form_units.h"

namespace qz {
namespace {

// A new control gets a usable size until the script places it.
constexpr double kHostDefaultWidthMm = 30;
constexpr double kHostDefaultHeightMm = 10;

enum class HostMember {
  kLeft,
  kTop,
  kWidth,
  kHeight,
  kVisible,
  kEnabled,
  kToolTip,
  kObject,
  kNone
};

constexpr std::array<std::pair<std::string_view, HostMember>, 8> kHostMembers = {{
    {"LEFT", HostMember::kLeft},
    {"TOP", HostMember::kTop},
    {"WIDTH", HostMember::kWidth},
    {"HEIGHT", HostMember::kHeight},
    {"VISIBLE", HostMember::kVisible},
    {"ENABLED", HostMember::kEnabled},
    {"TOOLTIPTEXT", HostMember::kToolTip},
    {"OBJECT", HostMember::kObject},
}};

HostMember HostMemberOf(std::string_view upperName) {
  for (const auto& [name, member] : kHostMembers) {
    if (name == upperName) return member;
  }
  return HostMember::kNone;
}

// A length or a truth value given as a number, a text or a truth value.
std::optional<double> HostNumber(const QVariant& value) {
  if (value.typeId() == QMetaType::QString) {
    const std::string text = QStringToAnsi(value.toString());
    if (!IsNumeric(text) && !WholeNumberText(text)) return std::nullopt;
    return StrToNumber(text);
  }
  bool ok = false;
  const double number = value.toDouble(&ok);
  return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<bool> HostTruth(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  if (value.typeId() == QMetaType::QString) return TruthValue(QStringToAnsi(value.toString()));
  if (const std::optional<double> number = HostNumber(value)) return *number != 0;
  return std::nullopt;
}

}  // namespace

HostContainer::HostContainer(QWidget* window) : QWidget(window) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  width_ = kHostDefaultWidthMm;
  height_ = kHostDefaultHeightMm;
  ApplyGeometry();
}

void HostContainer::Hold(QObject* control) {
  control_ = control;
  if (auto* widget = qobject_cast<QWidget*>(control)) {
    widget->setParent(this);
    layout()->addWidget(widget);
    widget->show();
  }
}

void HostContainer::ApplyGeometry() {
  setGeometry(forms::MmToPxX(left_), forms::MmToPxY(top_), forms::MmToPxX(width_),
              forms::MmToPxY(height_));
}

int HostContainer::GetMember(std::string_view upperName, QVariant& value) const {
  switch (HostMemberOf(upperName)) {
    case HostMember::kLeft:
      value = left_;
      return 0;
    case HostMember::kTop:
      value = top_;
      return 0;
    case HostMember::kWidth:
      value = width_;
      return 0;
    case HostMember::kHeight:
      value = height_;
      return 0;
    case HostMember::kVisible:
      value = !isHidden();
      return 0;
    case HostMember::kEnabled:
      value = isEnabled();
      return 0;
    case HostMember::kToolTip:
      value = toolTip();
      return 0;
    case HostMember::kObject:
      value = QVariant::fromValue(control_.data());
      return 0;
    case HostMember::kNone:
      break;
  }
  return err::kNoSuchMember;
}

int HostContainer::LetMember(std::string_view upperName, const QVariant& value) {
  const HostMember member = HostMemberOf(upperName);
  switch (member) {
    case HostMember::kLeft:
    case HostMember::kTop:
    case HostMember::kWidth:
    case HostMember::kHeight: {
      const std::optional<double> mm = HostNumber(value);
      if (!mm) return err::kWrongArguments;
      // A negative size has no meaning for a widget; it shrinks to nothing.
      if (member == HostMember::kLeft) left_ = *mm;
      if (member == HostMember::kTop) top_ = *mm;
      if (member == HostMember::kWidth) width_ = std::max(0.0, *mm);
      if (member == HostMember::kHeight) height_ = std::max(0.0, *mm);
      ApplyGeometry();
      return 0;
    }
    case HostMember::kVisible:
    case HostMember::kEnabled: {
      const std::optional<bool> on = HostTruth(value);
      if (!on) return err::kWrongArguments;
      if (member == HostMember::kVisible) setVisible(*on);
      if (member == HostMember::kEnabled) setEnabled(*on);
      return 0;
    }
    case HostMember::kToolTip:
      setToolTip(value.toString());
      return 0;
    case HostMember::kObject:
      return err::kWrongArguments;
    case HostMember::kNone:
      break;
  }
  return err::kNoSuchMember;
}

}  // namespace qz
