#pragma once
// clPropBag: the picture and data catalog that a script carries with it. A script
// context holds one and shares it with the contexts of the script objects made
// from it; Reset gives a context a new, empty catalog. The catalog holds no items
// yet: the catalog reader brings them with it.
namespace qz {

class clPropBag {};

}  // namespace qz
