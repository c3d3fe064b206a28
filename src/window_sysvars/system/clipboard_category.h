#pragma once
// The CLIPBOARD category and the writer's keyword CLIPBOARD.
//
// Reader [Qz.CLIPBOARD.KEY(argument)]:
//   NICHTLEER       1/0: text on the clipboard; with a format name: data of it
//   TEXT            the text; with a format name, the text under it ("" for
//                   "Va4Vize")
//   DATEN(n)        the text-like formats 1 text, 4 rich text, 6 link; others ""
//   FORMATDA(n)     1/0 whether the format MapDataFormat(n) is there
// Writer CLIPBOARD.KEY(argument) := value:
//   TEXT            without argument: the clipboard holds only the text after;
//                   with a format name: the text under it, the rest staying
//   DATEN(n)        1 text, -16639 rich text, -16640 link, the rest staying;
//                   any other n nothing
// Keyword CLIPBOARD(format) := value as TEXT(format); CLIPBOARD := value as TEXT.
// The name "Va4Vize", in any case, is neither read nor written.
#include <QString>
#include <cstdint>
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"

namespace qz {

// The clipboard format of a standard format number: 1 text, 2 and 8 a picture,
// 4 rich text (text/rtf), 5 a file list (text/uri-list), 6 a link ("Link"); 3
// (metafile), 7 (palette) and any other number name nothing here ("").
QString MapDataFormat(int32_t n);

std::string SubstClipboardProps(CategoryQuery& query);
void SetClipboardProps(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteClipboardKeyword(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
