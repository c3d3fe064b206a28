#include "window_sysvars/writer/desktop_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <optional>

#include "core/expressions/date_text.h"
#include "core/expressions/expression.h"
#include "core/writers/writer_table.h"
#include "display/pictures/image_file.h"
#include "display/session/system_clock.h"
#include "display/x11/system_input.h"
#include "display/x11/x11_input.h"
#include "picture_sources/picture_objects.h"
#include "platform/clock.h"
#include "platform/files/paths.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "platform/x11/send_keys_syntax.h"

namespace qz {
namespace {

void SetClockFrom(const std::string& value, bool datePart) {
  const std::optional<DateTimeValue> read = ReadDateTime(value);
  if (!read) return;
  const QDateTime now = CurrentDateTime();
  const QDate date = datePart ? DateOfDay(read->days) : now.date();
  const QTime time = datePart ? now.time() : read->time;
  SetSystemClock(QDateTime(date, time));
}

}  // namespace

void WriteSystemDate(const SysVarName&, std::string& value, std::string&) {
  SetClockFrom(value, true);
}

void WriteSystemTime(const SysVarName&, std::string& value, std::string&) {
  SetClockFrom(value, false);
}

void WriteSendKeys(const SysVarName&, std::string& value, std::string&) {
  if (const auto strokes = ParseSendKeys(value)) SendKeyStrokes(*strokes);
}

void WriteSendKeyCode(const SysVarName&, std::string& value, std::string&) {
  const std::optional<int32_t> code = RoundToInt32(CalcExpr(value));
  if (code && *code >= 0 && *code <= 255) X11SendKeyDown(*code);
}

void WriteSavePicture(const SysVarName& name, std::string& value, std::string&) {
  const Picture picture = GetPictureObject(name.arguments, -1, false);
  if (picture.Empty()) return;
  const QImage image = picture.Shown();
  if (UpperAnsi(value) == "%CLIP%") {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(image);
    return;
  }
  const std::optional<std::string> path = MapPath(value);
  if (path) SaveImageFile(image, *path, "BMP");
}

void RegisterDesktopActions() {
  RegisterKeywordWriter("DATUM", WriteSystemDate);
  RegisterKeywordWriter("ZEIT", WriteSystemTime);
  RegisterKeywordWriter("SENDETASTEN", WriteSendKeys);
  RegisterKeywordWriter("SENDETASTENCODE", WriteSendKeyCode);
  RegisterKeywordWriter("BILDSPEICHERN", WriteSavePicture);
}

}  // namespace qz
