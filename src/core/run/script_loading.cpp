#include "core/run/script_loading.h"

#include <functional>
#include <memory>
#include <new>
#include <optional>

#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "platform/random_numbers.h"
#include "reader/script_reader.h"

namespace qz {
namespace {

// Runs one step of a load. A failure shows the load box: Retry runs the step
// again, Ignore goes on with the next step (true), Abort ends the load (false).
// fileName is read at each failure: the reader resolves it on the way.
bool RunReported(const std::string& fileName, const std::function<void()>& step) {
  for (;;) {
    std::string failure;
    try {
      step();
      return true;
    } catch (const ScriptFault& fault) {
      failure = fault.Text();
    } catch (const std::bad_alloc&) {
      failure = ErrorDescription(err::kOutOfMemory);
    }
    const int answer = MessageBox("Laden von " + fileName + ": \r\n" + failure, "Fehler beim Laden",
                                  mb::kAbortRetryIgnore | mb::kIconWarning);
    if (answer != mb::kAnswerRetry) return answer == mb::kAnswerIgnore;
  }
}

// Appends every line of the loaded context to the target; the number appended.
int32_t AppendLines(const clScriptContext& loaded, clScriptContext& target) {
  const int32_t count = loaded.LineCount();
  for (int32_t index = 1; index <= count; ++index) {
    target.AddLine(std::make_unique<clScriptLine>(*loaded.Cmd(index)));
  }
  return count;
}

// The script file named from the root, so that the folder of the script (where
// it finds its libraries and files) stays the same once that folder becomes the
// current one. A name that cannot be mapped, or a current folder that cannot be
// told, stays as it is.
std::string FromRoot(const std::string& fileName) {
  const std::optional<std::string> native = MapPath(fileName);
  if (!native || native->starts_with('/')) return fileName;
  const std::string current = CurrentFolder();
  return current.empty() ? fileName : ToScriptPath(current + *native);
}

// The script's folder becomes the current folder; a folder that cannot be
// entered changes nothing.
void EnterScriptFolder(std::string path) {
  std::string folder;
  SplitPath(path, folder);
  if (folder.empty()) return;
  if (const std::optional<std::string> nativeFolder = MapPath(folder)) {
    SetCurrentFolder(*nativeFolder);
  }
}

}  // namespace

bool LoadScriptFile(std::string FileName, int32_t& StartPos) {
  const bool append = StartPos < 0;
  auto loaded = std::make_shared<clScriptContext>();
  int16_t count = 0;
  const bool goOn = RunReported(FileName, [&] {
    // An append reads the whole file as a fresh load.
    int32_t wholeFile = 1;
    count = LoadScript(FileName, *loaded, append ? wholeFile : StartPos, 0, 0);
  });
  if (!goOn || count == 0) return false;
  if (append) {
    // The lines only: header fields, resource list and picture catalog stay behind.
    if (!RunReported(FileName, [&] { StartPos += AppendLines(*loaded, CurrentScript()); })) {
      return false;
    }
  } else {
    loaded->FN = FromRoot(loaded->FN);
    Scripts().gCurrentScript = std::move(loaded);
    EnterScriptFolder(CurrentScript().FN);
  }
  SeedRandomFromClock();
  return true;
}

int16_t LoadExternalScript(clScriptContext& Context, std::string FileName) {
  int32_t include = -1;
  const int16_t count = LoadScript(FileName, Context, include, -1, 0);
  if (count == 0) return 0;
  Context.AddLine().Command = kReturnCommand;
  Context.AddLine().Command = kLoadedScriptEnd;
  return count;
}

void NewMacroContext() { Scripts().gMacroScript = std::make_shared<clScriptContext>(); }

}  // namespace qz
