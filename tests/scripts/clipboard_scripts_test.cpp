// The clipboard keyword in real runs: a text under a private format, named after
// a blank or in parentheses, with or without "Qz.", joins the clipboard's other
// data, and the reader takes the same forms; only a write without a format
// empties the clipboard. Names too long to register and the reserved name put
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// Every form the reader takes for the format MeinF.
const char* const kReadForms =
    "[CLIPBOARD MeinF]/[CLIPBOARD(MeinF)]/[Qz.CLIPBOARD meinf]/[Qz.CLIPBOARD(MEINF)]/"
    "[Qz.CLIPBOARD.TEXT(MeinF)]/[CLIPBOARDNICHTLEER(MeinF)]/[CLIPBOARDNICHTLEER MeinF]";

class ClipboardScripts : public ::testing::Test {
 protected:
  // Puts "davor" as plain text, runs the lines, then traces the plain text and
  // every read form of MeinF.
  std::string TraceAfter(std::vector<std::string> lines) {
    lines.insert(lines.begin(), Assign("CLIPBOARD", "davor"));
    lines.push_back(Trace("[CLIPBOARD]|" + std::string(kReadForms)));
    lines.push_back(ShowTraceAndEnd());
    run_ = harness_.RunLines(lines);
    return ShownTrace(run_);
  }

  ScriptHarness harness_;
  ScriptRun run_;
};

TEST_F(ClipboardScripts, EveryWrittenFormPutsTheTextBesideThePlainText) {
  for (const char* name : {"CLIPBOARD MeinF", "Qz.CLIPBOARD MeinF", "CLIPBOARD(MeinF)",
                           "Qz.CLIPBOARD(MeinF)", "CLIPBOARD.TEXT(MeinF)"}) {
    EXPECT_EQ(TraceAfter({Assign(name, "abc")}), "davor|abc/abc/abc/abc/abc/1/1;")
        << name << run_.err;
  }
}

TEST_F(ClipboardScripts, OnlyAWriteWithoutAFormatEmptiesTheClipboard) {
  EXPECT_EQ(TraceAfter({Assign("CLIPBOARD MeinF", "abc"), Assign("CLIPBOARD", "neu")}),
            "neu|/////0/0;")
      << run_.err;
}

TEST_F(ClipboardScripts, FormatNamesWithBlanksTooLongOrReserved) {
  const std::string tooLong(300, 'F');
  const std::string longest(255, 'F');
  EXPECT_EQ(TraceAfter({
                Assign("CLIPBOARD Mein Format", "mit Blank"),
                Trace("[CLIPBOARD Mein Format]/[CLIPBOARDNICHTLEER Mein Format]"),
                Assign("CLIPBOARD " + tooLong, "zu lang"),
                Trace("[CLIPBOARD " + tooLong + "]/[CLIPBOARDNICHTLEER " + tooLong + "]"),
                Assign("CLIPBOARD " + longest, "passt"),
                Trace("[CLIPBOARD " + longest + "]"),
                Assign("CLIPBOARD Va4Vize", "reserviert"),
                Assign("CLIPBOARD(va4vize)", "reserviert"),
                Trace("[CLIPBOARD Va4Vize]/[CLIPBOARDNICHTLEER(Va4Vize)]"),
            }),
            "mit Blank/1;/0;passt;/0;davor|/////0/0;")
      << run_.err;
  EXPECT_EQ(run_.dialogs.size(), 1u) << run_.err;
}

}  // namespace
}  // namespace qz::test
