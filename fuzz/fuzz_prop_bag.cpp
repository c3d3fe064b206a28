// Any bytes as a catalog record, as the contents of a property bag or as the
// serial text of a picture end in a catalog or a refusal, never a crash. A bag
// that is accepted writes itself back to the same bytes, and a catalog that was
// read saves and reads back to the same IDs. The first byte chooses whether the
// record is appended to a catalog that already holds an item.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/pictures/catalog_pictures.h"
#include "model/catalog/prop_bag.h"
#include "model/catalog/property_bag.h"

namespace {

qz::clPropBag::ByteReader Reader(const std::string& bytes) {
  return [&bytes, at = size_t{0}](size_t count) mutable {
    std::string piece = bytes.substr(std::min(at, bytes.size()), count);
    at += piece.size();
    return piece;
  };
}

void ReadEveryItem(const qz::clPropBag& catalog) {
  for (const std::string& id : catalog.IDs()) {
    QImage picture;
    qz::GetPicture(catalog, id, picture);
    catalog.GetBinArray(id);
    catalog.GetType(id);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool append = data[0] & 1;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  qz::PropertyBag bag;
  if (bag.SetContents(bytes) && bag.Contents() != bytes) std::abort();

  qz::clPropBag catalog;
  if (append) qz::AddPicture(catalog, QImage(1, 1, QImage::Format_RGB32), "vorher");
  catalog.LoadFromFile(Reader(bytes), append);
  ReadEveryItem(catalog);

  std::string records;
  if (catalog.SaveToFile(&records) > 0) {
    qz::clPropBag again;
    if (!again.LoadFromFile(Reader(records), false) || again.IDs() != catalog.IDs()) std::abort();
  }
  qz::SetPictureSerial(bytes);
  return 0;
}
