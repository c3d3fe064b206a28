#include "picture_sources/picture_rows.h"

#include <QImage>
#include <optional>
#include <string>

#include "core/expressions/expression.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "display/pictures/catalog_pictures.h"
#include "model/catalog/prop_bag.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/var_context.h"
#include "picture_sources/base64_picture.h"
#include "picture_sources/icon_handles.h"
#include "picture_sources/picture_arguments.h"
#include "picture_sources/picture_files.h"
#include "picture_sources/view_pictures.h"
#include "pictures/drawing/themed_drawing.h"
#include "pictures/stock_pictures.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/extension_service.h"
#include "windows/drag_drop/drag_drop_record.h"

namespace qz {
namespace {

RowOutcome Show(ScratchBox& box, const Picture& picture) {
  if (!picture.Empty()) box.picture = picture;
  return RowOutcome::kGoOn;
}

RowOutcome ShowImage(ScratchBox& box, const std::optional<QImage>& image) {
  if (image) box.picture = Picture::Bitmap(*image);
  return RowOutcome::kGoOn;
}

RowOutcome LoadFromCatalog(const PictureRequest& request, const clPropBag* catalog) {
  const std::string id = ArgumentOf(request.upper).argument;
  if (id.empty() || !catalog) return RowOutcome::kGoOn;
  QImage picture;
  if (GetPicture(*catalog, id, picture)) request.box.picture = Picture::Bitmap(picture);
  return RowOutcome::kGoOn;
}

// The current size of the box: the size of its picture, or the size it kept
// from the last one.
QSize BoxSize(const ScratchBox& box) { return box.picture.Empty() ? box.size : box.picture.Size(); }

RowOutcome DrawElement(const PictureRequest& request, int16_t classic) {
  const std::string argument = ArgumentOf(request.upper).argument;
  if (argument.empty()) return RowOutcome::kGoOn;
  std::string classIndex, part, state, rest = "~~";
  SplitParams(argument, classIndex, part, state, rest, true);
  const std::optional<int32_t> cls = RoundToInt32(CalcExpr(classIndex));
  const std::optional<int32_t> partNumber = RoundToInt32(CalcExpr(part));
  const std::optional<int32_t> stateNumber = RoundToInt32(CalcExpr(state));
  if (!cls || !partNumber || !stateNumber) return RowOutcome::kGoOn;
  const QSize size = BoxSize(request.box);
  if (!PictureSizeAllowed(size.width(), size.height())) return RowOutcome::kGoOn;
  QImage drawing(size, QImage::Format_RGB32);
  drawing.fill(ColorToPixel(request.box.backColor));
  DrawThemeElement(drawing, nullptr, 0, 0, size.width(), size.height(), *cls, *partNumber,
                   *stateNumber, classic);
  request.box.picture = Picture::Bitmap(drawing);
  return RowOutcome::kGoOn;
}

}  // namespace

RowOutcome LoadCurrentWindowDrawing(const PictureRequest& request) {
  return ShowImage(request.box, ViewDrawing(Views().gCurrentView.get()));
}

RowOutcome LoadWindowOrElement(const PictureRequest& request) {
  const ParenArgument window = ArgumentOf(request.upper);
  if (window.argument.empty()) return RowOutcome::kGoOn;
  const std::shared_ptr<ScriptView> view = FindView(window.argument);
  if (!view) return RowOutcome::kGoOn;
  constexpr std::string_view kElementPrefix = ".ELEMENT(";
  if (!LikeMatch(window.tail, ".ELEMENT(*)%")) {
    return ShowImage(request.box, ViewDrawing(view.get()));
  }
  std::string id = window.tail.substr(kElementPrefix.size());
  std::string rest;
  SplitFirst(id, rest, ")");
  ShowImage(request.box, ElementDrawing(view.get(), forms::ControlKind::kImage, id));
  return ShowImage(request.box, ElementDrawing(view.get(), forms::ControlKind::kPicture, id));
}

RowOutcome LoadProductPicture(const PictureRequest& request) {
  return Show(request.box, ProductPicture());
}

RowOutcome LoadProgramIconPicture(const PictureRequest& request) {
  return Show(request.box, ProgramIcon());
}

RowOutcome LoadWarningIcon(const PictureRequest& request) {
  return Show(request.box, WarningIcon());
}

RowOutcome LoadNothing(const PictureRequest&) { return RowOutcome::kGoOn; }

RowOutcome LoadDragDropPicture(const PictureRequest& request) {
  const QMimeData* data = gDragDrop().DataObject.get();
  if (data && data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (!image.isNull()) request.box.picture = Picture::Bitmap(image);
  }
  return RowOutcome::kGoOn;
}

RowOutcome LoadScriptCatalogPicture(const PictureRequest& request) {
  return LoadFromCatalog(request, CurrentScript().cPicCatalog.get());
}

RowOutcome LoadExtensionCatalogPicture(const PictureRequest& request) {
  return LoadFromCatalog(request, Extensions().ExtensionPictureCatalog());
}

RowOutcome LoadMacroCatalogPicture(const PictureRequest& request) {
  return LoadFromCatalog(request, MacroScript().cPicCatalog.get());
}

RowOutcome LoadBase64Picture(const PictureRequest& request) {
  return Show(request.box, PictureFromBase64(ArgumentOf(request.written).argument));
}

RowOutcome LoadIconFromHandle(const PictureRequest& request) {
  const std::optional<int64_t> handle =
      RoundToInt64(StrToNumber(ArgumentOf(request.written).argument));
  if (!handle) return RowOutcome::kGoOn;
  return Show(request.box, IconToPicture(*handle, false));
}

RowOutcome LoadPictureVariable(const PictureRequest& request) {
  const std::shared_ptr<clVarContext>& variables = CurrentScript().Variables;
  if (variables) variables->GetImgVar(ArgumentOf(request.written).argument);
  return RowOutcome::kGoOn;
}

RowOutcome LoadThemeElement(const PictureRequest& request) { return DrawElement(request, 0); }

RowOutcome LoadClassicElement(const PictureRequest& request) { return DrawElement(request, -1); }

RowOutcome LoadIconFileAtSize(const PictureRequest& request) {
  const ParenArgument file = ArgumentOf(request.upper);
  const std::optional<int16_t> size = NumberAfterComma(file.tail, 32);
  if (!size) return RowOutcome::kGoOn;
  return Show(request.box, LoadIconFile(file.argument, *size));
}

}  // namespace qz
