#include "media/media_system.h"

#include "core/errors/error_report.h"
#include "core/state/mci_results.h"
#include "media/mci/guarded_wait.h"
#include "media/mci/media_log.h"
#include "media/mci/mci_errors.h"
#include "media/mci/mci_tokens.h"
#include "model/script/run_state.h"
#include "windows/service/service_window.h"

namespace qz {
namespace {

int32_t SendLogged(std::string_view command, std::string& answer, bool toWindow) {
  AppendMediaLog(std::string(command));
  return MediaSys().Interpreter().Send(command, answer, toWindow);
}

}  // namespace

MediaSystem& MediaSys() { return CurrentState<MediaSystem>(); }

MediaBackend& MediaSystem::Backend() {
  if (!backend) backend = MakeMediaBackend();
  return *backend;
}

MciInterpreter& MediaSystem::Interpreter() {
  if (!interpreter) {
    interpreter = std::make_unique<MciInterpreter>(
        Backend(),
        [this](int code) {
          if (notifySink) {
            notifySink(code);
          } else {
            ServiceWindow().Post(hubmsg::kMciNotify, code);
          }
        },
        GuardedMediaWait);
  }
  return *interpreter;
}

clMIDI& MediaSystem::Midi() {
  if (!midi) midi = std::make_unique<clMIDI>(MakeMidiSink());
  return *midi;
}

Mixer& MediaSystem::MasterMixer() {
  if (!mixer) mixer = MakeMixer();
  return *mixer;
}

void ReportMciError(int32_t code, bool quiet) {
  if (code == mcierr::kOk || quiet) return;
  Mci().gMciError = mcierr::ErrorText(code);
  if (Run().gQueryMode) return;
  ReportScriptError("Ung\xFCltiges Multimedia-Kommando (" + Mci().gMciError + ")",
                    "Multimedia-Fehler");
}

int32_t MciCommand(std::string_view command, std::string& answer, bool quiet, bool notify) {
  const int32_t code = SendLogged(command, answer, notify);
  ReportMciError(code, quiet);
  return code;
}

int32_t MciSendQuiet(std::string_view command, std::string& answer) {
  return SendLogged(command, answer, false);
}

bool MciAliasReady(std::string_view alias) {
  if (!IsValidAlias(alias)) return false;
  std::string answer;
  MciSendQuiet("status " + std::string(alias) + " ready", answer);
  return answer.starts_with("true");
}

std::string MciStatus(std::string_view item, std::string_view alias) {
  std::string answer;
  if (!IsValidAlias(alias)) return answer;
  MciSendQuiet("status " + std::string(alias) + " " + std::string(item), answer);
  return answer;
}

int32_t MciOpenFile(std::string_view file, std::string_view alias) {
  const std::string quoted = QuotedMciName(file);
  if (quoted.empty() || !IsValidAlias(alias)) {
    ReportMciError(mcierr::kBadName, false);
    return mcierr::kBadName;
  }
  std::string answer;
  return MciCommand("open " + quoted + " alias " + std::string(alias), answer);
}

void StopAllMedia() {
  // Nothing is made just to be stopped: a backend or player never used has
  // nothing playing.
  MediaSystem& media = MediaSys();
  if (media.backend) media.backend->StopWave();
  media.soundBuffer.clear();
  if (media.midi) media.midi->Terminate();
  AppendMediaLog("close all");
  if (media.interpreter) media.interpreter->CloseAll();
}

}  // namespace qz
