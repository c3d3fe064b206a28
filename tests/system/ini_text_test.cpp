// The INI engine against the behaviour that public conformance tests of the
// Windows profile functions describe: how lines are read (blanks, quotes,
// comments, line ends, duplicates, lines without "="), what the lists give, and
// the exact text that writing and deleting leave.
#include "system/ini/ini_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qz {
namespace {

// A text with NUL bytes, whole.
template <size_t N>
std::string Raw(const char (&text)[N]) {
  return std::string(text, N - 1);
}

TEST(IniText, ReadingAValue) {
  const struct {
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> value;
  } cases[] = {
      {"[s]\r\nk=v\r\n", "s", "k", "v"},
      {"[Sektion]\r\nSchl\xFCssel=v\r\n", "SEKTION", "SCHL\xDCSSEL", "v"},
      {"[s]\r\n  k  =  v w  \r\n", "s", "k", "v w"},
      {"[s]\r\n\tk\t=\t\vv\t\v\r\n", "s", "k", "v"},
      {"[s]\r\nk=\r\n", "s", "k", ""},
      {"[s]\r\nk=\"  v  \"\r\n", "s", "k", "  v  "},
      {"[s]\r\nk='v'\r\n", "s", "k", "v"},
      {"[s]\r\nk=  \"v\"  \r\n", "s", "k", "v"},
      {"[s]\r\nk=\"\"v\"\"\r\n", "s", "k", "\"v\""},
      {"[s]\r\nk=\"v'\r\n", "s", "k", "\"v'"},
      {"[s]\r\nk=\"v\r\n", "s", "k", "\"v"},
      {"[s]\r\nk=\"\r\n", "s", "k", "\""},
      {"[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
      {"[s]\r\nk=;kein Kommentar\r\n", "s", "k", ";kein Kommentar"},
      {"[s]\r\nk=v ;auch nicht\r\n", "s", "k", "v ;auch nicht"},
      {"[s]\r\n;k=v\r\n", "s", "k", std::nullopt},
      {"[s]\r\n \t;k=v\r\n", "s", ";k", std::nullopt},
      {"[s]\r\n#k=v\r\n", "s", "#k", "v"},
      {"[s]\r\nk;x=v\r\n", "s", "k;x", "v"},
      {"k=v\r\n[s]\r\n", "s", "k", std::nullopt},
      {"[s]\r\nk\r\n", "s", "k", std::nullopt},
      {"[s]\r\nk=1\r\nk=2\r\n", "s", "k", "1"},
      {"[s]\r\na=1\r\n[t]\r\nk=t\r\n[S]\r\nk=2\r\n", "s", "k", std::nullopt},
      {"  [ s ]  \r\nk=v\r\n", "s", "k", "v"},
      {"[\ts\t]\r\nk=v\r\n", "s", "k", "v"},
      {"[s\r\nk=v\r\n", "s", "k", "v"},
      {"[s] danach\r\nk=v\r\n", "s", "k", "v"},
      {"[[s]\r\nk=v\r\n", "[s", "k", "v"},
      {"[;s]\r\nk=v\r\n", ";s", "k", "v"},
      {"[]\r\nk=v\r\n", "", "k", "v"},
      {"[s]\nk=v\na=b", "s", "a", "b"},
      {"[s]\rk=v\ra=b\r", "s", "a", "b"},
      {"[s]\r\n\r\n\r\nk=v", "s", "k", "v"},
      {"[s]\r\nk=v\r\n", "  s  ", "  k  ", "v"},
      {"[s]\r\nk=v\r\n", "s", "\tk", std::nullopt},
      {"[s]\r\nk=v\r\n", Raw("s\0x"), Raw("k\0y"), "v"},
      {"[s]\r\nk=v\r\n", "t", "k", std::nullopt},
      {"[s]\r\nk=v\r\n", "s", "x", std::nullopt},
      {"", "s", "k", std::nullopt},
      {Raw("Daten \0 vor \0 dem Abschnitt\r\n[s]\r\nk=v\0w\r\n"), "s", "k", Raw("v\0w")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " | " + c.section + " | " + c.key);
    EXPECT_EQ(IniValue(c.text, c.section, c.key), c.value);
  }
}

TEST(IniText, KeyAndSectionLists) {
  const std::string text =
      "vorher=1\r\n[section1]\r\nname1=val1\r\nname2=\r\nname3\r\n;name5=x\r\n=ohne\r\n"
      "name4=val4\r\nNAME1=doppelt\r\n[ section2 ]\r\n[Section1]\r\nname6=v\r\n[]\r\nx=y\r\n";
  EXPECT_EQ(IniKeyNames(text, "SECTION1"),
            (std::vector<std::string>{"name1", "name2", "name4", "NAME1"}));
  EXPECT_EQ(IniKeyNames(text, "section2"), std::vector<std::string>{});
  EXPECT_EQ(IniKeyNames(text, "fehlt"), std::nullopt);
  EXPECT_EQ(IniSectionNames(text), (std::vector<std::string>{"section1", "section2", "Section1"}));
  EXPECT_EQ(IniSectionNames("ohne Abschnitt\r\n"), std::vector<std::string>{});
}

struct EditCase {
  const char* name;
  std::string before;
  std::function<bool(std::string&)> edit;
  std::string after;
  bool changed;
};

std::function<bool(std::string&)> Set(std::string section, std::string key, std::string value) {
  return [=](std::string& text) { return IniSetValue(text, section, key, value); };
}
std::function<bool(std::string&)> DeleteKey(std::string section, std::string key) {
  return [=](std::string& text) { return IniDeleteKey(text, section, key); };
}
std::function<bool(std::string&)> DeleteSection(std::string section) {
  return [=](std::string& text) { return IniDeleteSection(text, section); };
}

TEST(IniText, WritingAndDeletingLeaveTheExpectedText) {
  const EditCase cases[] = {
      {"a new file", "", Set("App", "key", "string"), "[App]\r\nkey=string\r\n", true},
      {"an empty value", "", Set("App", "key", ""), "[App]\r\nkey=\r\n", true},
      {"a new section at the end, without a blank line",
       "[App1]\r\nkey1=string1\r\n[App2]\r\nkey4=string4\r\n", Set("App3", "key5", "string5"),
       "[App1]\r\nkey1=string1\r\n[App2]\r\nkey4=string4\r\n[App3]\r\nkey5=string5\r\n", true},
      {"new keys behind the section's keys, in the order written", "[s]\r\nb=value\r\na=value\r\n",
       Set("s", "z", ""), "[s]\r\nb=value\r\na=value\r\nz=\r\n", true},
      {"an existing key keeps its line and its spelling", "[s]\r\nb=1\r\n  A = 2 \r\nc=3\r\n",
       Set("S", "a", "neu"), "[s]\r\nb=1\r\nA=neu\r\nc=3\r\n", true},
      {"the same value again changes nothing", "[s]\r\nk=v\r\n", Set("s", "K", "v"),
       "[s]\r\nk=v\r\n", false},
      {"a new key before the blank lines and comments that end its section",
       "[a]\r\nx=1\r\n\r\n; zu b\r\n[b]\r\ny=2\r\n", Set("a", "neu", "3"),
       "[a]\r\nx=1\r\nneu=3\r\n\r\n; zu b\r\n[b]\r\ny=2\r\n", true},
      {"a section of only a header gets the key right behind it", "[a]\r\n\r\n[b]\r\n",
       Set("a", "k", "v"), "[a]\r\nk=v\r\n\r\n[b]\r\n", true},
      {"a last line without its line end", "[s]\r\nk=v", Set("s", "x", "1"),
       "[s]\r\nk=v\r\nx=1\r\n", true},
      {"a new section behind a last line without its line end", "[s]\r\nk=v", Set("t", "x", "1"),
       "[s]\r\nk=v\r\n[t]\r\nx=1\r\n", true},
      {"LF-only lines stay LF-only", "[s]\nk=v\n", Set("t", "x", "1"), "[s]\nk=v\n[t]\nx=1\n",
       true},
      {"CR-only lines stay CR-only", "[s]\rk=v\r", Set("s", "x", "1"), "[s]\rk=v\rx=1\r", true},
      {"names lose surrounding spaces, values are written as given", "",
       Set("  App  ", "  key  ", "  v  "), "[App]\r\nkey=  v  \r\n", true},
      {"only the first line of a value is written", "", Set("s", "k", "eins\r\n[t]\r\nx=y"),
       "[s]\r\nk=eins\r\n", true},
      {"a duplicate section: the first one is written", "[s]\r\na=1\r\n[s]\r\nb=2\r\n",
       Set("s", "b", "3"), "[s]\r\na=1\r\nb=3\r\n[s]\r\nb=2\r\n", true},
      {"comments and other lines stay", "; Kopf\r\n[s]\r\n; erklärt k\r\nk=1\r\nfrei\r\n",
       Set("s", "k", "2"), "; Kopf\r\n[s]\r\n; erklärt k\r\nk=2\r\nfrei\r\n", true},
      {"deleting a key",
       "[App1]\r\nkey1=string1\r\nkey2=string2\r\nkey3=string3\r\n[App2]\r\nkey4=string4\r\n",
       DeleteKey("App1", "KEY2"),
       "[App1]\r\nkey1=string1\r\nkey3=string3\r\n[App2]\r\nkey4=string4\r\n", true},
      {"deleting a missing key", "[App1]\r\nkey1=string1\r\n", DeleteKey("App1", "key2"),
       "[App1]\r\nkey1=string1\r\n", false},
      {"deleting the last key leaves the section", "[App3]\r\nkey5=string5\r\n",
       DeleteKey("App3", "key5"), "[App3]\r\n", true},
      {"deleting a key removes each of its lines in the first section",
       "[s]\r\nk=1\r\nx=2\r\nk=3\r\n[s]\r\nk=4\r\n", DeleteKey("s", "k"),
       "[s]\r\nx=2\r\n[s]\r\nk=4\r\n", true},
      {"deleting a key without a line end", "[s]\r\nx=1\r\nk=2", DeleteKey("s", "k"),
       "[s]\r\nx=1\r\n", true},
      {"deleting a section with its keys",
       "[App1]\r\nkey1=string1\r\n[App2]\r\nkey4=string4\r\n[App3]\r\nkey5=string5\r\n",
       DeleteSection("app1"), "[App2]\r\nkey4=string4\r\n[App3]\r\nkey5=string5\r\n", true},
      {"deleting a section keeps its comments and removes every copy",
       "[a]\r\nx=1\r\n; zu b\r\n[b]\r\ny=2\r\nfrei\r\n\r\n[c]\r\nz=3\r\n[B]\r\nw=4\r\n",
       DeleteSection("b"), "[a]\r\nx=1\r\n; zu b\r\n[c]\r\nz=3\r\n", true},
      {"deleting a missing section", "[a]\r\nx=1\r\n", DeleteSection("b"), "[a]\r\nx=1\r\n", false},
      {"bytes before the first section stay", Raw("Daten \0 vor dem Abschnitt\r\n[section1]\r\n"),
       Set("section1", "key1", "string1"),
       Raw("Daten \0 vor dem Abschnitt\r\n[section1]\r\nkey1=string1\r\n"), true},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.before;
    EXPECT_EQ(c.edit(text), c.changed);
    EXPECT_EQ(text, c.after);
  }
}

TEST(IniText, WhatIsWrittenReadsBackAsTheProfileFunctionsReadIt) {
  const struct {
    const char* written;
    const char* read;
  } cases[] = {
      {"schlicht", "schlicht"},
      {"  mit Blanks  ", "mit Blanks"},
      {"'einfach'", "einfach"},
      {"\"doppelt\"", "doppelt"},
      {";", ";"},
      {"a=b", "a=b"},
  };
  std::string text;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    IniSetValue(text, "s", "k", c.written);
    EXPECT_EQ(IniValue(text, "s", "k"), c.read);
  }
}

}  // namespace
}  // namespace qz
