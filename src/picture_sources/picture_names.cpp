#include "picture_sources/picture_names.h"

#include <QPainter>
#include <functional>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "model/text/splitters.h"
#include "picture_sources/clipboard_picture.h"
#include "picture_sources/icon_rows.h"
#include "picture_sources/image_error.h"
#include "picture_sources/picture_files.h"
#include "picture_sources/picture_rows.h"
#include "picture_sources/screen_pictures.h"
#include "picture_sources/view_pictures.h"
#include "picture_sources/window_pictures.h"
#include "pictures/effects/image_effect.h"
#include "platform/fault.h"
#include "platform/files/file_attributes.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "windows/service/service_window.h"

namespace qz {
namespace {

using RowLoader = std::function<RowOutcome(const PictureRequest&)>;

struct PictureRow {
  int number;
  // Compared whole when exact, else a pattern in which "*" matches any text.
  const char* name;
  bool exact;
  RowLoader load;
  // The argument is taken from the name as written; the message leaves it out.
  bool writtenArgument = false;
};

RowLoader SystemIconRows(int32_t number) {
  return [number](const PictureRequest& request) { return LoadSystemIconRow(request, number); };
}
RowLoader ProgramIconOf(int16_t size) {
  return [size](const PictureRequest& request) { return LoadProgramIconRow(request, size); };
}
RowLoader FileIconOf(int16_t size) {
  return [size](const PictureRequest& request) { return LoadFileIconRow(request, size); };
}

// The table of names in the order of testing: the first row that matches decides.
const std::vector<PictureRow>& Rows() {
  static const std::vector<PictureRow> rows = {
      {1, "%ANZEIGE%", true, LoadCurrentWindowDrawing},
      {2, "%ANZEIGE(*)%", false, LoadWindowOrElement},
      {3, "%FENSTER(*)%", false, LoadForeignWindowPicture},
      {4, "%QZ4%", true, LoadProductPicture},
      {5, "%ICON%", true, LoadProgramIconPicture},
      {6, "%ICON_KREUZ%", true, LoadWarningIcon},
      {7, "%ICON_MUSTER%", true, SystemIconRows(32512)},
      {8, "%ICON_STOPP%", true, SystemIconRows(32513)},
      {9, "%ICON_FRAGE%", true, SystemIconRows(32514)},
      {10, "%ICON_ACHTUNG%", true, SystemIconRows(32515)},
      {11, "%ICON_INFO%", true, SystemIconRows(32516)},
      {12, "%ICON_SCHILD%", true, SystemIconRows(32518)},
      {13, "%SPLASH%", true, LoadNothing},
      {14, "%CLIP%", true, LoadClipboardPicture},
      {15, "%DESKTOP%", true, LoadDesktopPicture},
      {16, "%BILDSCHIRM(*)%", false, LoadMonitorPicture},
      {17, "%KARTE(*)%", false, LoadCardRow},
      {18, "%WEBCAM%", false, LoadWebcamPicture},
      {19, "%WEBCAM(*)%", false, LoadWebcamPicture},
      {20, "%PROGRAMM(*%", false, ProgramIconOf(32)},
      {21, "%PROGRAMM16(*)*%", false, ProgramIconOf(16)},
      {22, "%DATEISYMBOL(*)%", false, FileIconOf(32)},
      {23, "%DATEISYMBOL16(*)%", false, FileIconOf(16)},
      {24, "%KATALOG(*)%", false, LoadScriptCatalogPicture},
      {25, "%KATALOGX*%", false, LoadExtensionCatalogPicture},
      {26, "%KATALOGM*%", false, LoadMacroCatalogPicture},
      {27, "%AUSBASE64(*)%", false, LoadBase64Picture, true},
      {28, "%ICONAUSHANDLE(*)%", false, LoadIconFromHandle, true},
      {29, "%BILD(*)%", false, LoadPictureVariable, true},
      {30, "%DRAGDROPBILD%", false, LoadDragDropPicture},
      {31, "%FENSTERSYMBOL(*)%", false, LoadForeignWindowIcon, true},
      {32, "%THEMENELEMENT(*)%", false, LoadThemeElement},
      {33, "%STANDARDELEMENT(*)%", false, LoadClassicElement},
      {34, "%ICON(*%", false, LoadIconFileAtSize},
  };
  return rows;
}

const PictureRow* FindRow(std::string_view upperName) {
  for (const PictureRow& row : Rows()) {
    if (row.exact ? upperName == row.name : LikeMatch(upperName, row.name)) return &row;
  }
  return nullptr;
}

// A length of the suffix in millimetres as screen pixels, halves to even; the
// factor is a single-precision number.
std::optional<int32_t> MmToPixels(std::string_view expression, double twipsPerPixel) {
  const auto factor = static_cast<float>(kTwipsPerMm / twipsPerPixel);
  return RoundToInt32(CalcExpr(expression) * static_cast<double>(factor));
}

// Runs one step; a step that fails leaves everything as it stood.
template <typename Step>
void IgnoringFaults(Step&& step) {
  try {
    step();
  } catch (const ScriptFault&) {
  } catch (const std::bad_alloc&) {
  }
}

// Fallback step 2: "window.name" makes the window current and names its element.
void SelectWindowOfName(std::string& written, std::string& upper) {
  const size_t dot = upper.find('.');
  if (dot == std::string::npos) return;
  if (!SelectView(TrimBlanks(std::string_view(written).substr(0, dot)), false)) return;
  written.erase(0, dot + 1);
  upper.erase(0, dot + 1);
}

void LoadByElementOrFile(std::string written, std::string upper, ScratchBox& box) {
  if (upper.size() >= 2 && upper.front() == '%' && upper.back() == '%') {
    written = written.substr(1, written.size() - 2);
    upper = upper.substr(1, upper.size() - 2);
  }
  SelectWindowOfName(written, upper);
  const ScriptView* view = Views().gCurrentView.get();
  if (const std::optional<QImage> image = ElementDrawing(view, forms::ControlKind::kImage, upper)) {
    box.picture = Picture::Bitmap(*image);
  }
  if (box.picture.Empty()) {
    if (const std::optional<QImage> drawing =
            ElementDrawing(view, forms::ControlKind::kPicture, upper)) {
      box.picture = Picture::Bitmap(*drawing);
    }
  }
  if (!box.picture.Empty()) return;
  const std::string path = FindFilePath(written);
  if (path.empty() || !FileExists(path, fileattr::kAny)) return;
  const Picture loaded = LoadPictureFile(path);
  if (!loaded.Empty()) box.picture = loaded;
}

// Cuts the rectangle out of what the box shows; an empty box stays empty.
void CutOut(const PictureCut& cut, ScratchBox& box, ScratchBox& box2) {
  if (box.picture.Empty() || !PictureSizeAllowed(cut.width, cut.height)) return;
  QImage piece(cut.width, cut.height, QImage::Format_RGB32);
  piece.fill(ColorToPixel(box2.backColor));
  QPainter(&piece).drawImage(QPoint(0, 0), box.picture.OnBackColor(box.backColor),
                             QRect(cut.x, cut.y, cut.width, cut.height));
  box.picture = Picture::Bitmap(piece);
  box2.picture = Picture();
}

void ApplyCut(const std::optional<PictureCut>& cut, ScratchBox& box, ScratchBox& box2) {
  if (!cut) return;
  if (cut->width != 0) IgnoringFaults([&] { CutOut(*cut, box, box2); });
  if (cut->effect.empty()) return;
  IgnoringFaults([&] {
    Picture target = box.picture;
    ApplyImageEffect(target, cut->effect, box, box2);
    box.picture = target;
  });
}

// The name for messages: the argument of the rows that read it as written is
// left out with its parentheses ("%BILD%").
std::string MessageName(const std::string& written, const PictureRow* row) {
  if (!row || !row->writtenArgument) return written;
  std::string name = written;
  IgnoringFaults([&] { TakeParenArg(name); });
  return name;
}

void PrepareBox(ScratchBox& box, int32_t backColor) {
  if (!box.picture.Empty()) box.size = box.picture.Size();
  box.picture = Picture();
  box.backColor = backColor == -1 ? 0xFFFFFF : backColor;
}

}  // namespace

SplitName SplitPictureSuffix(std::string_view name) {
  SplitName result{std::string(name), std::nullopt};
  const size_t semicolon = name.find(';');
  if (semicolon == std::string_view::npos) return result;
  result.name = std::string(name.substr(0, semicolon)) + "%";
  const std::string suffix = std::string(name.substr(semicolon + 1, name.size() - semicolon - 2));
  const std::vector<std::string> fields = [&] {
    std::vector<std::string> parts;
    std::string rest = suffix + ";;;;";
    for (size_t at = rest.find(';'); at != std::string::npos; at = rest.find(';')) {
      parts.push_back(rest.substr(0, at));
      rest.erase(0, at + 1);
    }
    parts.push_back(rest);
    return parts;
  }();
  IgnoringFaults([&] {
    const UnitMetrics& units = Units();
    const std::optional<int32_t> x = MmToPixels(fields[0], units.twipsPerPixelX);
    const std::optional<int32_t> y = MmToPixels(fields[1], units.twipsPerPixelY);
    const std::optional<int32_t> width = MmToPixels(fields[2], units.twipsPerPixelX);
    const std::optional<int32_t> height = MmToPixels(fields[3], units.twipsPerPixelY);
    if (!x || !y || !width || !height) return;
    result.cut = PictureCut{*x, *y, *width, *height, std::string(TrimBlanks(fields[4]))};
  });
  return result;
}

int MatchPictureRow(std::string_view upperName) {
  const PictureRow* row = FindRow(upperName);
  return row ? row->number : 0;
}

bool LoadPictureByName(const std::string& name, int32_t backColor, bool keep) {
  F_WSSonst& service = ServiceWindow();
  ScratchBox& box = service.TempPic;
  const SplitName split = SplitPictureSuffix(name);
  if (!keep) PrepareBox(box, backColor);
  const PictureRow* row = nullptr;
  if (split.name.empty()) {
    const PictureRequest request{split.name, {}, box};
    IgnoringFaults([&] { LoadCurrentWindowDrawing(request); });
  } else {
    const PictureRequest request{split.name, UpperAnsi(split.name), box};
    row = FindRow(request.upper);
    if (row) {
      RowOutcome outcome = RowOutcome::kGoOn;
      IgnoringFaults([&] { outcome = row->load(request); });
      if (outcome == RowOutcome::kFail) return false;
    } else {
      IgnoringFaults([&] { LoadByElementOrFile(request.written, request.upper, box); });
    }
  }
  ApplyCut(split.cut, box, service.TempPic2);
  if (!box.picture.Empty()) return true;
  return ReportPictureError(MessageName(split.name, row), box);
}

}  // namespace qz
