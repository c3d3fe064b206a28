#include "system/file_write/write_file_cmd.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors/error_report.h"
#include "core/expressions/whole_numbers.h"
#include "core/substitution/substitution.h"
#include "model/script/script_line.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "platform/system_error.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "system/file_read/line_reader.h"
#include "system/file_write/line_edit.h"
#include "system/file_write/replacement_file.h"
#include "system/files/file_io.h"
#include "system/files/file_turn.h"

namespace qz {
namespace {

constexpr int16_t kAppend = 2;
constexpr int16_t kBinary = 3;
constexpr int64_t kAfterTheEnd = -1;

struct WriteRequest {
  std::string name;
  bool newFile = false;
  int64_t position = kAfterTheEnd;
  LineEdit edit;
};

WriteRequest ReadWriteOptions(const clScriptLine& line) {
  WriteRequest request;
  request.name = line.GetOption(" ", true);
  StripQuotes(request.name);
  request.edit.text = line.GetOption("\xAE", true);
  // Only the values used are expanded: the main parameter and the text were
  // read already, and a second expansion could repeat what a reference does.
  // The names are looked at in place.
  for (int32_t index = 1; index <= line.ParaCount(); ++index) {
    const clScriptLine::OptionView option = line.OptionAt(index);
    if (option.Name.size() != 1) continue;
    const auto expanded = [&option] { return SubstVars(std::string(option.Value)); };
    switch (option.Name.front()) {
      case 'L':
        request.newFile = true;
        break;
      case 'A':
        request.edit.mode = kAppend;
        break;
      case 'P':
        request.edit.mode = kBinary;
        break;
      case 'V':
        request.edit.mode = editmode::kInsertBefore;
        break;
      case 'H':
        request.edit.mode = editmode::kInsertAfter;
        break;
      case 'R':
        request.edit.mode = editmode::kReplace;
        break;
      case 'N':
        request.edit.noBreak = true;
        break;
      case 'O':
        request.position = ExprInt64(expanded());
        break;
      case 'Z':
        request.edit.lineNumber = ExprInt32(expanded());
        break;
      case 'T':
        request.edit.pattern = UpperAnsi(expanded());
        break;
      default:
        break;
    }
  }
  return request;
}

std::string TextWithBreak(const LineEdit& edit) {
  return edit.noBreak ? edit.text : edit.text + "\r\n";
}

// An existing file gets its new content through the temporary file.
int ReplaceContent(const std::string& native, std::string_view bytes) {
  ReplacementFile file;
  if (const int error = file.Create(native)) return error;
  file.Write(bytes);
  return file.Commit();
}

// A file that does not exist yet is made under its own name, so that whoever
// watches the folder sees it created; an exclusive create never opens a file
// that someone else made meanwhile (that one, or a link that leads nowhere, is
// replaced as an existing file is). A write that fails takes the new file away.
int WriteNewFile(const std::string& native, const LineEdit& edit) {
  FileHandle file(open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
  if (!file.Valid()) {
    if (errno == EEXIST) return ReplaceContent(native, TextWithBreak(edit));
    // A missing folder is "path not found", as the folder is what fails.
    return errno == ENOENT ? err::kPathNotFound : ErrnoToError(errno);
  }
  bool written = WriteAll(file.Get(), TextWithBreak(edit));
  const int fd = file.Get();
  file.Release();
  written = close(fd) == 0 && written;
  if (written) return 0;
  const int error = ErrnoToError(errno);
  unlink(native.c_str());
  return error;
}

// Writes bytes at an offset; 0, or the error number.
int WriteAt(int fd, std::string_view bytes, int64_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ErrnoToError(n < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += n;
  }
  return 0;
}

// Writes bytes at an offset, the part that lies past the file's end first: when
// that cannot be completed (a full disk), the file is cut back to its old length
// before anything of the old content was touched, so it stays as it was.
int WriteEndFirst(int fd, std::string_view bytes, int64_t offset, int64_t oldLength) {
  const int64_t inside =
      std::clamp<int64_t>(oldLength - offset, 0, static_cast<int64_t>(bytes.size()));
  const auto split = static_cast<size_t>(inside);
  if (const int error = WriteAt(fd, bytes.substr(split), offset + inside)) {
    if (ftruncate(fd, oldLength) != 0) return ErrnoToError(errno);
    return error;
  }
  return WriteAt(fd, bytes.substr(0, split), offset);
}

// The errors with which the system refuses the right to write a file.
bool AccessRefused(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

// An append that cannot be completed (a full disk) is taken back: the file is
// cut to where the append began, unless another program appended behind it
// meanwhile. Its open asks for the right to write, which saves a look of its
// own.
int Append(const std::string& native, const LineEdit& edit) {
  FileHandle file(open(native.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!file.Valid()) return AccessRefused(errno) ? err::kPathFileAccess : ErrnoToError(errno);
  const std::string text = TextWithBreak(edit);
  off_t written = 0;
  while (written < static_cast<off_t>(text.size())) {
    const ssize_t n = write(file.Get(), text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = ErrnoToError(n < 0 ? errno : ENOSPC);
      // The file position stands right behind the last byte this append wrote.
      const off_t end = lseek(file.Get(), 0, SEEK_CUR);
      struct stat info;
      if (written > 0 && end >= written && fstat(file.Get(), &info) == 0 && info.st_size == end) {
        static_cast<void>(ftruncate(file.Get(), end - written));
      }
      return error;
    }
    written += n;
  }
  return 0;
}

// The text's bytes at a 1-based position; a negative one is after the end. Bytes
// that cover the whole file give it a new version through the temporary file.
int WriteBytes(const std::string& native, int64_t position, std::string_view bytes) {
  if (position == 0) return err::kBadRecordNumber;
  FileHandle file(open(native.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info;
  if (!file.Valid() || fstat(file.Get(), &info) != 0) return ErrnoToError(errno);
  const int64_t offset = position < 0 ? static_cast<int64_t>(info.st_size) : position - 1;
  if (offset == 0 && static_cast<int64_t>(bytes.size()) >= info.st_size && info.st_size > 0) {
    file.Reset();
    return ReplaceContent(native, bytes);
  }
  return WriteEndFirst(file.Get(), bytes, offset, info.st_size);
}

// What a write leaves to be said once its turn is given back: a box waits for
// the user, and the folder's other writers must not wait with it.
enum class WriteNotice { kNone, kNotEdited, kLineTooHigh };

struct WriteOutcome {
  int error = 0;
  WriteNotice notice = WriteNotice::kNone;
};

WriteOutcome EditFile(const std::string& native, const LineEdit& edit) {
  LineReader source(native);
  if (!source.Valid()) return {ErrnoToError(source.Error())};
  ReplacementFile target;
  if (const int error = target.Create(native)) return {error};
  const LineEditResult result = EditLines(source, target, edit);
  if (result.error != 0) return {result.error};
  if (const int error = target.Close()) return {error};
  if (target.PutInPlace() != 0) return {0, WriteNotice::kNotEdited};
  return {0, result.lineTooHigh ? WriteNotice::kLineTooHigh : WriteNotice::kNone};
}

// The file's status is the one read in the folder's turn.
WriteOutcome WriteInTurn(const WriteRequest& request, const std::string& native,
                         const std::optional<struct stat>& status) {
  if (!status) return {WriteNewFile(native, request.edit)};
  const bool append = !request.newFile && request.edit.mode == kAppend;
  // Only a regular file is written: the temporary file would put a regular file
  // in place of a pipe or a device, and a folder is no file at all.
  if (!S_ISREG(status->st_mode) ||
      (append ? HasReadOnlyAttribute(*status) : WriteRefused(native, *status))) {
    return {err::kPathFileAccess};
  }
  if (append) return {Append(native, request.edit)};
  if (request.newFile) return {ReplaceContent(native, TextWithBreak(request.edit))};
  switch (request.edit.mode) {
    case kBinary:
      return {WriteBytes(native, request.position, request.edit.text)};
    default:
      return EditFile(native, request.edit);
  }
}

// Shown after the file is in place: Abort ends the program on the spot.
void ShowNotice(WriteNotice notice, const std::string& name) {
  if (notice == WriteNotice::kNotEdited) {
    ReportScriptError("Die Zieldatei " + name + " konnte nicht bearbeitet werden!",
                      "Fehler bei 'Datei schreiben'");
  }
  if (notice == WriteNotice::kLineTooHigh) {
    ShowRuntimeError("Zeilennummer zu hoch", "Datei schreiben");
  }
}

}  // namespace

void InstallWriteFileService() { System().WriteFileCmd = WriteFileCmd; }

int WriteFileCmd(clScriptLine& line) {
  WriteRequest request = ReadWriteOptions(line);
  // Mostly the file is named as the disk spells it: the look at its entry in
  // the turn then spares MapPath's own.
  std::optional<std::string> native = NativeAsGiven(request.name);
  if (!native) return err::kBadFileNameOrNumber;
  WriteOutcome outcome;
  {
    // Every write takes the folder's turn, from the read of an edited file to
    // the rename of its new version, so no edit and no append is lost beside
    // another program's edit; a turn not had in time fails the write.
    std::optional<FileTurn> turn(std::in_place, *native);
    if (turn->Granted() && !turn->NameFound()) {
      const std::optional<std::string> mapped = MapPath(request.name);
      if (!mapped) return err::kBadFileNameOrNumber;
      if (*mapped != *native) {
        turn.reset();
        native = mapped;
        turn.emplace(*native);
      }
    }
    if (!turn->Granted()) {
      // The system's word for a file another program holds.
      if (turn->HeldElsewhere()) SetLastSystemError(winerr::kSharingViolation);
      return err::kPermissionDenied;
    }
    outcome = WriteInTurn(request, *native, turn->Status());
  }
  ShowNotice(outcome.notice, request.name);
  return outcome.error;
}

}  // namespace qz
