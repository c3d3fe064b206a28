#include "display/clipboard/own_clip_format.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <memory>

#include "platform/app/display_gate.h"
#include "platform/text/text.h"
#include "services/system_service.h"

namespace qz {
namespace {

// The X selection protocol's own targets, which Qt may list as formats: they are
// answered by the clipboard owner, never copied as data.
bool IsProtocolTarget(const QString& format) {
  static const QStringList targets = {"TARGETS", "MULTIPLE", "TIMESTAMP",       "SAVE_TARGETS",
                                      "DELETE",  "INCR",     "INSERT_SELECTION"};
  return targets.contains(format);
}

const QString kQtImageFormat = QStringLiteral("application/x-qt-image");

}  // namespace

bool IsReservedClipFormat(std::string_view format) {
  return EqualsNoCase(format, kReservedClipFormat);
}

QByteArray EncodeOwnClipText(std::string_view text) {
  const QString unicode = AnsiToQString(text);
  QByteArray data(unicode.size() * 2, Qt::Uninitialized);
  char* out = data.data();
  for (const QChar unit : unicode) {
    *out++ = static_cast<char>(unit.unicode() & 0xFF);
    *out++ = static_cast<char>(unit.unicode() >> 8);
  }
  return data;
}

std::string DecodeOwnClipText(const QByteArray& data) {
  const qsizetype units = data.size() / 2;
  QString unicode(units, Qt::Uninitialized);
  QChar* out = unicode.data();
  qsizetype length = 0;
  for (; length < units; ++length) {
    const auto low = static_cast<uint8_t>(data[2 * length]);
    const auto high = static_cast<uint8_t>(data[2 * length + 1]);
    const auto unit = static_cast<char16_t>(low | (high << 8));
    if (unit == 0) break;
    out[length] = QChar(unit);
  }
  unicode.truncate(length);
  return QStringToAnsi(unicode);
}

bool RegistrableClipFormat(std::string_view format) {
  return !format.empty() && format.size() <= kMaxClipFormatName;
}

bool ClipboardAvailable() { return NeedDisplay(); }

QString FindClipboardFormat(const QString& mimeType) {
  if (!ClipboardAvailable() || mimeType.isEmpty()) return {};
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return {};
  for (const QString& format : data->formats()) {
    if (format.compare(mimeType, Qt::CaseInsensitive) == 0) return format;
  }
  return {};
}

void AddClipboardData(const QString& mimeType, const QByteArray& bytes) {
  if (!ClipboardAvailable() || mimeType.isEmpty() || bytes.size() > kMaxClipboardBytes) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto data = std::make_unique<QMimeData>();
  data->setData(mimeType, bytes);
  qsizetype total = bytes.size();
  if (const QMimeData* old = clipboard->mimeData()) {
    const QStringList formats = old->formats();
    // Our own picture lives as an image, not as bytes: it goes over as one.
    if (formats.contains(kQtImageFormat) && old->hasImage()) data->setImageData(old->imageData());
    for (const QString& format : formats) {
      if (format.compare(mimeType, Qt::CaseInsensitive) == 0 || format == kQtImageFormat ||
          IsProtocolTarget(format)) {
        continue;
      }
      const QByteArray kept = old->data(format);
      if (total + kept.size() > kMaxClipboardBytes) continue;
      total += kept.size();
      data->setData(format, kept);
    }
  }
  clipboard->setMimeData(data.release());
}

bool IsOwnClipFormatAvailable(const std::string& format) {
  return RegistrableClipFormat(format) && !FindClipboardFormat(AnsiToQString(format)).isEmpty();
}

bool GetOwnClipText(const std::string& format, std::string& text) {
  if (!RegistrableClipFormat(format)) return false;
  const QString found = FindClipboardFormat(AnsiToQString(format));
  if (found.isEmpty()) return false;
  const QByteArray data = QGuiApplication::clipboard()->mimeData()->data(found);
  if (data.isEmpty()) return false;
  text = DecodeOwnClipText(data);
  return true;
}

void PutOwnClipText(const std::string& format, const std::string& text) {
  if (!RegistrableClipFormat(format)) return;
  AddClipboardData(AnsiToQString(format), EncodeOwnClipText(text));
}

void RegisterOwnClipFormats() {
  SystemService& system = System();
  system.IsOwnClipFormatAvailable = IsOwnClipFormatAvailable;
  system.GetOwnClipText = [](const std::string& format, std::string& text, bool& ok) {
    ok = GetOwnClipText(format, text);
  };
}

}  // namespace qz
