#include "reader/picture_catalog.h"

#include <memory>

namespace qz {
namespace {
// Fewer bytes than this after the text part hold no catalog.
constexpr int64_t kLeastCatalogBytes = 50;
}  // namespace

bool LoadPictureCatalog(clScriptContext& Context, const std::string&, bool Append,
                        ScriptFile& FileNumber) {
  if (!Append || !Context.cPicCatalog) Context.cPicCatalog = std::make_shared<clPropBag>();
  if (FileNumber.Position() > FileNumber.Length() - kLeastCatalogBytes) return false;
  return Context.cPicCatalog->LoadFromFile(
      [&FileNumber](size_t count) { return FileNumber.Read(count); }, Append);
}

}  // namespace qz
