#pragma once
// Lines that make a window, a box or a dialog, or need the display otherwise,
// each written as a script's first and only use of the display: the program
// starts without the display, so whichever line comes first must start it. Each
// script traces what its line did and shows the trace in the "Beenden" box; the
// same table runs without a display and on an X server.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {

struct FirstDisplayUse {
  const char* what;
  std::vector<std::string> lines;
  std::string trace;
};

// The folder "quelle" with two files, and a picture "bild.bmp" (4 x 3 pixels).
inline void WriteFirstDisplayUseFixtures(const ScriptHarness& harness) {
  const std::string folder = harness.Folder();
  std::filesystem::create_directory(folder + "quelle");
  std::ofstream(folder + "quelle/a.txt") << "eins";
  std::ofstream(folder + "quelle/b.txt") << "zwei";
  // A 24-bit BMP: the file and info headers, then three rows of four red pixels.
  const std::string header =
      std::string("BM\x5A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x04\0\0\0\x03\0\0\0\x01\0\x18\0", 30) +
      std::string(24, '\0');
  std::string rows;
  for (int pixel = 0; pixel < 12; ++pixel) rows += std::string("\0\0\xFF", 3);
  std::ofstream(folder + "bild.bmp", std::ios::binary) << header << rows;
}

inline std::vector<FirstDisplayUse> FirstDisplayUses() {
  const std::string target = "\xC2\xAEziel\\";  // the copy's target option "®"
  const std::string copied = "[Qz.DATEI.ANZAHL ziel\\*.txt;0;0]";
  return {
      {"a copy that shows the status window",
       {Line("12", {" quelle\\*", target, "TKopiere"}), Trace(copied)},
       "2;"},
      {"a copy that draws the status window's bar",
       {Line("12", {" quelle\\*", target, "P50"}), Trace(copied)},
       "2;"},
      {"a copy that shows each target in the status window",
       {Line("12", {" quelle\\*", target, "U"}), Trace(copied)},
       "2;"},
      {"a file search that shows each folder in the status window",
       {Line("35", {" quelle\\*.txt", "I", "S"}), Trace("[Qz.DATEI.SUCHELISTE]")},
       "quelle\\a.txt\r\nquelle\\b.txt;"},
      {"a folder scan with the status window", {Trace("[Qz.DATEI.ANZAHL quelle\\*;2;0]")}, "2;"},
      {"a folder scan of every subfolder with the status window",
       {Trace("[Qz.DATEI.ANZAHL quelle\\*;3;0]")},
       "2;"},
      {"the status command", {Line("41", {" Bitte warten", "P40"}), Trace("gezeigt")}, "gezeigt;"},
      {"a message box", {Line("3", {" Hallo"}), Trace("gefragt")}, "gefragt;"},
      {"a picture put on the clipboard and saved from it",
       {Assign("BILDSPEICHERN bild.bmp", "%CLIP%"), Assign("BILDSPEICHERN %CLIP%", "zurueck.bmp"),
        Trace("[Qz.DATEI.EXISTIERT zurueck.bmp]")},
       "-1;"},
      {"a setting of the printer", {Assign("DRUCKER.KOPIEN", "2"), Trace("weiter")}, "weiter;"},
      {"a font registered from its file",
       {Line("32", {" Serif", "\xC2\xAE/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "T"}),
        Trace("registriert")},
       "registriert;"},
      {"a hotkey", {Assign("SYSTEM.HOTKEY(A)", "65;2"), Trace("weiter")}, "weiter;"},
      {"a tray icon with a balloon",
       {Line("56", {" Mein Programm", "E", "D1", "BHallo;Welt;1;2"}), Trace("weiter")},
       "weiter;"},
      {"a watch of the clipboard",
       {Trace("wacht"), ShowTraceAndEnd(), Label("System_Clipboard"), Return()},
       "wacht;"},
  };
}

// The script of one use: errors a desktop without a tray or hotkeys reports
// are not shown (run option N), the trace ends it.
inline std::vector<std::string> FirstDisplayUseScript(const FirstDisplayUse& use) {
  std::vector<std::string> script = {"^Test", "V81", Line("25", {"N"})};
  script.insert(script.end(), use.lines.begin(), use.lines.end());
  script.push_back(ShowTraceAndEnd());
  return script;
}

}  // namespace qz::test
