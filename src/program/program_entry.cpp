#include "program/program_entry.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDate>
#include <QThread>
#include <filesystem>

#include "core/expressions/date_text.h"
#include "core/run/lifecycle.h"
#include "core/run/program_end.h"
#include "core/run/run_loop.h"
#include "core/run/run_preparation.h"
#include "core/run/script_loading.h"
#include "core/state/exit_code.h"
#include "model/script/script_state.h"
#include "platform/app/core_application.h"
#include "platform/app_version.h"
#include "platform/bytes/little_endian.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/file_pieces.h"
#include "platform/files/paths.h"
#include "platform/files/start_facts.h"
#include "platform/process/stop_signals.h"
#include "platform/text/text.h"
#include "program/command_line.h"
#include "reader/file_search.h"
#include "services/extension_service.h"

namespace qz {
namespace {

constexpr int64_t kTrailerLength = 7;
constexpr std::string_view kTrailerMarker = "QZ4";
// Where a signed program file keeps the offset of its signature.
constexpr int64_t kSignatureOffsetPlaces[] = {328, 352};
// The most NUL bytes of padding between a trailer and the signature.
constexpr int64_t kSignaturePadding = 10;

// The carrier's pieces; a piece that does not lie wholly inside it is missing.
using CarrierReader = FilePieces;

// The trailer at a 0-based offset: its start position when the marker is there
// and the position lies inside the file before the trailer.
std::optional<int32_t> TrailerAt(const CarrierReader& carrier, int64_t offset) {
  const std::optional<std::string> bytes = carrier.Read(offset, kTrailerLength);
  if (!bytes || !EqualsNoCase(std::string_view(*bytes).substr(4), kTrailerMarker)) {
    return std::nullopt;
  }
  const uint32_t position = LoadLe32(bytes->data());
  if (position < 1 || position > offset || position > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(position);
}

// The trailer that ends at the last non-NUL byte of the padding before the
// signature whose offset stands at the given place.
std::optional<int32_t> TrailerBeforeSignature(const CarrierReader& carrier, int64_t place) {
  const std::optional<std::string> offsetBytes = carrier.Read(place, 4);
  if (!offsetBytes) return std::nullopt;
  const int64_t signature = LoadLe32(offsetBytes->data());
  const std::optional<std::string> padding =
      carrier.Read(signature - kSignaturePadding, kSignaturePadding);
  if (!padding) return std::nullopt;
  const size_t lastUsed = padding->find_last_not_of('\0');
  const int64_t trailerEnd = lastUsed == std::string::npos
                                 ? signature - kSignaturePadding - 1
                                 : signature - kSignaturePadding + static_cast<int64_t>(lastUsed);
  return TrailerAt(carrier, trailerEnd - kTrailerLength + 1);
}

// The companion "<program name>.SCR" beside the program when it exists, else the
// program file itself.
std::string CarrierFile() {
  const std::filesystem::path program(ProgramFile());
  const std::string companion = ToScriptPath(ProgramFolder() + program.stem().string() + ".SCR");
  if (FileExists(companion)) return MapPath(companion).value_or(std::string());
  return program.string();
}

[[noreturn]] void FailStart(const std::string& text, const std::string& title = kEntryTitle) {
  MessageBox(text, title, mb::kIconError);
  EndProcessNow(kStartFailed);
}

// The marker of a trailer ends the file (its position is not looked at).
bool EndsInTrailerMarker(const CarrierReader& reader) {
  if (reader.Length() < kTrailerLength) return false;
  const std::optional<std::string> marker =
      reader.Read(reader.Length() - kTrailerMarker.size(), kTrailerMarker.size());
  return marker && EqualsNoCase(*marker, kTrailerMarker);
}

void EndUnlessLoaded() {
  if (CurrentScript().LineCount() == 0) EndProcessNow(kStartFailed);
}

[[noreturn]] void ShowVersion() {
  MessageBox(
      "Quazor 4.0 V" + GetAppVersionR() + ", Version vom " + ShortDateText(QDate(2010, 8, 15)), "",
      mb::kOk);
  EndProcessNow(0);
}

std::optional<int32_t> TrailerOf(const CarrierReader& reader) {
  std::optional<int32_t> position = TrailerAt(reader, reader.Length() - kTrailerLength);
  for (int64_t place : kSignatureOffsetPlaces) {
    if (!position) position = TrailerBeforeSignature(reader, place);
  }
  return position;
}

// The appended-script branch; false when the carrier has no trailer.
bool StartStandAlone() {
  const std::string carrier = CarrierFile();
  const CarrierReader reader(carrier);
  const std::optional<int32_t> position = TrailerOf(reader);
  if (!position) {
    // A trailer whose position does not fit the file: a program, but a damaged one.
    if (EndsInTrailerMarker(reader)) {
      FailStart("Die Programmdatei\r\n" + carrier +
                "\r\nist besch\xE4"
                "digt!");
    }
    return false;
  }
  int32_t startPos = *position;
  LoadScriptFile(ToScriptPath(carrier), startPos);
  EndUnlessLoaded();
  CurrentScript().CmdLine = RawCommandLine();
  Extensions().InstallEmbeddedPlugins();
  return true;
}

// The command-line branch; returns the start line.
int32_t StartFromCommandLine() {
  std::string line(TrimBlanks(RawCommandLine()));
  if ((line.empty() || line.front() == '\\') && FileExists("AUTORUN.QZ4")) {
    line = "AUTORUN.QZ4 /E";
  }
  const StartOptions options = ScanStartOptions(line);
  if (options.showVersion) ShowVersion();
  if (options.menuIdBase) Entry().gMenuIdBase = 1;
  if (options.rest.empty()) FailStart("Aufruf nur mit Angabe eines Quazor-Skripts!");
  const ScriptCall call = SplitScriptCall(options.rest);
  if (IsQz3Script(call.name)) {
    FailStart(
        "Direktes Ausf\xFChren einer Qz3-Datei mit der Qz4-Laufzeitumgebung nicht m\xF6glich - "
        "bitte in Qz4 laden und als Qz4-Datei speichern!");
  }
  int32_t startPos = options.startPos;
  LoadScriptFile(WithScriptExtension(call.name), startPos);
  EndUnlessLoaded();
  CurrentScript().CmdLine = call.cmdLine;
  if (options.startLabel.empty()) return 1;
  const int32_t startLine = CurrentScript().GetLabelIndex(options.startLabel);
  // Started nowhere, the script would end at once as if it had run.
  if (startLine < 0) {
    FailStart(options.startLabel + "\r\nMarke nicht gefunden!", "Ung\xFCltiges Sprungziel!");
  }
  return startLine;
}

// A stop signal is an end the user or the system asks for; the process ends
// with the status a shell gives a process ended by that signal, unless the
// script's "Programm_Abbruch" sets another.
void EndOnSignal(int signal) {
  constexpr int kSignalExitBase = 128;
  CurrentState<ExitCodeState>().gExitCode = kSignalExitBase + signal;
  QuitProgram(quitmode::kUserAbort);
}

bool ScriptCanResume() {
  for (const std::function<bool()>& canResume : Lifecycle().resumeSources) {
    if (canResume()) return true;
  }
  return false;
}

// Before Qt's loop waits for events: when no run is under way and no dialog's
// loop runs inside it, and nothing is left that could run a label, the loop ends
// (waiting on would never end).
void EndLoopWhenNothingCanResume() {
  constexpr int kOwnLoopOnly = 1;
  if (QThread::currentThread()->loopLevel() != kOwnLoopOnly || CurrentInvocation()) return;
  if (!ScriptCanResume()) QCoreApplication::exit(0);
}

}  // namespace

void RegisterShippedPlugins() {
  const EntryState& entry = Entry();
  for (size_t index = 1; index < entry.gShippedDllPlugins.size(); ++index) {
    Extensions().PluginAddPBPI("", entry.gShippedDllPlugins[index], Preparation().gPluginCmdMax);
  }
}

EntryState& Entry() { return CurrentState<EntryState>(); }

std::optional<int32_t> ReadTrailer(const std::string& carrierPath) {
  return TrailerOf(CarrierReader(carrierPath));
}

void Main() {
  KeepStartFacts();
  Entry().gShippedDllPlugins.assign(1, std::string());
  RemoveStaleTempFolders();
  CatchStopSignals(EndOnSignal);
  InitRuntime();
  int32_t startLine = 1;
  if (!StartStandAlone()) startLine = StartFromCommandLine();
  InitPlugins();
  RegisterShippedPlugins();
  int16_t mode = runmode::kMain;
  RunScript(startLine, mode);
  // A run without lines ran no code that would have ended the keeping.
  ForgetStartFacts();
}

void LiveOnEvents() {
  if (ScriptCanResume() && Application()) {
    const QObject scope;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &scope, EndLoopWhenNothingCanResume);
    QCoreApplication::exec();
  }
  QuitProgram(quitmode::kLeftLoop);
}

}  // namespace qz
