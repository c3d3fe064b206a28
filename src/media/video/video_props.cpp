#include "media/video/video_props.h"

#include <QWidget>
#include <cmath>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "media/video/media_objects.h"
#include "model/script/script_context.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr char kAnimationPrefix[] = "ANIMATION.";

double MmOf(int pixels, double twipsPerPixel) {
  return std::nearbyint(pixels * twipsPerPixel / kTwipsPerMm * 100) / 100;
}

// A place beyond 32 bits stays at the origin.
int32_t PixelsOf(double mm, double twipsPerPixel) {
  return RoundToInt32(mm * kTwipsPerMm / twipsPerPixel).value_or(0);
}

std::string ReadAnimationItem(const std::string& item, const clAnimation& animation) {
  const QWidget* view = animation.View();
  const double tppX = Units().twipsPerPixelX;
  const double tppY = Units().twipsPerPixelY;
  if (item == "X") return FormatNumber(MmOf(view ? view->x() : animation.X(), tppX));
  if (item == "Y") return FormatNumber(MmOf(view ? view->y() : animation.Y(), tppY));
  if (item == "BREITE") return FormatNumber(MmOf(animation.Width(), tppX));
  if (item == "H\xD6HE") return FormatNumber(MmOf(animation.Height(), tppY));
  if (item == "TRANSPARENT") return TruthText(animation.Transparent());
  return {};
}

}  // namespace

std::optional<std::string> ReadVideoItem(const std::string& name, const std::string& argument) {
  if (name == "BREITE" || name == "H\xD6HE") {
    const auto& variables = CurrentScript().Variables;
    if (!variables) return std::string();
    return variables->GetVar(name == "BREITE" ? "Video.Breite" : "Video.H\xF6he");
  }
  if (!name.starts_with(kAnimationPrefix)) return std::nullopt;
  const std::string item = name.substr(sizeof kAnimationPrefix - 1);
  const clAnimation* animation = FindMediaObject(argument);
  return animation ? ReadAnimationItem(item, *animation) : std::string();
}

bool WriteVideoItem(const std::string& name, const std::string& argument, const std::string& value) {
  if (!name.starts_with(kAnimationPrefix)) return false;
  const std::string item = name.substr(sizeof kAnimationPrefix - 1);
  if (item == "STOP") {
    TakeMediaObject(argument);
    return true;
  }
  clAnimation* animation = FindMediaObject(argument);
  if (!animation) return true;
  if (item == "PAUSE") {
    if (CalcExpr(value) != 0) {
      animation->StopPlay();
    } else {
      animation->StartPlay();
    }
  } else if (item == "X") {
    animation->SetX(PixelsOf(CalcExpr(value), Units().twipsPerPixelX));
  } else if (item == "Y") {
    animation->SetY(PixelsOf(CalcExpr(value), Units().twipsPerPixelY));
  } else if (item == "TRANSPARENT") {
    animation->SetTransparent(CalcExpr(value) != 0);
  }
  return true;
}

}  // namespace qz
