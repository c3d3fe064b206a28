// The VAR category as scripts reach it: references read, assignments write. Every
// key and special key, the ids by name, by position and left out, the copies to
// and from the simple variables, the array files, and BEFEHLSPARAMETER on the
// same keys. No read or write here shows a box.
#include "sysvars/data/var_category.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <functional>
#include <string>
#include <vector>

#include "core/run/dispatch.h"
#include "core/substitution/prepared_text.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/array_variable.h"
#include "model/variables/var_context.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "services/extension_service.h"
#include "support/dialog_automation.h"
#include "support/temp_tree.h"
#include "system/files/file_io.h"
#include "sysvars/data/array_keys.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class VarCategory : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterSysVars();
    RegisterWindowSysVars();
    dialogs_.Answer("Ignorieren\nIgnorieren\n");
  }
  void TearDown() override {
    EXPECT_TRUE(dialogs_.Entries().empty()) << dialogs_.Entries().front().text;
    SetDefaultLocale(previousLocale_);
  }

  clVarContext& Vars() { return *CurrentScript().Variables; }
  void Write(const std::string& name, const std::string& value) { Vars().SetVar(name, value); }
  static std::string Read(const std::string& text) { return SubstVars(text); }
  // The entries of an array as "key=value" lines; "-" when there is no such array.
  std::string Entries(const std::string& id) {
    const auto* array = Vars().Arrays().Find(id);
    return array ? (*array)->List() : "-";
  }
  std::string ScriptPath(const std::string& name) const { return ToScriptPath(tree_.Path(name)); }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
  test::AutomatedDialogs dialogs_{tree_.Path()};
  QLocale previousLocale_;
};

std::string FileBytes(const std::string& nativePath) {
  std::string bytes;
  return ReadFileBounded(nativePath, 1 << 20, bytes) == ReadStatus::kOk ? bytes : "(unlesbar)";
}

struct VarReadCase {
  std::string reference;
  std::string value;
};

void ExpectReads(const std::vector<VarReadCase>& cases) {
  for (const VarReadCase& c : cases) EXPECT_EQ(SubstVars(c.reference), c.value) << c.reference;
}

TEST_F(VarCategory, EntriesByKeyAndByPosition) {
  EXPECT_EQ(Read("[Qz.VAR(Preise).Apfel]"), "");
  EXPECT_TRUE(Vars().Arrays().empty());  // a reading makes no array

  Write("VAR(Preise).Apfel", "3");
  Write("Var(preise).Birne", "5");
  Write("VAR(Preise).Wert(2) x", "w");
  Write("VAR(Preise).KM/H", "100");
  Write("VAR(Preise).2A", "zwei");
  EXPECT_EQ(Entries("PREISE"), "APFEL=3\r\nBIRNE=5\r\nWERT=w\r\nKM/H=100\r\n2A=zwei");
  ExpectReads({
      {"[Qz.VAR(Preise).Apfel]", "3"},
      {"[Qz.VAR(PREISE).birne]", "5"},
      {"[Qz.VAR(Preise).2]", "5"},
      {"[Qz.VAR(Preise).1+2]", "w"},
      {"[Qz.VAR(Preise).2A]", "5"},  // read as position 2
      {"[Qz.VAR(Preise).KM/H]", "100"},
      {"[Qz.VAR(Preise).9]", ""},
      {"[Qz.VAR(Preise).Kirsche]", ""},
      {"[Qz.VAR(Preise)._ANZAHL]", "5"},
      {"[Qz.VAR(Preise)._ANZAHL(egal)]", "5"},
      {"[Qz.VAR(Preise)._VARIABLE(2)]", "BIRNE"},
      {"[Qz.VAR(Preise)._VARIABLE(1+1)]", "BIRNE"},
      {"[Qz.VAR(Preise)._VARIABLE(6)]", ""},
      {"[Qz.VAR(Preise)._UNBEKANNT]", ""},
      {"[Qz.VAR(Fehlt)._ANZAHL]", ""},
  });

  // Writing by position renames the entry; a position beyond the array appends.
  Write("VAR(Preise).1", "7");
  Write("VAR(Preise).9", "neun");
  EXPECT_EQ(Entries("PREISE"), "1=7\r\nBIRNE=5\r\nWERT=w\r\nKM/H=100\r\n2A=zwei\r\n9=neun");
  ExpectReads({{"[Qz.VAR(Preise).9]", ""}, {"[Qz.VAR(Preise).6]", "neun"}});
}

TEST_F(VarCategory, IdsByNameByPositionAndLeftOut) {
  Write("VAR.x", "std");
  Write("VAR(b).y", "bee");
  Write("VAR(5).z", "fuenf");  // two arrays exist: a new one under the key "5"
  Write("VAR(2).w", "auch bee");
  EXPECT_EQ(Entries("Std_ID"), "X=std");
  EXPECT_EQ(Entries("B"), "Y=bee\r\nW=auch bee");
  EXPECT_EQ(Entries("5"), "Z=fuenf");
  ExpectReads({
      {"[Qz.VAR().X]", "std"},
      {"[Qz.VAR.x]", "std"},
      {"[Qz.VAR(1).x]", "std"},
      {"[Qz.VAR(2).y]", "bee"},
      {"[Qz.VAR(1+1).y]", ""},  // no number: the key "1+1"
      {"[Qz.VAR(3).z]", "fuenf"},
      {"[Qz.VAR(5).z]", ""},  // a number read is a position only
      {"[Qz.VAR(Std_ID).x]", "std"},
  });
}

TEST_F(VarCategory, ListsSerialFormAndProperties) {
  EXPECT_EQ(Read("[Qz.VAR(leer)._LISTE]"), "");
  Write("VAR(leer)._UNBEKANNT", "x");
  ExpectReads({{"[Qz.VAR(leer)._ANZAHL]", "0"}, {"[Qz.VAR(leer)._LISTE]", ""}});

  Write("VAR(p)._EIGENSCHAFTEN", "vorher\r\na=1\r\nx\r\nb=2=3");
  EXPECT_EQ(Entries("P"), "a=1\r\nx\r\nb=2=3");
  Write("VAR(p)._EIGENSCHAFTEN", "c=;a=neu");
  EXPECT_EQ(Entries("P"), "a=neu\r\nb=2=3\r\nc=");
  ExpectReads({
      {"[Qz.VAR(p)._LISTE]", "a=neu\r\nb=2=3\r\nc="},
      {"[Qz.VAR(p)._EIGENSCHAFTEN]", "a=neu\r\nb=2=3\r\nc="},
      {"[Qz.VAR(p)._SERIALISIERT]", "QzOV10003001a0000003neu001b00000032=3001c0000000"},
  });

  Write("VAR(kopie)._SERIALISIERT", Read("[Qz.VAR(p)._SERIALISIERT]"));
  EXPECT_EQ(Entries("KOPIE"), Entries("P"));
  Write("VAR(kopie)._SERIALISIERT", "kein Text der Form");
  Write("VAR(kopie)._SERIALISIERT", "QzOV1FFFF");
  EXPECT_EQ(Entries("KOPIE"), Entries("P"));
  // Values with line breaks, TABs and NUL keep every byte.
  Write("VAR(kopie).b", std::string("1\r\n2\t3\0"
                                    "4",
                                    7));
  Write("VAR(noch)._SERIALISIERT", Read("[Qz.VAR(kopie)._SERIALISIERT]"));
  EXPECT_EQ(Entries("NOCH"), Entries("KOPIE"));
}

TEST_F(VarCategory, Deletions) {
  const struct {
    std::string value;
    std::string after;
  } cases[] = {
      {"1", "B=2\r\nKM/H=3"},
      {"2", "A=1\r\nKM/H=3"},
      {"1+2", "A=1\r\nB=2"},
      {"b", "A=1\r\nKM/H=3"},
      {"km/h", "A=1\r\nB=2"},  // a key, not a division by zero
      {"fehlt", "A=1\r\nB=2\r\nKM/H=3"},
      {"7", "A=1\r\nB=2\r\nKM/H=3"},
      {"", "A=1\r\nB=2\r\nKM/H=3"},
  };
  for (const auto& c : cases) {
    Write("VAR(d)._SERIALISIERT", "QzOV10003001A00000011001B00000012004KM/H00000013");
    Write("VAR(d)._L\xD6SCHEN", c.value);
    EXPECT_EQ(Entries("D"), c.after) << c.value;
  }
}

TEST_F(VarCategory, CopiesToAndFromTheSimpleVariables) {
  Write("Alpha", "1");
  Write("anton", "2");
  Write("Beta", "3");
  Write("VAR(alle)._KOPIEREAUSSKRIPT", "");
  EXPECT_EQ(Entries("ALLE"), "Alpha=1\r\nanton=2\r\nBeta=3");
  Write("VAR(a)._KOPIEREAUSSKRIPT", "a*");
  EXPECT_EQ(Entries("A"), "Alpha=1\r\nanton=2");

  // Into the script: only keys whose stored spelling matches (upper case).
  Write("VAR(rein)._EIGENSCHAFTEN", "anna=x;ANTON=y;Berta=z");
  Write("VAR(rein)._KOPIEREINSKRIPT", "a*");
  EXPECT_EQ(Vars().GetVar("anton"), "y");
  EXPECT_EQ(Vars().GetVar("anna"), "");
  Write("VAR(rein)._KOPIEREINSKRIPT", "");
  EXPECT_EQ(Vars().GetVar("anna"), "x");
  EXPECT_EQ(Vars().GetVar("Berta"), "z");
  // A key that names a system variable writes it.
  Write("VAR(sys)._EIGENSCHAFTEN", "VAR(ziel).K=aus dem Array");
  Write("VAR(sys)._KOPIEREINSKRIPT", "*");
  EXPECT_EQ(Entries("ZIEL"), "K=aus dem Array");
}

TEST_F(VarCategory, ArrayFilesSaveAndLoad) {
  Write("VAR(quelle)._EIGENSCHAFTEN", "Name=Anna;Ort=K\xF6ln");
  Write("VAR(quelle).Text", "zwei\r\nZeilen");
  const std::string file = ScriptPath("liste.arr");
  Write("VAR(quelle)._SPEICHERN", file);
  const std::string serial = Read("[Qz.VAR(quelle)._SERIALISIERT]");
  EXPECT_EQ(FileBytes(tree_.Path("liste.arr")), serial + "\r\n");

  Write("VAR(ziel)._LADEN", file);
  EXPECT_EQ(Entries("ZIEL"), Entries("QUELLE"));
  // Found the way other files are: here in the current folder, in any case.
  const std::string previousFolder = CurrentFolder();
  ASSERT_TRUE(SetCurrentFolder(tree_.Path()));
  Write("VAR(relativ)._LADEN", "LISTE.ARR");
  EXPECT_EQ(Entries("RELATIV"), Entries("QUELLE"));
  ASSERT_TRUE(SetCurrentFolder(previousFolder));

  // A second save replaces the file.
  Write("VAR(quelle)._L\xD6SCHEN", "Text");
  Write("VAR(quelle)._SPEICHERN", file);
  Write("VAR(ziel)._LADEN", file);
  EXPECT_EQ(Entries("ZIEL"), "Name=Anna\r\nOrt=K\xF6ln");
}

TEST_F(VarCategory, BadFilesLeaveArraysAndFilesAsTheyWere) {
  tree_.Write("kaputt.arr", "kein Array\r\n");
  tree_.Write("alt.arr", "QzOV10001001a0000001x\r\n");
  tree_.Write("ordner/drin.txt", "bleibt");
  Write("VAR(z).k", "bleibt");
  for (const std::string& name :
       {ScriptPath("fehlt.arr"), ScriptPath("kaputt.arr"), ScriptPath("ordner"), std::string()}) {
    Write("VAR(z)._LADEN", name);
    EXPECT_EQ(Entries("Z"), "K=bleibt") << name;
  }
  // A save that cannot be written writes nothing and leaves what was there.
  for (const std::string& name :
       {ScriptPath("fehlt/x.arr"), ScriptPath("alt.arr/x"), ScriptPath("ordner"), std::string()}) {
    Write("VAR(z)._SPEICHERN", name);
  }
  EXPECT_EQ(FileBytes(tree_.Path("ordner/drin.txt")), "bleibt");
  // A key longer than the form holds: the save fails before the file is touched.
  Write("VAR(lang)." + std::string(4096, 'K'), "v");
  Write("VAR(lang)._SPEICHERN", ScriptPath("alt.arr"));
  EXPECT_EQ(FileBytes(tree_.Path("alt.arr")), "QzOV10001001a0000001x\r\n");
  EXPECT_EQ(Read("[Qz.VAR(lang)._SERIALISIERT]"), "");
}

TEST_F(VarCategory, CommandParametersUseTheSameKeys) {
  EXPECT_EQ(Read("[Qz.BEFEHLSPARAMETER.Name]"), "");
  Write("BEFEHLSPARAMETER.Name", "niemand");  // no extension command: nothing written
  clVariablen parameters;
  parameters.SetValue("NAME", "Anna");
  Extensions().ParameterObject = [&] { return &parameters; };
  Write("Befehlsparameter.Alter", "42");
  Write("BEFEHLSPARAMETER._EIGENSCHAFTEN", "Ort=Bonn");
  ExpectReads({
      {"[Qz.BEFEHLSPARAMETER.Name]", "Anna"},
      {"[Qz.BEFEHLSPARAMETER.2]", "42"},
      {"[Qz.BEFEHLSPARAMETER.Fehlt]", ""},
      {"[Qz.BEFEHLSPARAMETER._ANZAHL]", "3"},
      {"[Qz.BEFEHLSPARAMETER._VARIABLE(3)]", "Ort"},
  });
  EXPECT_EQ(parameters.List(), "NAME=Anna\r\nALTER=42\r\nOrt=Bonn");
  EXPECT_TRUE(Vars().Vars().empty());
}

// What a text reads, as a prepared text and as written, and the error left
// pending after each.
std::string ReadBothWays(const std::string& text) {
  const std::string prepared = ExpandPrepared(PrepareText(text));
  const int32_t preparedError = Run().gError.number;
  const std::string written = SubstVars(text);
  return prepared + "|" + std::to_string(preparedError) + "|" + written + "|" +
         std::to_string(Run().gError.number);
}

// Read in a loop, an array is read from the parts of the reference's name: each
// reference gives what the category's reader gives for it, byte for byte with
// the error it leaves, while the arrays change between the reads, and in query
// mode the category's reader answers.
TEST_F(VarCategory, ThePartsOfAReferenceReadWhatTheReaderReads) {
  const std::string longKey(4095, 'k');
  const std::vector<std::string> texts = {
      "[Qz.VAR(a).2]",
      "[Qz.VAR(a).[i]]",
      "[Qz.VAR(a).Apfel]",
      "[Qz.VAR(A).apfel]",
      "[Qz.VAR(a).fehlt]",
      "[Qz.VAR(a).9]",
      "[Qz.VAR(a).1+1]",
      "[Qz.VAR(a).[i]+1]",
      "[Qz.VAR(a).-0]",
      "[Qz.VAR(a).+2]",
      "[Qz.VAR(a)._ANZAHL]",
      "[Qz.VAR(a)._ANZAHL(x)]",
      "[Qz.VAR(a)._VARIABLE(2)]",
      "[Qz.VAR(a)._LISTE]",
      "[Qz.VAR(a)._UNBEKANNT]",
      "[Qz.VAR(fehlt).1]",
      "[Qz.VAR(1).2]",
      "[Qz.VAR(2)._ANZAHL]",
      "[Qz.VAR.1]",
      "[Qz.VAR().1]",
      "[Qz.VAR(a).KM/H]",
      "[Qz.VAR(a).x [i]]",
      "[s]+[Qz.VAR(a).[i]]",
      "[Qz.VAR(a).2\xA7"
      "000]",
      "[Qz.VAR(a).[i]$]",
      "[Qz.VAR(a)." + longKey + "]",
  };
  Write("i", "2");
  Write("s", "10");
  const auto readAll = [&] {
    std::vector<std::string> values;
    for (const std::string& text : texts) values.push_back(ReadBothWays(text));
    for (const std::string& text : texts) values.push_back(SubstVars(text, true));
    return values;
  };
  const std::vector<std::function<void()>> steps = {
      [] {},
      [&] {
        for (const char* key : {"1", "2", "3", "Apfel", "KM/H"}) {
          Write("VAR(a)." + std::string(key), std::string("w") + key);
        }
        Write("VAR(a)." + longKey, "lang");
        Write("VAR(b).x", "b");
        Write("VAR(Std_ID).1", "std");
      },
      [&] { Write("VAR(a)._L\xD6SCHEN", "1"); },
      [&] { Write("VAR(a)._SERIALISIERT", "QzOV10000"); },
      [&] { Write("VAR(a).neu", "n"); },
  };
  std::vector<std::vector<std::string>> withParts;
  std::vector<std::vector<std::string>> withReader;
  const PartsReader parts = Dispatch().partsReaders.at("VAR");
  for (const auto& step : steps) {
    step();
    withParts.push_back(readAll());
    Dispatch().partsReaders.erase("VAR");
    withReader.push_back(readAll());
    Dispatch().partsReaders["VAR"] = parts;
  }
  for (size_t step = 0; step < steps.size(); ++step) {
    for (size_t i = 0; i < withParts[step].size(); ++i) {
      EXPECT_EQ(withParts[step][i], withReader[step][i])
          << "step " << step << ": " << texts[i % texts.size()].substr(0, 40);
    }
  }
  EXPECT_EQ(withParts[1][0], "w2|0|w2|0");
  EXPECT_EQ(withParts[1][16], "w2|0|w2|0");
  EXPECT_EQ(withParts[1][18], "std|0|std|0");
  EXPECT_EQ(withParts[2][1], "w3|0|w3|0");
  EXPECT_EQ(withParts[2][10], "5|0|5|0");
  EXPECT_EQ(withParts[3][10], "0|0|0|0");
}

// A name that ends in the value of a reference ("[Qz.VAR(a).[k]]"), prepared
// once and read again for every key the reference gives, reads what the scan of
// the text as written reads, with the error it leaves: keys of digits, of text
// in any case, an expression, the count, missing keys, keys that make the name
// another reference (a blank, a bracket, a "\xA7", a final "$", nothing) and a
// key of 4,095 characters, while the array is filled, emptied and loaded anew.
TEST_F(VarCategory, ANameEndingInAValueReadsWhatTheScanReads) {
  const std::string longKey(4095, 'k');
  const std::vector<std::string> texts = {
      "[Qz.VAR(a).[k]]",
      "[s]+[Qz.VAR(a).[k]]",
      "[Qz.VAR(a).[k]]+[Qz.VAR(a).[k]]",
      "<[Qz.VAR(a).[k]]>[Qz.VAR(a).1]",
      "[Qz.VAR(a).K[k]]",
      "[Qz.VAR(a).[k\xA7"
      "000]]",
      "[Qz.VAR(a).[k]$]",
      "[Qz.VAR(a).[k]\xA7"
      "000]",
      "[Qz.VAR(a)._VARIABLE([k])]",
      "[Qz.VAR(fehlt).[k]]",
      "[Qz.VAR.[k]]",
      "[Qz.STAPEL(s).[k]]",
      "[VAR(a).[k]]",
      "[x [Qz.VAR(a).[k]]]",
  };
  const std::vector<std::string> keys = {
      "2",
      "3",
      "Apfel",
      "aPFEL",
      "\xE4pfel",
      "1+1",
      "_ANZAHL",
      "_LISTE",
      "fehlt",
      "9",
      "x y",
      "2$",
      "[i]",
      "2]",
      "[2",
      "2\xA7"
      "000",
      "",
      "007",
      longKey,
  };
  Write("i", "2");
  Write("s", "10");
  std::vector<std::shared_ptr<const PreparedText>> prepared;
  for (const std::string& text : texts) prepared.push_back(PrepareText(text));
  const std::vector<std::function<void()>> steps = {
      [] {},
      [&] {
        for (const char* key : {"1", "2", "3", "APFEL", "\xC4PFEL", "KM/H", "X"}) {
          Write("VAR(a)." + std::string(key), std::string("w") + key);
        }
        Write("VAR(a)." + longKey, "lang");
      },
      [&] { Write("VAR(a)._L\xD6SCHEN", "1"); },
      [&] { Write("VAR(a)._SERIALISIERT", "QzOV10000"); },
  };
  size_t compared = 0;
  for (size_t step = 0; step < steps.size(); ++step) {
    steps[step]();
    for (const std::string& key : keys) {
      Write("k", key);
      for (size_t i = 0; i < texts.size(); ++i) {
        const std::string kept = ExpandPrepared(prepared[i]);
        const int32_t keptError = qz::Run().gError.number;
        EXPECT_EQ(kept, SubstVars(texts[i]))
            << step << ": " << texts[i] << " / " << key.substr(0, 20);
        EXPECT_EQ(keptError, qz::Run().gError.number) << texts[i];
        ++compared;
      }
    }
    Write("k", "3");
    if (step == 1) {
      EXPECT_EQ(ExpandPrepared(prepared[0]), "w3");
      EXPECT_EQ(ExpandPrepared(prepared[2]), "w3+w3");
      Write("k", "\xE4pfel");
      EXPECT_EQ(ExpandPrepared(prepared[0]), "w\xC4PFEL");
      Write("k", longKey);
      EXPECT_EQ(ExpandPrepared(prepared[1]), "10+lang");
    }
    if (step == 3) {
      // Loaded anew from a serial form without entries.
      Write("k", "_ANZAHL");
      EXPECT_EQ(ExpandPrepared(prepared[1]), "10+0");
    }
  }
  EXPECT_EQ(compared, steps.size() * keys.size() * texts.size());
}

TEST_F(VarCategory, AQueryShowsNothing) {
  Write("VAR(q).a", "1");
  EXPECT_EQ(SubstVars("[Qz.VAR(q)._VARIABLE(1/0)]", true), "");
  EXPECT_EQ(SubstVars("[Qz.VAR(q).1]", true), "1");
}

}  // namespace
}  // namespace qz
