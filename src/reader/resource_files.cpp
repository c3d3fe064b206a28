#include "reader/resource_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "model/script/interpreter_hooks.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/resource_names.h"
#include "services/extension_service.h"

namespace qz {
namespace {

constexpr size_t kCopyPiece = 120000;
constexpr size_t kCountSize = 4;
// How far the read position may lie past the CR LF that ends the text part.
constexpr int kLineEndSlack = 2;
constexpr int16_t kKeepToTheEnd = -1;
constexpr int16_t kQuitByScript = -1;
constexpr int16_t kDeleteAll = -1;

// The classic error number of the last failed system call; a call that failed
// without one (a name taken a hundred times) counts as a file access error.
int LastError() { return errno != 0 ? ErrnoToError(errno) : err::kPathFileAccess; }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

uint32_t Uint32At(std::string_view bytes) {
  uint32_t value = 0;
  for (size_t index = 0; index < kCountSize; ++index) {
    value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[index])) << (8 * index);
  }
  return value;
}

// The read position may lie up to two bytes past the CR LF that ends the text
// part (or the encrypted record): step back to the byte after the nearest CR LF,
// at most two bytes.
void MoveToBlockStart(ScriptFile& file) {
  int64_t position = file.Position();
  for (int step = 0; step < kLineEndSlack && position > 2; ++step) {
    file.Seek(position - 2);
    if (file.Read(2) == "\r\n") break;
    --position;
  }
  file.Seek(position);
}

// Where the resources' bytes end: before the trailer of a carrier (its last 7
// bytes, a position before the block and the marker "QZ4" in any case), else at
// the end of the file. No resource reaches into a trailer.
int64_t DataEnd(ScriptFile& file) {
  const int64_t blockStart = file.Position();
  const int64_t length = file.Length();
  int64_t end = length;
  if (length >= kProgramTrailerSize && file.Seek(length - kProgramTrailerSize + 1)) {
    const std::string trailer = file.Read(kProgramTrailerSize);
    if (trailer.size() == kProgramTrailerSize &&
        EqualsNoCase(trailer.substr(kCountSize), kProgramMarker) &&
        Uint32At(trailer) < static_cast<uint64_t>(blockStart)) {
      end = length - kProgramTrailerSize;
    }
  }
  file.Seek(blockStart);
  return end;
}

// One run of ExtractResourceFiles. Every failing step goes to the box, and the
// step runs again as often as the user asks.
class Extraction {
 public:
  Extraction(const std::string& fileName, ScriptFile& file, int16_t keepMark)
      : fileName_(fileName), file_(file), keepMark_(keepMark), dataEnd_(DataEnd(file)) {}

  void Run(const std::vector<std::string>& names, size_t base);

 private:
  enum class Outcome { kGoOn, kEnd };

  Outcome ExtractOne(const std::string& name, size_t slot);
  // The bytes left before the data end.
  int64_t Left() const { return std::max<int64_t>(0, dataEnd_ - (file_.Position() - 1)); }
  Outcome CopyInto(const std::string& nativePath, uint32_t count, const std::string& filePart);
  Outcome HandToExtensionManager(const std::string& nativePath, const std::string& filePart);
  // Runs a step (it gives 0 or the classic error number) until it succeeds or
  // the user gives up: Ignore closes the file and ends the extraction, Abort
  // ends the program.
  template <class Step>
  Outcome Retrying(const std::string& filePart, const Step& step);

  const std::string& fileName_;
  ScriptFile& file_;
  const int16_t keepMark_;
  const int64_t dataEnd_;
};

void Extraction::Run(const std::vector<std::string>& names, size_t base) {
  for (size_t k = 1; k <= names.size(); ++k) {
    // A block that ends between two entries ends the extraction.
    if (file_.AtEnd() || Left() == 0) return;
    if (ExtractOne(names[k - 1], base + k) == Outcome::kEnd) return;
  }
}

Extraction::Outcome Extraction::ExtractOne(const std::string& name, size_t slot) {
  const std::string filePart = ResourceFilePart(name);
  const std::string extension = ResourceExtension(name);
  // A count or bytes cut short by the data end: the block is damaged, and the
  // resource is not installed with what happens to follow.
  uint32_t count = 0;
  const int64_t countAt = file_.Position();
  if (Retrying(filePart, [&] {
        file_.Seek(countAt);
        if (Left() < static_cast<int64_t>(kCountSize)) return err::kInputPastEnd;
        const std::string countBytes = file_.Read(kCountSize);
        if (countBytes.size() < kCountSize) return err::kInputPastEnd;
        count = Uint32At(countBytes);
        return count > Left() ? err::kInputPastEnd : 0;
      }) == Outcome::kEnd) {
    return Outcome::kEnd;
  }

  std::string nativePath;
  if (Retrying(filePart, [&] {
        errno = 0;
        nativePath = GetTempFile(extension);
        return nativePath.empty() ? LastError() : 0;
      }) == Outcome::kEnd) {
    return Outcome::kEnd;
  }
  // The table may have grown meanwhile (a nested load), so the entry is looked up
  // afresh whenever it is used.
  ResourceFileEntry& entry = ResourceFiles().gResourceFiles[slot];
  entry.OrigName = name;
  entry.TempPath = nativePath;
  entry.Keep = IsDllPluginFile(nativePath) ? kKeepToTheEnd : keepMark_;

  if (CopyInto(nativePath, count, filePart) == Outcome::kEnd) return Outcome::kEnd;
  if (IsExtensionScriptResource(name)) return HandToExtensionManager(nativePath, filePart);
  return Outcome::kGoOn;
}

// Copies count bytes (a negative count is no length: the block is broken), in
// pieces, or up to the end of the file when fewer are left.
Extraction::Outcome Extraction::CopyInto(const std::string& nativePath, uint32_t count,
                                         const std::string& filePart) {
  const int64_t start = file_.Position();
  return Retrying(filePart, [&] {
    if (count > static_cast<uint32_t>(INT32_MAX)) return err::kIllegalCall;
    file_.Seek(start);
    const int fd = open(nativePath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return LastError();
    int error = 0;
    for (size_t left = count; left > 0 && error == 0;) {
      const std::string piece = file_.Read(std::min(left, kCopyPiece));
      if (!WriteAll(fd, piece)) error = LastError();
      if (piece.size() < std::min(left, kCopyPiece)) break;  // the end of the file
      left -= piece.size();
    }
    if (close(fd) != 0 && error == 0) error = LastError();
    return error;
  });
}

// The extension manager loads the script, which may extract resources of its
// own; the program file is closed meanwhile and opened again at the same place.
Extraction::Outcome Extraction::HandToExtensionManager(const std::string& nativePath,
                                                       const std::string& filePart) {
  const int64_t position = file_.Position();
  file_.Close();
  std::string scriptPath = ToScriptPath(nativePath);
  Extensions().AddExtensionScript(scriptPath);
  Extensions().ExtensionsInitialize(true);
  return Retrying(filePart, [&] {
    const std::optional<std::string> programPath = MapPath(fileName_);
    const int error = programPath ? file_.Open(*programPath) : err::kBadFileNameOrNumber;
    if (error == 0) file_.Seek(position);
    return error;
  });
}

template <class Step>
Extraction::Outcome Extraction::Retrying(const std::string& filePart, const Step& step) {
  for (;;) {
    const int error = step();
    if (error == 0) return Outcome::kGoOn;
    const int answer =
        MessageBox("Die Ressourcedatei\r\n" + filePart + "\r\nkonnte nicht installiert werden\r\n" +
                       ErrorDescription(error),
                   "Fehler", mb::kAbortRetryIgnore | mb::kIconWarning);
    if (answer == mb::kAnswerRetry) continue;
    file_.Close();
    if (answer == mb::kAnswerAbort && Interpreter().QuitAfterFailure) {
      Interpreter().QuitAfterFailure(kQuitByScript);
    }
    return Outcome::kEnd;
  }
}

}  // namespace

void ExtractResourceFiles(const std::string& FileName, std::vector<std::string>& Files,
                          ScriptFile& FileNumber, int16_t KeepMark) {
  std::vector<ResourceFileEntry>& table = ResourceFiles().gResourceFiles;
  const size_t base = table.size() - 1;
  if (Files.empty()) return;
  table.resize(table.size() + Files.size());
  if (FileNumber.Position() >= FileNumber.Length()) return;
  MoveToBlockStart(FileNumber);
  // A copy: a nested load must not change the names while they are read.
  const std::vector<std::string> names = Files;
  Extraction(FileName, FileNumber, KeepMark).Run(names, base);
}

std::string GetResourcePath(const std::string& ResourceName) {
  const std::vector<ResourceFileEntry>& table = ResourceFiles().gResourceFiles;
  for (size_t index = 1; index < table.size(); ++index) {
    if (!table[index].OrigName.empty() && EqualsNoCase(table[index].OrigName, ResourceName)) {
      return ToScriptPath(table[index].TempPath);
    }
  }
  return ResourceName;
}

void DeleteResourceFiles(int16_t DeleteAll) {
  for (ResourceFileEntry& entry : ResourceFiles().gResourceFiles) {
    if (entry.TempPath.empty() || (DeleteAll != kDeleteAll && entry.Keep != 0)) continue;
    unlink(entry.TempPath.c_str());
    entry.TempPath.clear();
    entry.OrigName.clear();
  }
}

}  // namespace qz
