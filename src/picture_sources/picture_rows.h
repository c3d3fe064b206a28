#pragma once
// The rows of the picture-name table, one function a row. Each gives TempPic
// (request.box) its picture, or leaves it as it is when it makes none.
#include "picture_sources/picture_request.h"

namespace qz {

// "%ANZEIGE%": the drawing of the current script window.
RowOutcome LoadCurrentWindowDrawing(const PictureRequest& request);
// "%ANZEIGE(window)%" and "%ANZEIGE(window).ELEMENT(id)%".
RowOutcome LoadWindowOrElement(const PictureRequest& request);
// "%QZ4%", "%ICON%", "%ICON_KREUZ%": the stock pictures.
RowOutcome LoadProductPicture(const PictureRequest& request);
RowOutcome LoadProgramIconPicture(const PictureRequest& request);
RowOutcome LoadWarningIcon(const PictureRequest& request);
// "%SPLASH%" and the sources that have no picture to give here yet (the
// screen, the webcam): the name is
// known, so it does not fall through to the files, and it yields nothing.
RowOutcome LoadNothing(const PictureRequest& request);
// "%DRAGDROPBILD%": the image of the current drag's data; nothing without one.
RowOutcome LoadDragDropPicture(const PictureRequest& request);
// "%KATALOG(id)%", "%KATALOGX(id)%", "%KATALOGM(id)%": the picture catalogs of
// the current script, of the extension scripts and of the macro context.
RowOutcome LoadScriptCatalogPicture(const PictureRequest& request);
RowOutcome LoadExtensionCatalogPicture(const PictureRequest& request);
RowOutcome LoadMacroCatalogPicture(const PictureRequest& request);
// "%AUSBASE64(text)%": a picture from its base64 serial text.
RowOutcome LoadBase64Picture(const PictureRequest& request);
// "%ICONAUSHANDLE(n)%": the icon the run time holds under a handle; the picture
// takes the icon over.
RowOutcome LoadIconFromHandle(const PictureRequest& request);
// "%BILD(name)%": a picture variable of the current script.
RowOutcome LoadPictureVariable(const PictureRequest& request);
// "%THEMENELEMENT(class;part;state)%", "%STANDARDELEMENT(...)%": a visual-style
// part or the classic frame control drawn over TempPic's current size.
RowOutcome LoadThemeElement(const PictureRequest& request);
RowOutcome LoadClassicElement(const PictureRequest& request);
// "%ICON(file),size%": an icon file at size x size pixels (32 without a size).
RowOutcome LoadIconFileAtSize(const PictureRequest& request);

}  // namespace qz
