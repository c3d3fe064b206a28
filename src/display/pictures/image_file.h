#pragma once
// A picture written to a file whole or not at all: it goes into a temporary
// file beside the target, which replaces the target only when every byte was
// written, so a failed write (a full disk, a folder that cannot be written)
// leaves neither a partial file nor a changed old one.
#include <QImage>
#include <string>

namespace qz {

// format: a Qt image format name ("BMP", "PNG"); path: native. False when
// nothing was written.
bool SaveImageFile(const QImage& image, const std::string& path, const char* format);

}  // namespace qz
