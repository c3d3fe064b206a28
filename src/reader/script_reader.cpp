#include "reader/script_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "model/codecs/scrambler.h"
#include "model/script/interpreter_hooks.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "platform/bytes/little_endian.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "platform/random_numbers.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "reader/script_block.h"
#include "reader/script_header.h"

namespace qz {
namespace {

constexpr char kNeverScrambledMark = '\xB0';  // "°" lines are never unscrambled
constexpr std::string_view kMacroMarker = "\t ~MAKRO:";
constexpr int16_t kOldLineForm = 0;
constexpr int16_t kStoredLineForm = 1;
constexpr int32_t kOldRepeatCommand = 36;  // gets "R" in files before version 1.1

// The platform's text of a single-precision number: its shortest form, with the
// locale's decimal separator ("3,5").
std::string SingleText(float value) {
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  std::string text(digits, written.ptr);
  for (char& c : text) {
    if (c == '.') c = DecimalSeparator();
    if (c == 'e') c = 'E';
  }
  return text;
}

// A file from version 3.0 on needs "V3" and is refused above 3.0 all the same.
bool VersionTooHigh(float version, bool strongEncryption) {
  return version > (strongEncryption ? 3.0f : 2.0f) && std::floor(version) > 2.0f;
}

// A label line (its first two characters read as 19) naming "~MAKRO:".
bool StartsMacroSection(std::string_view line) {
  return LeadingNumber(line.substr(0, 2)) == kLabelCommand &&
         line.find(kMacroMarker) != std::string_view::npos;
}

void ReadOldLineForm(clScriptLine& line, std::string_view text, float fileVersion) {
  line.Flags = 0;
  if (text.starts_with("-- ")) {
    line.Flags = lineflag::kSwitchedOff;
    text.remove_prefix(3);
  }
  if (text.starts_with('+')) {
    line.Flags |= lineflag::kMarked;
    text.remove_prefix(1);
  }
  const size_t tab = text.find('\t');
  std::string_view parameters = tab == std::string_view::npos ? "" : text.substr(tab + 1);
  if (const std::optional<int32_t> command = RoundToInt32(LeadingNumber(text.substr(0, tab)))) {
    line.Command = *command;
  }
  // A last TAB separates the flags field, which replaces the prefix flags.
  if (const size_t flagsTab = parameters.rfind('\t'); flagsTab != std::string_view::npos) {
    const std::string_view flagsField = parameters.substr(flagsTab + 1);
    parameters = parameters.substr(0, flagsTab);
    const std::optional<int32_t> flags = RoundToInt32(LeadingNumber(flagsField));
    if (!flagsField.empty() && flags) line.Flags = *flags;
  }
  line.Para = parameters;
  if (fileVersion >= 2.0f) return;
  if (fileVersion == 0.0f) ReplaceText(line.Para, "~", "\xB6");
  if (fileVersion < 1.1f && line.Command == kOldRepeatCommand) line.Para += 'R';
}

// Runs a reader of the binary part; a failing one is skipped.
template <class Reader, class... Arguments>
void RunBinaryReader(const Reader& reader, Arguments&&... arguments) {
  if (!reader) return;
  try {
    reader(std::forward<Arguments>(arguments)...);
  } catch (const ScriptFault&) {
  }
}

// One call of LoadScript once the file is known to exist.
class ScriptLoad {
 public:
  ScriptLoad(std::string& fileName, std::string givenName, clScriptContext& context,
             int32_t& startPos, int16_t loadMode, int16_t keepMark, FileTrust trust)
      : fileName_(fileName),
        givenName_(std::move(givenName)),
        context_(context),
        startPos_(startPos),
        loadMode_(loadMode),
        keepMark_(keepMark),
        trust_(trust) {}

  int16_t Run();

 private:
  // kRefused: the box is shown and the program ends; kDamaged: damage_ tells why.
  enum class TextEnd { kRead, kRefused, kDamaged };

  void PrepareContext();
  bool ReadProgramTrailer();
  bool OpenFile();
  TextEnd ReadTextPart(bool freshLoad);
  bool TextContinues();
  bool TakeEncryptedBlock();
  bool AddScriptLine(std::string_view line);
  void StartMacroSection();
  // An encrypted text part ends with its lines, whatever follows its record.
  bool AtEndOfText() const { return !context_.StrongEncryption && file_.AtEnd(); }
  void RefuseVersion();
  void ReadBinaryPart();
  int16_t Result() const;
  int16_t RefuseAsDamaged();

  std::string& fileName_;
  const std::string givenName_;
  clScriptContext& context_;
  int32_t& startPos_;
  const int16_t loadMode_;
  const int16_t keepMark_;
  const FileTrust trust_;
  ScriptFile file_;
  bool rotatePreset_ = false;
  HeaderState header_;
  bool macroSection_ = false;
  int32_t counter_ = 0;
  // What makes the file unreadable, for the box ("" when the box names only the file).
  std::string damage_;
};

int16_t ScriptLoad::Run() {
  PrepareContext();
  if (loadMode_ == -1 && UpperAnsi(fileName_).ends_with(".EXE")) {
    if (!ReadProgramTrailer()) {
      MessageBox("Ung\xFCltige Datei!", "Fehler beim Laden!", mb::kOk | mb::kIconInformation);
      return 0;
    }
    rotatePreset_ = true;
  }
  if (!OpenFile()) return 0;
  // A program file read through its trailer counts as a fresh load from here on,
  // although its context was not reset.
  const bool freshLoad = startPos_ >= 0;
  if (freshLoad) {
    context_.FN = fileName_;
    context_.Titel = fileName_;
  }
  counter_ = freshLoad ? 0 : context_.LineCount() + 1;
  ScriptReader().gDecryptedLines.clear();
  const TextEnd end = ReadTextPart(freshLoad);
  if (end == TextEnd::kRefused) return 0;
  MacroScript().InitializeLabels();
  // A script that cannot be read whole, or holds nothing to run, is not run at all.
  if (!header_.Valid || end == TextEnd::kDamaged) return RefuseAsDamaged();
  const int16_t result = Result();
  if (result == 0) return RefuseAsDamaged();
  ReadBinaryPart();
  file_.Close();
  SeedRandomFromClock();
  return result;
}

int16_t ScriptLoad::RefuseAsDamaged() {
  std::string text = "Ung\xFCltige Skriptdatei!\r\n" + givenName_;
  if (!damage_.empty()) text += "\r\n" + damage_;
  MessageBox(text, "Fehler", mb::kOk | mb::kIconWarning);
  // Only this load's file: files the running script has open stay open.
  file_.Close();
  return 0;
}

void ScriptLoad::PrepareContext() {
  context_.Format = static_cast<int16_t>(std::abs(loadMode_));
  context_.StrongEncryption = false;
  context_.Password.clear();
  if (startPos_ >= 0) {
    context_.Reset();
    context_.Format = kOldLineForm;
  } else if (loadMode_ == 0) {
    context_.Format = kStoredLineForm;
  }
}

// The 7-byte trailer of a program file: the start position of its script and the
// marker "QZ4", compared with regard to case.
bool ScriptLoad::ReadProgramTrailer() {
  const std::optional<std::string> nativePath = MapPath(fileName_);
  ScriptFile program;
  if (!nativePath || program.Open(*nativePath, trust_) != 0 ||
      program.Length() < kProgramTrailerSize) {
    return false;
  }
  program.Seek(program.Length() - kProgramTrailerSize + 1);
  const std::string trailer = program.Read(kProgramTrailerSize);
  if (trailer.size() < kProgramTrailerSize) return false;
  startPos_ = static_cast<int32_t>(LoadLe32(trailer.data()));
  return trailer.substr(4) == kProgramMarker;
}

bool ScriptLoad::OpenFile() {
  const std::optional<std::string> nativePath = MapPath(fileName_);
  const int error = nativePath ? file_.Open(*nativePath, trust_) : err::kBadFileNameOrNumber;
  if (error != 0) {
    MessageBox(ErrorDescription(error), "Fehler beim Laden!", mb::kOk | mb::kIconError);
    return false;
  }
  if (startPos_ > 0) file_.Seek(startPos_);
  return true;
}

ScriptLoad::TextEnd ScriptLoad::ReadTextPart(bool freshLoad) {
  const int32_t firstCounter = counter_;
  const HeaderScope scope{freshLoad, freshLoad || loadMode_ == -1};
  for (;;) {
    // The "^" line must come before the first script line.
    if (counter_ > firstCounter && !header_.Valid) return TextEnd::kRead;
    const std::string_view key =
        header_.FileVersion > 1.2f ? std::string_view(context_.Password) : std::string_view();
    const std::string line = ReadScriptLine(rotatePreset_, key, context_.StrongEncryption, file_);
    if (line.empty()) return TextEnd::kRead;
    const LineKind kind = ApplyHeaderLine(line, context_, header_, scope);
    if (kind == LineKind::kEncryptedBlock && !TakeEncryptedBlock()) return TextEnd::kDamaged;
    if (kind != LineKind::kScriptLine) continue;
    if (VersionTooHigh(header_.FileVersion, context_.StrongEncryption)) {
      RefuseVersion();
      return TextEnd::kRefused;
    }
    if (!AddScriptLine(line)) {
      damage_ = "Zeile " + std::to_string(counter_ - firstCounter + 1);
      return TextEnd::kDamaged;
    }
    // Every line read counts, the last one of the file included.
    ++counter_;
    if (AtEndOfText()) return TextEnd::kRead;
    if (counter_ > kLineCounterLimit) {
      if (!TextContinues()) return TextEnd::kRead;
      // Cut short, the script would run without its end.
      damage_ = "Mehr als " + std::to_string(kLineCounterLimit - firstCounter + 1) + " Zeilen";
      return TextEnd::kDamaged;
    }
  }
}

// Whether a line follows the one that filled the counter; an empty line, which
// ends the text part, is read over as the loop would.
bool ScriptLoad::TextContinues() {
  return !ReadScriptLine(rotatePreset_, {}, context_.StrongEncryption, file_).empty();
}

// False when the block is damaged.
bool ScriptLoad::TakeEncryptedBlock() {
  EncryptedBlock block = ReadEncryptedBlock(file_);
  if (block.Password) context_.Password = std::move(*block.Password);
  ScriptReaderState& reader = ScriptReader();
  reader.gDecryptedLines = std::move(block.Lines);
  reader.gDecryptedIndex = 0;
  return !block.Damaged;
}

// False when the line is damaged: in the stored line form, fewer than three
// fields or a command or flags field that is no whole number (the binary part
// read as text, when the empty line that ends the text part is missing, ends
// here too). The old line form takes whatever number a field begins with.
bool ScriptLoad::AddScriptLine(std::string_view line) {
  if (!macroSection_ && StartsMacroSection(line)) {
    StartMacroSection();
    macroSection_ = true;
  }
  clScriptContext& target = macroSection_ ? MacroScript() : context_;
  constexpr size_t kStoredFields = 3;
  if (target.Format != kOldLineForm &&
      static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1 < kStoredFields) {
    return false;
  }
  try {
    ParseScriptLine(target, line, header_.FileVersion);
  } catch (const ScriptFault&) {
    return false;
  }
  return true;
}

// The macro lines of a file replace what the macro context held: also when the
// file is being loaded into the macro context itself, whose lines so far (the
// file's own before its section among them) go with the reset.
void ScriptLoad::StartMacroSection() { MacroScript().Reset(); }

void ScriptLoad::RefuseVersion() {
  MessageBox("Skript wird nicht geladen!",
             "Ung\xFCltige Dateiversion (zu hoch: " + SingleText(header_.FileVersion) + ")",
             mb::kOk | mb::kIconError);
  if (Interpreter().EndProgram) Interpreter().EndProgram();
  // Only reached when the process end returned.
  context_.Reset();
  file_.Close();
}

// Resource files are read only for scripts that do not begin at the start of
// their file; the picture catalog of an include is added to the context's.
void ScriptLoad::ReadBinaryPart() {
  const ScriptReaderHooks& hooks = ScriptReader().hooks;
  if (!file_.AtEnd() && startPos_ >= 2) {
    // The resource block follows the encrypted record after a CR LF.
    if (context_.StrongEncryption) file_.Seek(file_.Position() + 2);
    RunBinaryReader(hooks.ExtractResourceFiles, fileName_, context_.RessourceFiles, file_,
                    keepMark_);
  }
  if (!file_.AtEnd()) {
    RunBinaryReader(hooks.LoadPictureCatalog, context_, fileName_, startPos_ < 0, file_);
  }
}

// A context whose last line has command 0 counts as nothing loaded.
int16_t ScriptLoad::Result() const {
  const clScriptLine* last = context_.Cmd(context_.LineCount());
  if (last && last->Command == 0) return 0;
  return static_cast<int16_t>(std::min<int32_t>(counter_, std::numeric_limits<int16_t>::max()));
}

}  // namespace

int16_t LoadScript(std::string& FileName, clScriptContext& Context, int32_t& StartPos,
                   int16_t LoadMode, int16_t KeepMark, FileTrust Trust) {
  if (FileName.empty()) return 0;
  std::string givenName = FileName;
  FileName = FindFilePath(givenName);
  if (!FileExists(FileName, fileattr::kAny)) {
    MessageBox("Skript\r\n" + givenName + "\r\nnicht gefunden!", "Ladefehler",
               mb::kOk | mb::kIconWarning);
    return 0;
  }
  return ScriptLoad(FileName, std::move(givenName), Context, StartPos, LoadMode, KeepMark, Trust)
      .Run();
}

std::string ReadScriptLine(bool RotatePreset, std::string_view KeyText, bool StrongEncryption,
                           ScriptFile& FileNumber) {
  if (StrongEncryption) {
    ScriptReaderState& reader = ScriptReader();
    const int32_t index = ++reader.gDecryptedIndex;
    if (index < 1 || static_cast<size_t>(index) >= reader.gDecryptedLines.size()) return {};
    return reader.gDecryptedLines[static_cast<size_t>(index)];
  }
  if (FileNumber.AtEnd()) return {};
  std::string line = FileNumber.ReadLine();
  // The scrambler leaves lines without its markers as they are.
  if (!line.empty() && line.front() != kNeverScrambledMark) {
    ScrambleLine(line, false, RotatePreset, KeyText, false);
  }
  return line;
}

clScriptLine& ParseScriptLine(clScriptContext& Context, std::string_view LineText,
                              float FileVersion) {
  clScriptLine& line = Context.AddLine();
  if (Context.Format != kOldLineForm) {
    line.Serialized(LineText);
  } else {
    ReadOldLineForm(line, LineText, FileVersion);
  }
  return line;
}

}  // namespace qz
