// How the writer takes an assigned name apart: arguments, "$", the default
// object, category and index, the window prefixes and "Qz.", also for names that
// are malformed or very long.
#include "core/writers/sysvar_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qz {
namespace {

struct NameCase {
  std::string name;
  std::string defaultObject;
  NameKind kind;
  std::string key;
  std::string category;
  std::string index;
  std::string property;
  std::string arguments;
  std::optional<std::string> window = std::nullopt;
};

constexpr NameKind kUndotted = NameKind::kUndotted;
constexpr NameKind kQz = NameKind::kQz;
constexpr NameKind kDotted = NameKind::kDotted;

TEST(SysVarNameTest, PartsOfTheName) {
  const std::vector<NameCase> cases = {
      {"ANTWORT", "", kUndotted, "ANTWORT", "", "", "", ""},
      {"MITTE 2;0;WORT", "", kUndotted, "MITTE", "", "", "", "2;0;WORT"},
      {"X$", "", kUndotted, "X", "", "", "", ""},
      {"X$$", "", kUndotted, "X$", "", "", "", ""},
      {"X$   A B  ", "", kUndotted, "X", "", "", "", "A B"},
      {"", "", kUndotted, "", "", "", "", ""},
      {"$", "", kUndotted, "", "", "", "", ""},
      {" DATEI.X", "", kUndotted, "", "", "", "", "DATEI.X"},
      {"DATEI.L\xC4NGE", "", kDotted, "DATEI.L\xC4NGE", "DATEI", "", "L\xC4NGE", ""},
      {"DATEI(1).A.B$ C", "", kDotted, "DATEI(1).A.B", "DATEI", "1", "A.B", "C"},
      {"DATEI((1)).X", "", kDotted, "DATEI((1)).X", "DATEI", "(1)", "X", ""},
      {"DATEI().X", "", kDotted, "DATEI().X", "DATEI", "", "X", ""},
      // Unbalanced parentheses and an index holding a ".": no category is cut.
      {"DATEI(.X", "", kDotted, "DATEI(.X", "DATEI(", "", "X", ""},
      {"DATEI).X", "", kDotted, "DATEI).X", "DATEI)", "", "X", ""},
      {"DATEI(1.5).X", "", kDotted, "DATEI(1.5).X", "DATEI(1", "", "5).X", ""},
      {"DATEI.", "", kDotted, "DATEI.", "DATEI", "", "", ""},
      // The default object goes in front of a leading "." only.
      {".X", "", kDotted, ".X", "", "", "X", ""},
      {".X", "OBJ", kDotted, "OBJ.X", "OBJ", "", "X", ""},
      {".X(2)$ A", "DATEI", kDotted, "DATEI.X(2)", "DATEI", "", "X(2)", "A"},
      {"Y.X", "OBJ", kDotted, "Y.X", "Y", "", "X", ""},
      {"ANTWORT", "OBJ", kUndotted, "ANTWORT", "", "", "", ""},
      {".", "", kDotted, ".", "", "", "", ""},
      // Behind "Qz." only the key after it counts.
      {"QZ.ANTWORT", "", kQz, "ANTWORT", "QZ", "", "ANTWORT", ""},
      {"QZ.DATEI.X", "", kQz, "DATEI.X", "QZ", "", "DATEI.X", ""},
      {"QZ..ELEMENT.TEXT OK", "", kQz, ".ELEMENT.TEXT", "QZ", "", ".ELEMENT.TEXT", "OK"},
      {"QZ(1).X", "", kQz, "1).X", "QZ", "1", "X", ""},
      {"QZX.ANTWORT", "", kDotted, "QZX.ANTWORT", "QZX", "", "ANTWORT", ""},
      {".ANTWORT", "QZ", kQz, "ANTWORT", "QZ", "", "ANTWORT", ""},
      // The window prefixes leave the key from their "." on, with no category.
      {"ANZEIGE.TITEL", "", kDotted, ".TITEL", "", "", "TITEL", ""},
      {"ANZEIGE.ELEMENT(OK).TEXT X", "", kDotted, ".ELEMENT(OK).TEXT", "", "", "ELEMENT(OK).TEXT",
       "X"},
      {"ANZEIGE(HAUPT).TITEL", "", kDotted, ".TITEL", "", "", "TITEL", "", "HAUPT"},
      {"ANZEIGE(HAUPT).A.B", "", kDotted, ".A.B", "", "", "A.B", "", "HAUPT"},
      // The first blank ends the name before anything else is looked at.
      {"ANZEIGE( HAUPT ).A.B", "", kUndotted, "ANZEIGE(", "", "", "", "HAUPT ).A.B"},
      {"ANZEIGE(A.B).TITEL", "", kDotted, ".TITEL", "", "", "TITEL", "", "A.B"},
      {"ANZEIGE().TITEL", "", kDotted, ".TITEL", "", "", "TITEL", "", ""},
      {".TITEL", "ANZEIGE", kDotted, ".TITEL", "", "", "TITEL", ""},
      {"ANZEIGE(HAUPT.TITEL", "", kDotted, "ANZEIGE(HAUPT.TITEL", "ANZEIGE(HAUPT", "", "TITEL", ""},
      {"ANZEIGE(HAUPT)", "", kUndotted, "ANZEIGE(HAUPT)", "", "", "", ""},
      {"ANZEIGEN.TITEL", "", kDotted, "ANZEIGEN.TITEL", "ANZEIGEN", "", "TITEL", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name + " / " + c.defaultObject);
    const SysVarName parts = ParseSysVarName(c.name, c.defaultObject);
    EXPECT_EQ(parts.kind, c.kind);
    EXPECT_EQ(parts.fullName, c.name);
    EXPECT_EQ(parts.key, c.key);
    EXPECT_EQ(parts.arguments, c.arguments);
    EXPECT_EQ(parts.window, c.window);
    if (c.kind == kUndotted) continue;
    EXPECT_EQ(parts.category, c.category);
    EXPECT_EQ(parts.index, c.index);
    EXPECT_EQ(parts.property, c.property);
  }
}

TEST(SysVarNameTest, NamesOf64KiBAreTakenApartWhole) {
  const std::string tail(64 * 1024, 'A');
  const SysVarName dotted = ParseSysVarName("DATEI(" + tail + ")." + tail + " " + tail, "");
  EXPECT_EQ(dotted.category, "DATEI");
  EXPECT_EQ(dotted.index, tail);
  EXPECT_EQ(dotted.property, tail);
  EXPECT_EQ(dotted.arguments, tail);
  const SysVarName window = ParseSysVarName("ANZEIGE(" + tail + ").TITEL", "");
  EXPECT_EQ(window.window, tail);
  EXPECT_EQ(window.key, ".TITEL");
  EXPECT_EQ(ParseSysVarName(tail + "$", "").key, tail);
}

TEST(SysVarNameTest, TakeOuterParensKeepsNestedParenthesesAndSkipsAReversedPair) {
  struct Case {
    std::string text;
    std::string taken;
    std::string rest;
  };
  const std::vector<Case> cases = {
      {"ANTWORT", "", "ANTWORT"},
      {"ANTWORT(3)", "3", "ANTWORT"},
      {"A(B(C)D)E", "B(C)D", "AE"},
      {"A(B)C(D)", "B)C(D", "A"},
      {"A)B(", "", "A)B("},
      {"A(B", "", "A(B"},
      {"()", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_EQ(TakeOuterParens(text), c.taken);
    EXPECT_EQ(text, c.rest);
  }
}

}  // namespace
}  // namespace qz
