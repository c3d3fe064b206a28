#include "extensions/agent/agent_plugin.h"

#include <QThread>
#include <chrono>
#include <cmath>

#include "core/errors/error_report.h"
#include "extensions/agent/agent_units.h"
#include "model/script/script_line.h"
#include "model/text/splitters.h"
#include "platform/app/core_application.h"
#include "platform/files/file_attributes.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "system/files/file_listing.h"

namespace qz {
namespace {

constexpr double kLineWaitSeconds = 30;
constexpr double kUnloadWaitSeconds = 1;
constexpr int kWaitStepMs = 10;
constexpr std::string_view kCharacterExtension = ".acs";

void DefaultWaitStep() {
  LetEventsThrough();
  QThread::msleep(kWaitStepMs);
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void LetAgentEventsRun() {
  LetEventsThrough();
}

void ReportMissingCharacter(const std::string& name) {
  ReportScriptError(
      "MS-Agenten nicht verf\xFCgbar!\r\n"
      "Sie k\xF6nnen Die Microsoft-Agenten herunterladen unter\r\n"
      "http://www.microsoft.com/msagent/downloads/user.asp",
      "MS-Agent " + name);
}

bool IsSoundFile(const std::string& text) {
  return EndsWithNoCase(text, ".WAV") && FileExists(text, fileattr::kHidden | fileattr::kSystem);
}

}  // namespace

AgentSeams& AgentHooks() { return CurrentState<AgentSeams>(); }

clCmdAgent::clCmdAgent() : characterFolder_(GetWinDir() + "\\MSAgent\\Chars\\") {}

clCmdAgent::~clCmdAgent() {
  stop_ = true;
  try {
    StopCharacters();
  } catch (...) {
    // the engine goes with the object
  }
}

bool clCmdAgent::Init() {
  requestDone_ = false;
  stop_ = false;
  return true;
}

bool clCmdAgent::DoStop() {
  stop_ = true;
  if (!agents_) return false;
  StopCharacters();
  InstallEngine(AgentHooks().CreateEngine());
  return false;
}

bool clCmdAgent::ComParas(PluginParas& paras) {
  paras.Keyword = "MS-Agent";
  paras.DefPara.clear();
  paras.ParaDef = "%O";
  paras.Comment = "Microsoft Agent-Funktionen";
  return true;
}

void clCmdAgent::InstallEngine(std::unique_ptr<IAgentEngine> engine) {
  agents_ = std::move(engine);
  if (agents_) agents_->SetEventSink(this);
}

bool clCmdAgent::InitAgents() {
  if (agents_) return true;
  if (controlFailed_) return false;
  std::unique_ptr<IAgentEngine> engine;
  try {
    engine = AgentHooks().CreateEngine();
  } catch (...) {
    engine.reset();
  }
  if (!engine) {
    controlFailed_ = true;
    return false;
  }
  InstallEngine(std::move(engine));
  return true;
}

std::vector<std::string> clCmdAgent::GetCharacterFiles() const {
  std::vector<std::string> names =
      ListFiles(characterFolder_ + "*.acs", fileattr::kHidden | fileattr::kSystem, 0, false, false);
  for (std::string& name : names) {
    name.resize(name.size() >= kCharacterExtension.size() ? name.size() - kCharacterExtension.size()
                                                          : 0);
  }
  return names;
}

std::optional<std::string> clCmdAgent::LoadCharacter(std::string name) {
  if (!InitAgents()) return std::nullopt;
  if (IsNumeric(name)) {
    const std::vector<std::string> files = GetCharacterFiles();
    const std::optional<int32_t> position = RoundToInt32(StrToNumber(name));
    if (!position || *position < 1 || static_cast<size_t>(*position) > files.size()) {
      return std::nullopt;
    }
    name = files[static_cast<size_t>(*position - 1)];
  } else {
    StripQuotes(name);
  }
  const size_t separator = name.find(';');
  const std::string id = name.substr(0, separator);
  const std::string file = separator == std::string::npos ? id : name.substr(separator + 1);
  if (agents_->IsLoaded(id)) return id;
  if (!agents_->Load(id, characterFolder_ + file + std::string(kCharacterExtension))) {
    return std::nullopt;
  }
  return id;
}

void clCmdAgent::WaitRequest(double seconds) {
  requestDone_ = false;
  AgentSeams& seams = AgentHooks();
  const auto now = [&seams] { return seams.Seconds ? seams.Seconds() : SteadySeconds(); };
  const double start = now();
  while (!requestDone_ && !stop_ && now() - start < seconds) {
    if (seams.WaitStep) {
      seams.WaitStep();
    } else {
      DefaultWaitStep();
    }
  }
}

bool clCmdAgent::UnloadCharacter(const std::string& id) {
  bool ok = true;
  const auto attempt = [&ok](auto call) {
    try {
      call();
    } catch (...) {
      ok = false;
    }
  };
  attempt([&] { agents_->StopAll(id); });
  LetAgentEventsRun();
  attempt([&] { lastRequest_ = agents_->Hide(id, true); });
  WaitRequest(kUnloadWaitSeconds);
  attempt([&] { agents_->Unload(id); });
  return ok;
}

void clCmdAgent::StopCharacters() {
  if (!agents_) return;
  for (const std::string& id : agents_->LoadedIds()) UnloadCharacter(id);
}

template <class Call>
void clCmdAgent::Attempt(AgentLine& line, Call call) {
  try {
    call();
  } catch (...) {
    line.failed = true;
  }
}

bool clCmdAgent::SelectForLine(const std::string& value, AgentLine& line) {
  current_ = LoadCharacter(value);
  if (!current_) {
    ReportMissingCharacter(value);
    return false;
  }
  Attempt(line, [&] { line.place = QRectF(agents_->Geometry(*current_)); });
  return true;
}

// False when the command ends here.
bool clCmdAgent::TakeOption(char name, const std::string& value, AgentLine& line) {
  switch (name) {
    case 'A':
      return value.empty() || SelectForLine(value, line);
    case 'B':
      line.action = value;
      break;
    case 'T':
      line.text = value;
      break;
    case 'X':
      line.place.moveLeft(AgentLengthToPixels(value, false));
      break;
    case 'Y':
      line.place.moveTop(AgentLengthToPixels(value, true));
      break;
    case 'R':
      line.place.setWidth(AgentLengthToPixels(value, false));
      break;
    case 'H':
      line.place.setHeight(AgentLengthToPixels(value, true));
      break;
    case 'S':
      line.sound = false;
      break;
    case 'W':
      line.wait = true;
      break;
    case 'U':
      if (!HasCurrent()) {
        DoStop();
      } else {
        Attempt(line, [&] { agents_->SetSoundEffects(*current_, line.sound); });
        if (!agents_ || !UnloadCharacter(*current_)) line.failed = true;
      }
      break;
    default:
      break;
  }
  return true;
}

void clCmdAgent::PerformAction(AgentLine& line) {
  const std::string& id = *current_;
  const std::string& action = line.action;
  const QRectF& place = line.place;
  IAgentEngine& engine = *agents_;
  if (action == "Show") {
    engine.SetGeometry(id,
                       QRect(AgentWholePixels(place.left()), AgentWholePixels(place.top()),
                             AgentWholePixels(place.width()), AgentWholePixels(place.height())));
    lastRequest_ = engine.Show(id);
  } else if (action == "Hide") {
    lastRequest_ = engine.Hide(id, false);
  } else if (action == "Activate") {
    engine.Activate(id);
  } else if (action == "Speak") {
    lastRequest_ =
        IsSoundFile(line.text) ? engine.Speak(id, "", line.text) : engine.Speak(id, line.text, "");
  } else if (action == "SpeakWAV") {
    const size_t separator = line.text.find(';');
    const std::string file = line.text.substr(0, separator);
    const std::string text =
        separator == std::string::npos ? std::string() : line.text.substr(separator + 1);
    lastRequest_ = engine.Speak(id, text, file);
  } else if (action == "Think") {
    lastRequest_ = engine.Think(id, line.text);
  } else if (action == "GestureTo") {
    lastRequest_ =
        engine.GestureAt(id, AgentWholePixels(place.left()), AgentWholePixels(place.top()));
  } else if (action == "MoveTo") {
    lastRequest_ = engine.MoveTo(id, AgentWholePixels(place.left()), AgentWholePixels(place.top()));
  } else if (action == "Play") {
    lastRequest_ = engine.Play(id, line.text);
  } else if (action == "Stop") {
    engine.Stop(id, lastRequest_);
  } else if (action == "StopAll") {
    engine.StopAll(id);
  } else if (action == "Interrupt") {
    engine.Interrupt(id, lastRequest_);
  } else if (action == "Listen") {
    engine.Listen(id);
  }
}

bool clCmdAgent::Execute(const std::string& para) {
  if (!InitAgents()) return false;
  AgentLine line;
  clScriptLine script;
  try {
    script.Serialized(para);
  } catch (...) {
    return false;
  }
  // The defaults of a character that is gone (unloaded, or lost with a stopped
  // engine) are no failure of this line: its option A may load it again.
  AgentLine defaults;
  if (HasCurrent()) Attempt(defaults, [&] { line.place = QRectF(agents_->Geometry(*current_)); });
  int32_t index = 0;
  std::string name;
  std::string value;
  while (script.GetNextOption(index, name, value, true)) {
    if (name.empty()) continue;
    if (!TakeOption(name.front(), value, line)) return false;
    if (!agents_) return false;
  }
  if (HasCurrent()) {
    Attempt(line, [&] { agents_->SetSoundEffects(*current_, line.sound); });
    Attempt(line, [&] { PerformAction(line); });
  } else {
    line.failed = true;  // the line's calls have no character to act on
  }
  if (line.wait && line.action != "Activate") WaitRequest(kLineWaitSeconds);
  lastRequest_ = 0;
  return !line.failed;
}

}  // namespace qz
