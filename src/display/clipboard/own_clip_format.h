#pragma once
// Texts under clipboard formats named by the script, and the clipboard's data as
// the CLIPBOARD category and keyword see it. A format's name is its MIME type, so
// other X clients find a target of that name; the text travels as UTF-16LE
// without terminator. Putting keeps every other format on the clipboard (copied
// over, at most 64 MiB in all); reading finds the name without regard to case,
// takes size ÷ 2 code units and cuts them at the first NUL.
//
// Without a GUI application there is no clipboard: nothing is found, nothing is
// put. The reserved name "Va4Vize" is refused by the callers of the text
// functions, never by these.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace qz {

// The name the program's own clipboard format goes by.
inline constexpr std::string_view kReservedClipFormat = "Va4Vize";
bool IsReservedClipFormat(std::string_view format);

// A format name is registered like an atom name: 1 to 255 characters. A longer
// name cannot be registered, so nothing is put, found or read under it.
inline constexpr size_t kMaxClipFormatName = 255;
bool RegistrableClipFormat(std::string_view format);

// The most the clipboard takes from one put, the kept formats included.
inline constexpr qsizetype kMaxClipboardBytes = qsizetype{64} << 20;

// The text (Windows-1252) as UTF-16LE code units without terminator, and back:
// the first size ÷ 2 units (an odd last byte dropped), cut at the first NUL.
QByteArray EncodeOwnClipText(std::string_view text);
std::string DecodeOwnClipText(const QByteArray& data);

bool IsOwnClipFormatAvailable(const std::string& format);
// True and text set when the clipboard holds data of the format; an empty block
// counts as none and leaves text unchanged.
bool GetOwnClipText(const std::string& format, std::string& text);
// Puts the text under the format, the clipboard's other data staying. An empty
// text puts zero-length data.
void PutOwnClipText(const std::string& format, const std::string& text);

// Adds data under a MIME type, the other formats staying (a format of the same
// name, in any case, is replaced). Formats that would take the clipboard beyond
// kMaxClipboardBytes are left out.
void AddClipboardData(const QString& mimeType, const QByteArray& data);
// The clipboard's format whose name equals mimeType without regard to case; ""
// for none.
QString FindClipboardFormat(const QString& mimeType);
bool ClipboardAvailable();

// Fills the system service's clipboard entries.
void RegisterOwnClipFormats();

}  // namespace qz
