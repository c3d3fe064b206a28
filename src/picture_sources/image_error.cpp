#include "picture_sources/image_error.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include "core/errors/error_report.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "pictures/stock_pictures.h"
#include "platform/fault.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int16_t kReport = 0;
constexpr int16_t kPlaceholder = 1;

Picture PlaceholderWithName(const std::string& name) {
  QImage drawing = PictureErrorPlaceholder().Shown().convertToFormat(QImage::Format_RGB32);
  // Text needs the application's fonts; without them the placeholder stays bare.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QPainter painter(&drawing);
    QFont font("Arial");
    font.setPointSizeF(6);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), drawing.size()), Qt::AlignLeft | Qt::AlignTop,
                     AnsiToQString(name));
  }
  return Picture::Bitmap(drawing);
}

}  // namespace

bool ReportPictureError(const std::string& name, ScratchBox& box) {
  if (!Run().gRunning) return false;
  const int16_t mode = CurrentScript().ImageError;
  if (mode == kReport) {
    ReportScriptError("Das Bild\r\n" + name + "\r\nkonnte nicht geladen werden.",
                      "Ung\xFCltiges Bild", 0, true, err::kFileNotFound);
    return false;
  }
  if (mode != kPlaceholder) return false;
  box.picture = PlaceholderWithName(name);
  return true;
}

}  // namespace qz
