#include "system/file_read/read_file_cmd.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/expressions/whole_numbers.h"
#include "core/run/file_change_stamp.h"
#include "core/run/lifecycle.h"
#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/fault.h"
#include "platform/files/file_stamp.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "services/system_service.h"
#include "system/file_read/line_reader.h"
#include "system/script_variable.h"

namespace qz {
namespace {

constexpr int32_t kMaxSearchLines = 1000000;

struct ReadRequest {
  int64_t startLine = 0;
  int64_t lineCount = 1;
  std::string pattern;  // upper-cased; empty: none
  int64_t bytePosition = -1;
  int64_t byteCount = -1;
  bool nextLine = false;
};

std::string ExpandedReadOption(const clScriptLine& line, int32_t index) {
  return SubstVars(std::string(line.OptionAt(index).Value));
}

ReadRequest ReadOptions(const clScriptLine& line) {
  ReadRequest request;
  // Only the values used are expanded: the main parameter and the variable were
  // read already, and a second expansion could repeat what a reference does.
  // The names are looked at in place; most reads name only the file and N.
  for (int32_t index = 1; index <= line.ParaCount(); ++index) {
    const std::string_view name = line.OptionAt(index).Name;
    if (name.size() != 1) continue;
    switch (name.front()) {
      case 'Z':
        request.startLine = ExprInt32(ExpandedReadOption(line, index));
        break;
      case 'E':
        request.lineCount = ExprInt32(ExpandedReadOption(line, index));
        break;
      case 'O':
        request.bytePosition = ExprInt64(ExpandedReadOption(line, index));
        break;
      case 'L':
        request.byteCount = ExprInt32(ExpandedReadOption(line, index));
        break;
      case 'N':
        request.nextLine = true;
        break;
      case 'T':
        request.pattern = UpperAnsi(ExpandedReadOption(line, index));
        SysState().SearchLine = 0;
        break;
      default:
        break;
    }
  }
  return request;
}

int64_t FileLength(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
}

bool Matches(const std::string& line, const std::string& upperPattern, std::string& upper) {
  upper.assign(line);
  for (char& c : upper) c = UpperChar(c);
  return LikeMatch(upper, upperPattern);
}

// The lines a request chooses: a run from the start line, or the first line
// that matches the pattern (searched from the start line on when one is given).
std::string ReadLines(LineReader& reader, const ReadRequest& request) {
  const bool searching = !request.pattern.empty();
  const int64_t first = request.startLine;
  const int64_t last = first + request.lineCount - 1;
  bool collecting = !(searching && first > 0);
  int64_t remaining = request.lineCount;
  std::string result;
  bool collectedOne = false;
  std::string line;
  std::string upper;
  int32_t number = 0;
  while (number < kMaxSearchLines && reader.ReadLine(line)) {
    ++number;
    if (first > 0 && number >= first && number <= last) {
      if (collecting) {
        if (collectedOne) result += "\r\n";
        result += line;
        collectedOne = true;
        if (remaining <= 1) break;
        --remaining;
      } else {
        collecting = true;
      }
    }
    if (searching && collecting && Matches(line, request.pattern, upper)) {
      result = line;
      SysState().SearchLine = number;
      break;
    }
  }
  FileReadState().gReadFileLine = number;
  return result;
}

// Count bytes from the 1-based position, cut at the end of the file; nothing,
// and the reader after the end, when the position lies beyond it.
std::optional<std::string> ReadBytes(LineReader& reader, int64_t position, int64_t count) {
  const int64_t length = FileLength(reader.Descriptor());
  if (position > length) {
    reader.Seek(length);
    return std::nullopt;
  }
  count = std::min(count, length - position + 1);
  std::string bytes(static_cast<size_t>(count), '\0');
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = pread(reader.Descriptor(), bytes.data() + filled, bytes.size() - filled,
                            position - 1 + static_cast<int64_t>(filled));
    if (n <= 0) break;
    filled += static_cast<size_t>(n);
  }
  bytes.resize(filled);
  reader.Seek(position - 1 + static_cast<int64_t>(filled));
  return bytes;
}

std::unique_ptr<LineReader> OpenReader(const std::string& path) {
  const std::optional<std::string> native = MapPath(path);
  return std::make_unique<LineReader>(native.value_or(std::string()));
}

int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// How long one look at the open file answers for changes made outside this
// program. Changes made by the program itself move the file change stamp, which
// every read compares; so a walk through a file looks at it about once in this
// time instead of once a line.
constexpr int64_t kLookLastsNanoseconds = 500000;

int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void NoteLook(OpenFileKey& key) {
  key.lookedAt = SteadyNanoseconds();
  key.stampAtLook = FileChangeStamp();
}

// The key of the open file after an N read, for the next N read of the same name;
// one that matches nothing when the file may change unseen.
OpenFileKey KeyAfterRead(const std::string& name, int fd) {
  OpenFileKey key;
  struct stat info;
  if (fstat(fd, &info) != 0 || info.st_nlink == 0 || ChangedJustNow(StampOfStat(info))) return key;
  key.name = name;
  key.scriptFile = CurrentScript().FN;
  key.folderStamp = CurrentFolderStamp();
  key.size = static_cast<int64_t>(info.st_size);
  key.modified = Nanoseconds(info.st_mtim);
  key.changed = Nanoseconds(info.st_ctim);
  NoteLook(key);
  return key;
}

// True when the last look at the open file still answers: nothing of this program
// may have changed a file since, and it is recent.
bool LookStillAnswers(const OpenFileKey& key) {
  return key.stampAtLook == FileChangeStamp() &&
         SteadyNanoseconds() - key.lookedAt < kLookLastsNanoseconds;
}

// True when the open file is the one the name was found as, looked up from the
// same places, and stands as the last read left it: still linked, neither
// written nor renamed (either moves its change time).
bool OpenFileStands(ReadFileState& state, const std::string& name) {
  OpenFileKey& key = state.openFile;
  if (!state.gReadFileNo || !state.gReadFileNo->Valid() || key.size < 0 || key.name != name ||
      key.folderStamp != CurrentFolderStamp() || key.scriptFile != CurrentScript().FN) {
    return false;
  }
  if (LookStillAnswers(key)) return true;
  struct stat info;
  const bool stands = fstat(state.gReadFileNo->Descriptor(), &info) == 0 && info.st_nlink > 0 &&
                      static_cast<int64_t>(info.st_size) == key.size &&
                      Nanoseconds(info.st_mtim) == key.modified &&
                      Nanoseconds(info.st_ctim) == key.changed;
  if (stands) NoteLook(key);
  return stands;
}

// Whether the name still leads to the open file: the open file's while it
// stands; otherwise found anew into path, and an open file that changed is
// closed, to be opened and read from the position afresh. False when no file or
// folder of that name exists.
bool ResolveFile(ReadFileState& state, const std::string& name, std::string& path, bool& keptOpen) {
  keptOpen = OpenFileStands(state, name);
  if (keptOpen) {
    Run().gError.Clear();  // as the existence test does
    return true;
  }
  state.openFile = {};
  state.gReadFileNo.reset();
  path = FindFilePath(name);
  return FileExists(path, fileattr::kAny);
}

}  // namespace

ReadFileState::ReadFileState() = default;
ReadFileState::~ReadFileState() = default;

void ReadFileState::Reset() {
  gReadFileNo.reset();
  openFile = {};
  gReadFilePath.clear();
  gReadFilePos = 1;
  gReadFileEof = false;
  gReadFileLine = 0;
}

void InstallReadFileService() {
  System().ReadFileCmd = ReadFileCmd;
  Lifecycle().onPrepareRun.push_back([] {
    FileReadState().Reset();
    SysState().SearchLine = 0;
  });
}

int ReadFileCmd(clScriptLine& line) {
  ReadFileState& state = FileReadState();
  const std::string name = line.GetOption(" ", true);
  std::string path;
  bool keptOpen = false;
  const bool exists = ResolveFile(state, name, path, keptOpen);
  const std::string variable = line.GetOption("=", true);
  if (!exists) return err::kFileNotFound;
  const ReadRequest request = ReadOptions(line);

  // A file kept open is the file read last: its path and position stand.
  if (!keptOpen && path != state.gReadFilePath) {
    state.gReadFileNo.reset();
    state.gReadFilePos = 1;
    state.gReadFilePath = std::move(path);
  }

  int result = 0;
  std::string text;
  if (request.nextLine) {
    if (!state.gReadFileNo) state.gReadFileNo = OpenReader(state.gReadFilePath);
    if (state.gReadFileNo->Seek(state.gReadFilePos - 1)) state.gReadFileNo->ReadLine(text);
  } else {
    state.gReadFileNo = OpenReader(state.gReadFilePath);
    LineReader& reader = *state.gReadFileNo;
    const int64_t byteCount =
        request.byteCount == -1 ? FileLength(reader.Descriptor()) : request.byteCount;
    if (request.bytePosition >= 1 && byteCount >= 1) {
      std::optional<std::string> bytes = ReadBytes(reader, request.bytePosition, byteCount);
      if (bytes) {
        text = std::move(*bytes);
      } else {
        result = err::kInputPastEnd;
      }
    } else {
      text = ReadLines(reader, request);
    }
  }
  LineReader& reader = *state.gReadFileNo;
  state.gReadFileEof = !reader.Valid() || reader.AtEnd();
  if (reader.Valid()) state.gReadFilePos = reader.Position() + 1;
  if (!request.nextLine || state.gReadFileEof) {
    state.gReadFileNo.reset();
  } else if (state.openFile.size < 0) {
    // A file that stood as found keeps its key: reading changes nothing of it.
    state.openFile = KeyAfterRead(name, reader.Descriptor());
  }
  // Last: the writer may run script code that reads files itself.
  SetScriptVar(variable, std::move(text));
  return result;
}

}  // namespace qz
