// Any text as the argument of "%AUSBASE64(...)%" gives a picture or none, never a
// crash, and never a picture larger than a picture may be. A picture that comes
// back serialises and reads back to a picture of the same size.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/pictures/catalog_pictures.h"
#include "picture_sources/base64_picture.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string serial(reinterpret_cast<const char*>(data), size);
  const qz::Picture picture = qz::PictureFromBase64(serial);
  if (picture.Empty()) return 0;
  const QSize shown = picture.Size();
  if (!qz::PictureSizeAllowed(shown.width(), shown.height())) std::abort();
  const qz::Picture again = qz::PictureFromBase64(qz::GetPictureSerial(picture.Shown()));
  if (again.Size() != shown) std::abort();
  return 0;
}
