#pragma once
// The one reader of script files (".QZ4", or a script appended to a program file).
// LoadScript reads the text part into a clScriptContext: header lines set the
// context's fields (script_header.h), script lines become clScriptLine objects in
// the old or the stored line form, and from the first "~MAKRO:" label line on the
// lines go to the macro context. The text part may be scrambled line by line or
// held in a strong-encryption block (script_block.h). After a valid text part the
// open file goes to the readers of the binary part: the resource block and the
// picture catalog, which their modules register in ScriptReaderState::hooks.
//
// The file is untrusted: every byte sequence ends in a box or a partial result.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/script/script_context.h"
#include "platform/runtime.h"
#include "reader/script_file.h"

namespace qz {

// Reading stops when the line counter passes this value: a fresh load reads at
// most 32,501 script lines, an include fewer by the lines its context holds; a
// file with more is refused.
inline constexpr int32_t kLineCounterLimit = 32500;

// The readers of the binary part, registered by their modules; an empty entry
// leaves that part unread. Each gets the open file at the 1-based position right
// after the text part and may move or close it.
struct ScriptReaderHooks {
  std::function<void(const std::string& fileName, std::vector<std::string>& files, ScriptFile& file,
                     int16_t keepMark)>
      ExtractResourceFiles;
  std::function<bool(clScriptContext& context, const std::string& fileName, bool append,
                     ScriptFile& file)>
      LoadPictureCatalog;
};

struct ScriptReaderState {
  // The decrypted lines of the last strong-encryption block and the index of the
  // last one handed out; emptied by every load, kept until the next.
  std::vector<std::string> gDecryptedLines;
  int32_t gDecryptedIndex = 0;
  ScriptReaderHooks hooks;
};

inline ScriptReaderState& ScriptReader() { return CurrentState<ScriptReaderState>(); }

// Loads a script file into Context; the number of lines read, 0 when nothing was
// loaded (callers test only for 0). FileName becomes the resolved path. StartPos:
// 1-based position of the text part, 0 or 1 for the start of the file (a fresh
// load: Context is reset), negative for an include (appended to Context); a
// program file (".EXE") read in LoadMode -1 replaces it by its trailer's position.
// LoadMode: 0, or -1 for includes and extension scripts (all "V" keys apply, the
// trailer of a program file is read). KeepMark: the keep mark of extracted resource
// files. Failures show their box (OK only) and give 0; a file version that is too
// high ends the program (EndProgram). A file that cannot be read whole is refused
// with "Ungültige Skriptdatei!" and its name (and the script line or the line
// limit at fault): a damaged stored line, a damaged encrypted block, more lines
// than the counter allows, or nothing to run (no script line, or a last line with
// command 0). Trust kOwnerOnly: the file opens only under the rule for code
// (script_file.h).
int16_t LoadScript(std::string& FileName, clScriptContext& Context, int32_t& StartPos,
                   int16_t LoadMode, int16_t KeepMark, FileTrust Trust = FileTrust::kAnyone);

// The next stored line of the text part, "" at its end: from the decrypted block
// when StrongEncryption, else from the file, unscrambled with KeyText (lines
// beginning with "\xB0" are never unscrambled).
std::string ReadScriptLine(bool RotatePreset, std::string_view KeyText, bool StrongEncryption,
                           ScriptFile& FileNumber);

// Appends a new script line to Context, read from LineText in the context's line
// form (Format 0: the old form "[-- ][+]command TAB parameters [TAB flags]"; else
// the stored form of clScriptLine::Serialized), and returns it. FileVersion adapts
// old-form lines of files older than version 2. A stored line whose fields do not
// read raises the ScriptFault of clScriptLine::Serialized; the line stays appended.
clScriptLine& ParseScriptLine(clScriptContext& Context, std::string_view LineText,
                              float FileVersion);

}  // namespace qz
