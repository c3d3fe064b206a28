// The INI command on files in a temporary Windows folder and a temporary tree:
// the default file and section, file names, defaults of reads, the lists, the
// order of reading, deleting and writing, the read buffer, writes that cannot
// happen, and two programs writing one file.
#include "system/ini/ini_cmd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/run/run_preparation.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "support/run_at_once.h"
#include "support/run_fixture.h"
#include "support/temp_home.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

constexpr char kSection = '\xAE';
constexpr char kKey = '\xAF';
constexpr char kValue = '\xB0';

std::string Option(char name, const std::string& value = {}) {
  return std::string(1, name) + value;
}

class IniCommand : public RunFixture {
 protected:
  IniCommand() { Preparation().gIniFile = "Quazor4.INI"; }

  void Ini(const std::vector<std::string>& options) {
    clScriptLine line;
    line.Command = kIniFileCommand;
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    IniFileCmd(line);
  }
  // Runs a read into the variable r and gives what it holds.
  std::string Read(std::vector<std::string> options) {
    CurrentScript().Variables->SetVar("r", "unber\xFChrt");
    options.push_back("=r");
    Ini(options);
    return CurrentScript().Variables->GetVar("r");
  }
  std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempHome home_;
};

TEST_F(IniCommand, WithoutFileAndSectionTheProgramsOwnSettingsAreUsed) {
  Ini({Option(kKey, "Sprache"), Option(kValue, "Deutsch"), "S"});
  EXPECT_EQ(FileText(home_.Path("Quazor4.INI")), "[Einstellungen]\r\nSprache=Deutsch\r\n");
  EXPECT_EQ(Read({Option(kKey, "sprache")}), "Deutsch");
  EXPECT_EQ(Read({Option(kSection, "EINSTELLUNGEN"), Option(kKey, "Sprache")}), "Deutsch");
}

TEST_F(IniCommand, FileNames) {
  const std::string folder = tree_.Path();
  tree_.MakeDir("daten.d");
  tree_.MakeDir("daten");
  const struct {
    std::string given;
    std::string written;
  } cases[] = {
      {"werte", home_.Path("werte.INI")},
      {"werte.ini", home_.Path("werte.INI")},
      {"WERTE.INI", home_.Path("werte.INI")},
      {"Neu.Ini", home_.Path("Neu.Ini")},
      {folder + "/daten.d/werte", folder + "/daten.d/werte"},
      {folder + "/daten/werte", folder + "/daten/werte.INI"},
      {folder + "\\daten\\Werte.txt", folder + "/daten/Werte.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    Ini({" " + c.given, Option(kSection, "s"), Option(kKey, "k"), Option(kValue, c.given), "S"});
    EXPECT_EQ(Read({" " + c.given, Option(kSection, "s"), Option(kKey, "k")}), c.given);
    EXPECT_TRUE(fs::exists(c.written));
  }
  // The names that differ only in case name one file.
  EXPECT_EQ(Read({" werte.ini", Option(kSection, "s"), Option(kKey, "k")}), "WERTE.INI");
  EXPECT_FALSE(fs::exists(home_.Path("werte.ini")));
}

TEST_F(IniCommand, AMissingKeySectionOrFileGivesTheDefault) {
  home_.Tree().Write("Quazor4.INI", "[Einstellungen]\r\na=1\r\n[Leer]\r\n");
  const struct {
    std::vector<std::string> options;
    std::string read;
  } cases[] = {
      {{Option(kKey, "fehlt"), Option(kValue, "7")}, "7"},
      {{Option(kKey, "fehlt"), Option(kValue, "7  ")}, "7"},
      {{Option(kKey, "fehlt"), Option(kValue, "  7")}, "  7"},
      {{Option(kKey, "fehlt")}, ""},
      {{Option(kSection, "Fehlt"), Option(kKey, "a"), Option(kValue, "x")}, "x"},
      {{" fehlt.ini", Option(kSection, "s"), Option(kKey, "a"), Option(kValue, "y")}, "y"},
      {{Option(kKey, "a"), Option(kValue, "7")}, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.front());
    EXPECT_EQ(Read(c.options), c.read);
  }
}

TEST_F(IniCommand, ListsOfKeysAndSections) {
  home_.Tree().Write("liste.ini", "[X]\r\na=1\r\nb=2\r\n[Y]\r\n; nur ein Kommentar\r\n");
  EXPECT_EQ(Read({" liste.ini", Option(kSection, "x")}), "a,b");
  EXPECT_EQ(Read({" liste.ini", Option(kSection, "Y"), Option(kValue, "keine")}), "keine");
  EXPECT_EQ(Read({" liste.ini", Option(kSection, "Z"), Option(kValue, "fehlt")}), "fehlt");
  EXPECT_EQ(Read({" liste.ini"}), "X,Y");
  EXPECT_EQ(Read({" leer.ini", Option(kValue, "nie")}), "");
}

TEST_F(IniCommand, AReadComesFirstThenADeleteOrAWrite) {
  Ini({Option(kKey, "k"), Option(kValue, "alt"), "S"});
  EXPECT_EQ(Read({Option(kKey, "k"), Option(kValue, "neu"), "S"}), "alt");
  EXPECT_EQ(Read({Option(kKey, "k")}), "neu");

  Ini({Option(kSection, "Andere"), Option(kKey, "k"), Option(kValue, "bleibt"), "S"});
  Ini({Option(kSection, "Einstellungen"), Option(kKey, "k"), Option(kValue, "x"), "A", "E", "S"});
  EXPECT_EQ(FileText(home_.Path("Quazor4.INI")), "[Andere]\r\nk=bleibt\r\n");

  Ini({Option(kSection, "Andere"), Option(kKey, "j"), Option(kValue, "1"), "S"});
  Ini({Option(kSection, "Andere"), Option(kKey, "K"), Option(kValue, "x"), "E", "S"});
  EXPECT_EQ(FileText(home_.Path("Quazor4.INI")), "[Andere]\r\nj=1\r\n");
}

TEST_F(IniCommand, FlushDoesNothingElse) {
  Ini({"F", Option(kKey, "k"), Option(kValue, "v"), "S"});
  EXPECT_EQ(Read({"F", Option(kKey, "k")}), "unber\xFChrt");
  EXPECT_FALSE(fs::exists(home_.Path("Quazor4.INI")));
}

TEST_F(IniCommand, OptionsAreExpanded) {
  CurrentScript().Variables->SetVar("datei", "erweitert");
  CurrentScript().Variables->SetVar("ziel", "x");
  Ini({" [datei]", Option(kSection, "[datei]"), Option(kKey, "k[ziel]"), Option(kValue, "[ziel]"),
       "S"});
  EXPECT_EQ(FileText(home_.Path("erweitert.INI")), "[erweitert]\r\nkx=x\r\n");
  Ini({" [datei]", Option(kSection, "[datei]"), Option(kKey, "kx"), "=[ziel]"});
  EXPECT_EQ(CurrentScript().Variables->GetVar("x"), "x");
}

TEST_F(IniCommand, AWriteIntoAMissingFolderDoesNothingSilently) {
  const std::string missing = tree_.Path("gibt/es/nicht/werte.ini");
  Ini({" " + missing, Option(kSection, "s"), Option(kKey, "k"), Option(kValue, "v"), "S"});
  EXPECT_FALSE(fs::exists(tree_.Path("gibt")));
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_EQ(Read({" " + missing, Option(kSection, "s"), Option(kKey, "k")}), "");
}

TEST_F(IniCommand, ReadsAreCutToTheCommandsBuffer) {
  std::string keys;
  std::vector<std::string> names;
  for (int number = 0; number < 4000; ++number) {
    names.push_back("schluessel" + std::to_string(number));
    keys += names.back() + "=1\r\n";
  }
  home_.Tree().Write("gross.ini", "[s]\r\nlang=" + std::string(40000, 'w') + "\r\n" + keys);
  EXPECT_EQ(Read({" gross.ini", Option(kSection, "s"), Option(kKey, "lang")}),
            std::string(29999, 'w'));
  std::string all = "lang";
  for (const std::string& name : names) all += "," + name;
  EXPECT_EQ(Read({" gross.ini", Option(kSection, "s")}), all.substr(0, 29998));
}

TEST_F(IniCommand, TwoWritersAtOnceKeepBothTheirWrites) {
  constexpr int kPerWriter = 150;
  const auto writer = [this](const std::string& prefix) {
    return [this, prefix] {
      for (int number = 0; number < kPerWriter; ++number) {
        const std::string key = prefix + std::to_string(number);
        Ini({" geteilt.ini", Option(kSection, prefix), Option(kKey, key), Option(kValue, key),
             "S"});
      }
      return true;
    };
  };
  ASSERT_TRUE(RunAtOnce({writer("a"), writer("b")}));
  for (const char* prefix : {"a", "b"}) {
    for (int number = 0; number < kPerWriter; ++number) {
      const std::string key = prefix + std::to_string(number);
      EXPECT_EQ(Read({" geteilt.ini", Option(kSection, prefix), Option(kKey, key)}), key);
    }
  }
}

}  // namespace
}  // namespace qz::test
