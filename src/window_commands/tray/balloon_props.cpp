#include "window_commands/tray/balloon_props.h"

#include <optional>
#include <string_view>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_selection.h"
#include "core/writers/writer_table.h"
#include "model/text/splitters.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/window_service.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "window_commands/element_props/element_slots.h"
#include "window_commands/tray/edit_balloon.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

constexpr std::string_view kDefaultBalloon = "__Balloon";

std::string BalloonKey(std::string_view name) { return UpperAnsi(name); }

// A whole number as the classic conversion reads one; nothing for any other text.
std::optional<int32_t> BalloonWholeNumber(const std::string& value) {
  if (!IsNumeric(value)) return std::nullopt;
  return RoundToInt32(StrToNumber(value));
}

std::optional<int32_t> BalloonMilliseconds(const std::string& seconds) {
  return RoundToInt32(CalcExpr(seconds) * 1000);
}

std::string BalloonSeconds(int32_t milliseconds) { return FormatNumber(milliseconds / 1000.0); }

// A new balloon takes the default balloon's look and times, not its text,
// close button or owner.
void CopyBalloonDefaults(clBalloon& balloon) {
  const clBalloon* defaults = FindBalloon(std::string(kDefaultBalloon));
  if (!defaults) return;
  balloon.BackColor = defaults->BackColor;
  balloon.Centered = defaults->Centered;
  balloon.DelayTime = defaults->DelayTime;
  balloon.ForeColor = defaults->ForeColor;
  balloon.Icon = defaults->Icon;
  balloon.Style = defaults->Style;
  balloon.Title = defaults->Title;
  balloon.VisibleTime = defaults->VisibleTime;
}

clBalloon& BalloonFor(const std::string& name) {
  std::unique_ptr<clBalloon>& slot = Balloons().balloons[BalloonKey(name)];
  if (!slot) {
    slot = std::make_unique<clBalloon>();
    if (BalloonKey(name) != BalloonKey(kDefaultBalloon)) CopyBalloonDefaults(*slot);
  }
  return *slot;
}

void ShowBalloonAtPosition(clBalloon& balloon, const std::string& value) {
  const std::vector<std::string> parts = SplitList(value);
  if (parts.size() < 2) return;
  const std::optional<int32_t> x = RoundToInt32(
      ConvertUnits(static_cast<float>(CalcExpr(parts[0])), scale::kUser, scale::kPixels));
  const std::optional<int32_t> y = RoundToInt32(
      ConvertUnits(static_cast<float>(CalcExpr(parts[1])), scale::kUser, scale::kPixels, true));
  if (x && y) balloon.ShowAt(*x, *y);
}

void AttachBalloonToWindow(clBalloon& balloon, const std::string& value) {
  if (!SelectView(value, false)) return;
  if (const F_View* window = CurrentScriptWindow()) balloon.Create(window->Handle(), true);
}

void AttachBalloonToElement(clBalloon& balloon, const std::string& value) {
  if (IsNumeric(value)) {
    if (const std::optional<int64_t> handle = RoundToInt64(CalcExpr(value))) {
      balloon.Create(*handle, false);
    }
    return;
  }
  if (const forms::Control* element = FindElement(CurrentScriptWindow(), value)) {
    balloon.Create(element->Handle(), false);
  }
}

using BalloonKeyWrite = void (*)(clBalloon& balloon, const std::string& value);

// The settings and actions of one balloon.
const KeyTable<BalloonKeyWrite>& BalloonWrites() {
  using B = clBalloon&;
  using V = const std::string&;
  static const KeyTable<BalloonKeyWrite> kKeys = {
      {"TITEL", [](B balloon, V value) { balloon.SetTitle(value); }},
      {"TEXT", [](B balloon, V value) { balloon.SetTipText(value); }},
      {"HINTERGRUNDFARBE", [](B balloon, V value) { balloon.SetBackColor(ParseColor(value)); }},
      {"SCHRIFTFARBE", [](B balloon, V value) { balloon.SetForeColor(ParseColor(value)); }},
      {"ICON",
       [](B balloon, V value) {
         if (const std::optional<int32_t> number = BalloonWholeNumber(value))
           balloon.SetIcon(*number);
       }},
      {"TYP",
       [](B balloon, V value) {
         if (const std::optional<int32_t> number = BalloonWholeNumber(value))
           balloon.Style = *number;
       }},
      {"SCHLIE\xDFSYMBOL", [](B balloon, V value) { balloon.CloseButton = CalcExpr(value) != 0; }},
      {"SCHLIESSSYMBOL", [](B balloon, V value) { balloon.CloseButton = CalcExpr(value) != 0; }},
      {"ZENTRIERT",
       [](B balloon, V value) {
         if (const std::optional<bool> centred = TruthValue(value)) balloon.Centered = *centred;
       }},
      {"VERZ\xD6GERUNG",
       [](B balloon, V value) {
         if (const std::optional<int32_t> ms = BalloonMilliseconds(value)) balloon.DelayTime = *ms;
       }},
      {"SICHTBARZEIT",
       [](B balloon, V value) {
         if (const std::optional<int32_t> ms = BalloonMilliseconds(value)) {
           balloon.VisibleTime = *ms;
         }
       }},
      // What the balloon does when one of these is written.
      {"ZEIGEN", [](B balloon, V value) { balloon.Show(CalcExpr(value) != 0); }},
      {"ZEIGENANPOSITION", ShowBalloonAtPosition},
      {"FENSTER", AttachBalloonToWindow},
      {"ELEMENT", AttachBalloonToElement},
  };
  return kKeys;
}

using BalloonKeyAnswer = std::string (*)(const clBalloon& balloon);

const KeyTable<BalloonKeyAnswer>& BalloonKeys() {
  using B = const clBalloon&;
  static const KeyTable<BalloonKeyAnswer> kKeys = {
      {"TITEL", [](B balloon) { return balloon.Title; }},
      {"TEXT", [](B balloon) { return balloon.TipText; }},
      {"HINTERGRUNDFARBE", [](B balloon) { return std::to_string(balloon.BackColor); }},
      {"SCHRIFTFARBE", [](B balloon) { return std::to_string(balloon.ForeColor); }},
      {"ICON", [](B balloon) { return std::to_string(balloon.Icon); }},
      {"TYP", [](B balloon) { return std::to_string(balloon.Style); }},
      {"SCHLIE\xDFSYMBOL",
       [](B balloon) -> std::string { return balloon.CloseButton ? "1" : "0"; }},
      {"SCHLIESSSYMBOL", [](B balloon) -> std::string { return balloon.CloseButton ? "1" : "0"; }},
      {"ZENTRIERT", [](B balloon) -> std::string { return balloon.Centered ? "True" : "False"; }},
      {"VERZ\xD6GERUNG", [](B balloon) { return BalloonSeconds(balloon.DelayTime); }},
      {"SICHTBARZEIT", [](B balloon) { return BalloonSeconds(balloon.VisibleTime); }},
      {"ELEMENT", [](B balloon) { return std::to_string(balloon.hwnd); }},
  };
  return kKeys;
}

std::string ReadBalloonProperty(const clBalloon& balloon, const std::string& property) {
  const BalloonKeyAnswer* answer = FindKey(BalloonKeys(), property);
  return answer ? (*answer)(balloon) : std::string();
}

std::string ReadBalloonCategory(CategoryQuery& query) {
  return SubstBalloonProps(query.index, query.property);
}

void WriteBalloonCategory(const SysVarName& name, std::string& value, std::string&) {
  std::string balloon = name.index;
  SetBalloonProps(balloon, name.property, value);
}

}  // namespace

clBalloon* FindBalloon(const std::string& name) {
  auto& balloons = Balloons().balloons;
  const auto found = balloons.find(BalloonKey(name));
  return found == balloons.end() ? nullptr : found->second.get();
}

std::string SubstBalloonProps(const std::string& name, const std::string& property) {
  const std::string upper = UpperAnsi(property);
  std::string balloonName = name;
  if (balloonName.empty()) {
    if (upper == "ANZAHL") return std::to_string(Balloons().balloons.size());
    balloonName = kDefaultBalloon;
  }
  const clBalloon* balloon = FindBalloon(balloonName);
  return balloon ? ReadBalloonProperty(*balloon, upper) : std::string();
}

void SetBalloonProps(std::string& name, const std::string& property, const std::string& value) {
  const std::string upper = UpperAnsi(property);
  if (name.empty()) {
    if (upper == "ALLEENTFERNEN") {
      RemoveAllBalloons();
      return;
    }
    name = kDefaultBalloon;
  }
  clBalloon& balloon = BalloonFor(name);
  if (upper == "ENTFERNEN") {
    Balloons().balloons.erase(BalloonKey(name));
    return;
  }
  if (const BalloonKeyWrite* write = FindKey(BalloonWrites(), upper)) (*write)(balloon, value);
}

void RemoveAllBalloons() {
  // Taken out first: a tip that goes may hand control to the event loop.
  auto balloons = std::move(Balloons().balloons);
  Balloons().balloons.clear();
  balloons.clear();
}

void RegisterBalloons() {
  Windows().RemoveAllBalloons = RemoveAllBalloons;
  Lifecycle().onQuitProgram.push_back([] {
    RemoveAllBalloons();
    HideEditBalloon();
  });
  Dispatch().categories["BALLOON"] = ReadBalloonCategory;
  RegisterCategoryWriter("BALLOON", WriteBalloonCategory);
  ElementPropSlots& hooks = ElementSlots();
  hooks.SubstBalloonProps = SubstBalloonProps;
  hooks.SetBalloonProps = [](const std::string& balloon, const std::string& property,
                             const std::string& value) {
    std::string name = balloon;
    SetBalloonProps(name, property, value);
  };
  hooks.ShowEditBalloon = ShowEditBalloon;
}

}  // namespace qz
