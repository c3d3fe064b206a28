#pragma once
// The pictures of a script's catalog (clPropBag) as images: the catalog keeps
// each as PNG bytes, and only here are they encoded and decoded, so the catalog
// itself needs no graphics library. The serial text of a picture is the form in
// which scripts carry pictures inside texts.
#include <QImage>
#include <string>
#include <string_view>

#include "model/catalog/prop_bag.h"

namespace qz {

// Stores a picture under ID (an item already under that ID is replaced and the
// ID moves to the end of the catalog order). False for a picture of height 0.
bool AddPicture(clPropBag& catalog, const QImage& Pic, std::string_view ID);
// Moves a picture to a new ID (replacing an item there); false, and nothing
// changed, when OldID is not listed or holds a file.
bool RenamePicture(clPropBag& catalog, std::string_view OldID, std::string_view NewID);
// DestPic := the picture under ID; a null image and false when there is none.
bool GetPicture(const clPropBag& catalog, std::string_view ID, QImage& DestPic);

// The base64 text of a bag that holds the picture under "Img"; and back: the
// picture of such a text, a null image for any other text.
std::string GetPictureSerial(const QImage& Pic);
QImage SetPictureSerial(std::string_view Content);

}  // namespace qz
