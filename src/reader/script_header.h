#pragma once
// The header lines of a script file's text part. A line is a header line by its
// first character: "#" or "\xA7" password, "^" validity mark and title, "$"
// command line, "=" program file name, "I" icon file, "V" header key, "\xB0" file
// version, ":" resource file; every other line is a script line. Header lines set
// the fields of the context being loaded (never those of the macro context).
#include <string_view>

#include "model/script/script_context.h"

namespace qz {

// The reader's own state that header lines change.
struct HeaderState {
  float FileVersion = 0;  // single precision, as the version gates compare it
  bool Valid = false;     // a "^" line was read
};

// What the reader does after a line was offered as a header line.
enum class LineKind {
  kScriptLine,      // not a header line: parse it as a script line
  kHeader,          // applied
  kEncryptedBlock,  // "V3": StrongEncryption set, the encrypted block follows the line
};

// Where a header line applies: a fresh load sets the descriptive fields, an
// include only the password, validity, version and resource list; "V" keys apply
// on a fresh load and with allHeaderKeys, key "3" always.
struct HeaderScope {
  bool freshLoad = true;
  bool allHeaderKeys = true;
};

LineKind ApplyHeaderLine(std::string_view line, clScriptContext& context, HeaderState& state,
                         HeaderScope scope);

// The number at the start of a text, as script files write whole numbers: an
// optional sign, digits with an optional "." and more digits, an optional
// exponent; leading blanks are skipped; 0 when the text does not begin with one.
double LeadingNumber(std::string_view text);

}  // namespace qz
