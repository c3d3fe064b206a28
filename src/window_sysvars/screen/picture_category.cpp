#include "window_sysvars/screen/picture_category.h"

#include <cmath>

#include "core/expressions/units.h"
#include "display/pictures/catalog_pictures.h"
#include "model/script/script_context.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/var_context.h"
#include "picture_sources/picture_names.h"
#include "pictures/scratch_box.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"

namespace qz {
namespace {

// Hundredths of a millimetre, as whole numbers the way picture objects keep them.
int64_t HimetricOf(int pixels, double twipsPerPixel) {
  const double dpi = 1440.0 / twipsPerPixel;
  return std::llround(pixels * 2540.0 / dpi);
}

int64_t PixelsOfHimetric(int64_t himetric, double twipsPerPixel) {
  const double dpi = 1440.0 / twipsPerPixel;
  return std::llround(static_cast<double>(himetric) * dpi / 2540.0);
}

// A number for the picture while it stays as it is.
int64_t PictureNumber(const Picture& picture) {
  return static_cast<int64_t>(picture.Shown().cacheKey() & 0x7FFFFFFF) | 1;
}

// What the keys of a picture are answered from: its size in HIMETRIC and the
// screen's twips per pixel.
struct PictureReading {
  const Picture& picture;
  double tppX;
  double tppY;
  int64_t width;
  int64_t height;
};

using PictureKeyAnswer = std::string (*)(const PictureReading& at);

const KeyTable<PictureKeyAnswer>& PictureKeys() {
  using R = const PictureReading&;
  static const KeyTable<PictureKeyAnswer> kKeys = {
      {"LADEN", [](R) -> std::string { return "1"; }},
      {"NUMMER", [](R at) { return std::to_string(PictureNumber(at.picture)); }},
      {"TYP", [](R at) { return std::to_string(static_cast<int>(at.picture.Kind())); }},
      {"BREITE", [](R at) { return FormatNumber(static_cast<double>(at.width) / 100); }},
      {"H\xD6HE", [](R at) { return FormatNumber(static_cast<double>(at.height) / 100); }},
      {"BREITEPIXEL", [](R at) { return std::to_string(PixelsOfHimetric(at.width, at.tppX)); }},
      {"H\xD6HEPIXEL", [](R at) { return std::to_string(PixelsOfHimetric(at.height, at.tppY)); }},
      {"INBASE64", [](R at) { return GetPictureSerial(at.picture.Shown()); }},
  };
  return kKeys;
}

std::string PictureValue(const std::string& key, const Picture& picture) {
  const double tppX = Units().twipsPerPixelX;
  const double tppY = Units().twipsPerPixelY;
  const PictureReading reading{picture, tppX, tppY, HimetricOf(picture.Size().width(), tppX),
                               HimetricOf(picture.Size().height(), tppY)};
  const PictureKeyAnswer* answer = FindKey(PictureKeys(), key);
  return answer ? (*answer)(reading) : std::string();
}

bool IsKeyLetter(char c) {
  return (c >= 'A' && c <= 'Z') || c == '\xC4' || c == '\xD6' || c == '\xDC' ||
         (c >= '0' && c <= '9');
}

}  // namespace

std::string SubstPictureProps(CategoryQuery& query) {
  std::string key = query.property;
  std::string name = query.args;
  const size_t close = key.rfind(')');
  if (close != std::string::npos && query.reference.size() >= key.size()) {
    // The key as written has the upper-cased key's length.
    std::string written = query.reference.substr(query.reference.size() - key.size());
    if (key.find('(') != std::string::npos) {
      // "[Qz.BILD.TYP(bild.bmp)]": from the first "(" to the last ")".
      name = TakeParenArg(written, false, true);
      TakeParenArg(key, false, true);
    } else {
      // "[Qz.BILD.TYP(a (2).ico)]": the substitution gave the text up to the
      // first ")" as the argument and left the rest on the key.
      size_t end = 0;
      while (end < key.size() && IsKeyLetter(key[end])) ++end;
      name = query.args + ")" + written.substr(end, close - end);
      key.resize(end);
    }
  }
  const std::string& variable = query.index;
  clVarContext& vars = *CurrentScript().Variables;
  ScratchBox& box = Scratch().TempPic;
  if (!variable.empty()) {
    box.picture = Picture();
    vars.GetImgVar(variable);
  }
  if (!name.empty()) {
    if (!variable.empty()) {
      vars.SetImgVar(variable, name);
    } else {
      LoadPictureByName(name, -1, false);
    }
  }
  if (box.picture.Empty()) return {};
  if (key == "L\xD6SCHEN") {
    box.picture = Picture();
    if (!variable.empty()) vars.SetImgVar(variable, "");
    return TruthText(true);
  }
  return PictureValue(key, box.picture);
}

}  // namespace qz
