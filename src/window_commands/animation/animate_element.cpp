#include "window_commands/animation/animate_element.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/animation/animation_table.h"

namespace qz {
namespace {

constexpr float kMinSpeed = 1;
constexpr float kMaxSpeed = 500;
constexpr float kDefaultSpeed = 5;
constexpr float kDefaultDistanceMm = 10000;
constexpr double kRadiansPerDegree = 0.017453292;
constexpr char kDegreeSign = '\xB0';

using DefinitionFields = std::array<std::string, 5>;

// Up to five fields at ";" when the text holds one, else at ","; each trimmed,
// further fields ignored.
DefinitionFields SplitAnimationDefinition(std::string_view text) {
  const char separator = text.find(';') != std::string_view::npos ? ';' : ',';
  DefinitionFields fields;
  size_t start = 0;
  for (std::string& field : fields) {
    if (start > text.size()) break;
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    field = std::string(TrimBlanks(text.substr(start, end - start)));
    start = end + 1;
  }
  return fields;
}

// A field's number; what is no number counts 0.
double DefinitionValue(const std::string& field) {
  if (field.empty()) return 0;
  return TryCalcExpr(field).value_or(0);
}

float DefinitionMm(const std::string& field, bool vertical) {
  return ConvertUnits(static_cast<float>(DefinitionValue(field)), 0, 0, vertical);
}

void SetAnimationTarget(AnimationEntry& entry, const DefinitionFields& fields) {
  const std::string& first = fields[0];
  if (!first.empty() && first.back() == kDegreeSign) {
    const double angle = DefinitionValue(first.substr(0, first.size() - 1)) * kRadiansPerDegree;
    float distance = DefinitionMm(fields[1], false);
    if (distance == 0) distance = kDefaultDistanceMm;
    entry.TargetX = entry.X + static_cast<float>(distance * std::sin(angle));
    entry.TargetY = entry.Y - static_cast<float>(distance * std::cos(angle));
    return;
  }
  entry.TargetX = first.empty() ? entry.X : DefinitionMm(first, false);
  entry.TargetY = fields[1].empty() ? entry.Y : DefinitionMm(fields[1], true);
}

void SetAnimationSpeed(AnimationEntry& entry, const std::string& field) {
  if (!field.empty()) {
    const auto speed = static_cast<float>(DefinitionValue(field));
    entry.Speed = speed == 0 ? kDefaultSpeed : std::clamp(speed, kMinSpeed, kMaxSpeed);
  } else if (entry.Speed == 0) {
    entry.Speed = kDefaultSpeed;
  }
}

int32_t AnimationFlagsOf(const std::string& field) {
  return RoundToInt32(DefinitionValue(field)).value_or(0);
}

void DefineMovement(forms::Control& element, int index, std::string_view text) {
  std::vector<AnimationEntry>& table = Animations().gAnimations;
  if (index < 0) {
    CheckTableNotHeld();
    table.push_back({});
    table.back().Element = element.Handle();
    index = static_cast<int>(table.size()) - 1;
  }
  AnimationEntry& entry = table[static_cast<size_t>(index)];
  const QRectF place = element.Geometry();
  entry.X = static_cast<float>(place.x());
  entry.Y = static_cast<float>(place.y());
  if (TrimBlanks(text).empty()) {
    entry.Speed = 0;
  } else {
    const DefinitionFields fields = SplitAnimationDefinition(text);
    entry.Flags = AnimationFlagsOf(fields[4]);
    SetAnimationTarget(entry, fields);
    SetAnimationSpeed(entry, fields[2]);
    entry.Acceleration = static_cast<float>(DefinitionValue(fields[3]));
    entry.LastTime = AnimationNow();
  }
  EnableAnimationTimer(true);
}

}  // namespace

void AnimateElement(forms::Control& element, const std::string& text) {
  const std::string keyword = UpperAnsi(text);
  std::vector<AnimationEntry>& table = Animations().gAnimations;
  const int index = FindAnimation(element.Handle());
  AnimationEntry* entry = index >= 0 ? &table[static_cast<size_t>(index)] : nullptr;
  if (keyword == "ALLESSTOPP" || keyword == "ALLESTOP") {
    CheckTableNotHeld();
    table.clear();
    EnableAnimationTimer(false);
  } else if (keyword == "ALLEPAUSE") {
    EnableAnimationTimer(false);
  } else if (keyword == "ALLEWEITER") {
    const double now = AnimationNow();
    for (AnimationEntry& each : table) each.LastTime = now;
    EnableAnimationTimer(true);
  } else if (keyword == "STOPP" || keyword == "STOP") {
    if (entry) entry->Speed = 0;
  } else if (keyword == "PAUSE") {
    if (entry) entry->Speed = -entry->Speed;
  } else if (keyword == "WEITER") {
    if (!entry) return;
    entry->Speed = std::fabs(entry->Speed);
    entry->LastTime = AnimationNow();
  } else {
    DefineMovement(element, index, text);
  }
}

}  // namespace qz
