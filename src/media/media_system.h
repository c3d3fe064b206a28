#pragma once
// The multimedia state of the process and the calls every media command shares:
// MciCommand sends a command string with the error report, MciAliasReady asks
// whether an alias is open, MciStatus asks quietly, StopAllMedia ends every
// sound at program end. The backend is made on first use (QUAZOR_MEDIA picks
// it); tests may put their own in before.
//
// Internal callers never paste a file name into a command string: MciOpenFile
// quotes it (and refuses one that cannot be quoted), and every alias passes
// IsValidAlias before it becomes a word.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "media/mci/mci_interpreter.h"
#include "media/midi/midi_out.h"
#include "media/sound/mixer.h"
#include "platform/runtime.h"

namespace qz {

struct MediaSystem {
  std::unique_ptr<MediaBackend> backend;
  std::unique_ptr<MciInterpreter> interpreter;
  std::unique_ptr<clMIDI> midi;
  std::unique_ptr<Mixer> mixer;
  // Where notifications go; empty: to the service window's hub.
  MciNotifySink notifySink;
  // The last number option H handed out; never reset while the process lives.
  int32_t aliasCounter = 0;
  // The catalog sound last handed to the simple sound call.
  std::string soundBuffer;

  MediaBackend& Backend();
  MciInterpreter& Interpreter();
  clMIDI& Midi();
  Mixer& MasterMixer();
};

MediaSystem& MediaSys();

// Sends a command string; notify: the notifications go to the service window.
// An error is reported unless quiet ("Ungültiges Multimedia-Kommando (<text>)",
// titled "Multimedia-Fehler"; no box in query mode) and leaves its text in
// gMciError. 0 on success.
int32_t MciCommand(std::string_view command, std::string& answer, bool quiet = false,
                   bool notify = false);
// Sends without notifications and without any report (the classic direct call).
int32_t MciSendQuiet(std::string_view command, std::string& answer);
// True when the alias is open ("status <alias> ready" answers "true"); false for
// an alias that is no valid name.
bool MciAliasReady(std::string_view alias);
// "status <alias> <item>" quietly; "" on any error.
std::string MciStatus(std::string_view item, std::string_view alias);
// "open "<file>" alias <alias>" through MciCommand; a name with a quote or NUL
// or an invalid alias is reported as a bad name without being sent.
int32_t MciOpenFile(std::string_view file, std::string_view alias);
// Reports a failure of MciCommand for a code.
void ReportMciError(int32_t code, bool quiet);

// Program end: stops the simple sound, closes the MIDI output and every alias.
void StopAllMedia();

}  // namespace qz
