#include "system/file_read/read_file_cmd.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "core/expressions/whole_numbers.h"
#include "core/run/lifecycle.h"
#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/fault.h"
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

ReadRequest ReadOptions(const clScriptLine& line) {
  ReadRequest request;
  int32_t index = 0;
  std::string name;
  std::string value;
  // Only the values used are expanded: the main parameter and the variable were
  // read already, and a second expansion could repeat what a reference does.
  while (line.GetNextOption(index, name, value)) {
    if (name == "Z") request.startLine = ExprInt32(SubstVars(value));
    if (name == "E") request.lineCount = ExprInt32(SubstVars(value));
    if (name == "O") request.bytePosition = ExprInt64(SubstVars(value));
    if (name == "L") request.byteCount = ExprInt32(SubstVars(value));
    if (name == "N") request.nextLine = true;
    if (name == "T") {
      request.pattern = UpperAnsi(SubstVars(value));
      SysState().SearchLine = 0;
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

// File times move in coarse steps: a file written within the last step may be
// written again without a visible change of its times.
constexpr int64_t kTimeStepNanoseconds = 20000000;

bool ChangedJustNow(const struct stat& info) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t latest = std::max(Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim));
  return Nanoseconds(now) - latest < kTimeStepNanoseconds;
}

// The key of the open file after an N read, for the next N read of the same name;
// one that matches nothing when the file may change unseen.
OpenFileKey KeyAfterRead(const std::string& name, int fd) {
  OpenFileKey key;
  struct stat info;
  if (fstat(fd, &info) != 0 || info.st_nlink == 0 || ChangedJustNow(info)) return key;
  key.name = name;
  key.scriptFile = CurrentScript().FN;
  key.folderStamp = CurrentFolderStamp();
  key.size = static_cast<int64_t>(info.st_size);
  key.modified = Nanoseconds(info.st_mtim);
  key.changed = Nanoseconds(info.st_ctim);
  return key;
}

// True when the open file is the one the name was found as, looked up from the
// same places, and stands as the last read left it: still linked, neither
// written nor renamed (either moves its change time).
bool OpenFileStands(const ReadFileState& state, const std::string& name) {
  const OpenFileKey& key = state.openFile;
  if (!state.gReadFileNo || !state.gReadFileNo->Valid() || key.size < 0 || key.name != name ||
      key.folderStamp != CurrentFolderStamp() || key.scriptFile != CurrentScript().FN) {
    return false;
  }
  struct stat info;
  return fstat(state.gReadFileNo->Descriptor(), &info) == 0 && info.st_nlink > 0 &&
         static_cast<int64_t>(info.st_size) == key.size &&
         Nanoseconds(info.st_mtim) == key.modified && Nanoseconds(info.st_ctim) == key.changed;
}

// The resolved path of the name: the open file's while it stands; otherwise
// found anew, and an open file that changed is closed, to be opened and read
// from the position afresh. False when no file or folder of that name exists.
bool ResolveFile(ReadFileState& state, const std::string& name, std::string& path) {
  if (OpenFileStands(state, name)) {
    Run().gError.Clear();  // as the existence test does
    path = state.gReadFilePath;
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
  const bool exists = ResolveFile(state, name, path);
  const std::string variable = line.GetOption("=", true);
  if (!exists) return err::kFileNotFound;
  const ReadRequest request = ReadOptions(line);

  if (path != state.gReadFilePath) {
    state.gReadFileNo.reset();
    state.gReadFilePos = 1;
  }
  state.gReadFilePath = path;

  int result = 0;
  std::string text;
  if (request.nextLine) {
    if (!state.gReadFileNo) state.gReadFileNo = OpenReader(path);
    if (state.gReadFileNo->Seek(state.gReadFilePos - 1)) state.gReadFileNo->ReadLine(text);
  } else {
    state.gReadFileNo = OpenReader(path);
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
