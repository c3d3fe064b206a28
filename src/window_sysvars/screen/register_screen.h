#pragma once
// Registers the BILDSCHIRM reader and writer and the BILD reader.
namespace qz {

void RegisterScreenCategory();

}  // namespace qz
