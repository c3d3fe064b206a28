// A name a line keeps for a category's writer: the row's writer of sites gets
// back the site it left for the name, a new one after its category or index
// changed, and
// never one another writer made; a row registered again without a writer of
// sites is written by its writer alone; a write that fails is skipped; a name
// that changes on every write hands the writer the parts a fresh one gets; a
// name that changes in its number alone goes to the row's keyed writer.
#include "core/writers/kept_category_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/writers/writer_table.h"
#include "platform/runtime.h"

namespace qz {
namespace {

std::vector<std::string>& KeptLog() {
  static std::vector<std::string> log;
  return log;
}

// A site that remembers which write made it.
struct CountedSite final : KeptWriteSite {
  int madeAt = 0;
};

int gKeptWrites = 0;

// Notes the property, the value and the write that made the site it was given
// (0 for a site it made now); a value "fehler" fails after the note.
void SiteWrite(const SysVarName& name, std::unique_ptr<KeptWriteSite>& site, std::string& value,
               std::string_view originalValue) {
  ++gKeptWrites;
  int madeAt = 0;
  if (site) {
    madeAt = static_cast<CountedSite*>(site.get())->madeAt;
  } else {
    auto made = std::make_unique<CountedSite>();
    made->madeAt = gKeptWrites;
    site = std::move(made);
  }
  KeptLog().push_back("site " + name.property + "=" + value + " " + std::string(originalValue) +
                      " made " + std::to_string(madeAt));
  if (value == "fehler") throw std::runtime_error("fehler");
}

// The same, as another writer: a site of the first must never reach it.
void OtherSiteWrite(const SysVarName& name, std::unique_ptr<KeptWriteSite>& site,
                    std::string& value, std::string_view originalValue) {
  KeptLog().push_back(std::string("other ") + (site ? "with a site" : "without"));
  SiteWrite(name, site, value, originalValue);
}

void PlainWrite(const SysVarName& name, std::string& value, std::string& originalValue) {
  KeptLog().push_back("plain " + name.property + "=" + value + " " + originalValue);
}

// Notes every part of the name it is handed.
void PartsWrite(const SysVarName& name, std::string& value, std::string& originalValue) {
  KeptLog().push_back(std::to_string(static_cast<int>(name.kind)) + "|" + name.fullName + "|" +
                      name.writtenName + "|" + name.arguments + "|" + name.key + "|" +
                      name.category + "|" + name.index + "|" + name.property + "|" + name.parenArg +
                      "|" + (name.window ? *name.window : "-") + "|" + value + "|" + originalValue);
}

class KeptCategoryTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeptLog().clear();
    gKeptWrites = 0;
  }
  bool Write(std::string_view name, std::string value) {
    return WriteToKeptCategory(kept_, name, value, "[v]");
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  KeptCategoryTarget kept_;
};

TEST_F(KeptCategoryTargetTest, TheSiteWriterGetsBackItsSiteUntilTheNameChanges) {
  RegisterCategoryWriter("STAPEL", PlainWrite, SiteWrite);
  EXPECT_TRUE(Write("STAPEL(s).AUFLEGEN", "1"));
  EXPECT_TRUE(Write("STAPEL(s).AUFLEGEN", "2"));
  EXPECT_TRUE(Write("STAPEL(t).AUFLEGEN", "3"));
  EXPECT_TRUE(Write("STAPEL(t).AUFLEGEN", "fehler"));
  EXPECT_TRUE(Write("STAPEL(t).AUFLEGEN", "4"));
  // A name the writer never takes goes the general way, with nothing written.
  EXPECT_FALSE(Write(" STAPEL(t).AUFLEGEN", "5"));
  EXPECT_FALSE(Write("zahl", "6"));
  EXPECT_EQ(KeptLog(), (std::vector<std::string>{
                           "site AUFLEGEN=1 [v] made 0",
                           "site AUFLEGEN=2 [v] made 1",
                           "site AUFLEGEN=3 [v] made 0",
                           "site AUFLEGEN=fehler [v] made 3",
                           "site AUFLEGEN=4 [v] made 3",
                       }));
}

TEST_F(KeptCategoryTargetTest, ARowRegisteredAgainIsWrittenByItsNewWriters) {
  RegisterCategoryWriter("STAPEL", PlainWrite, SiteWrite);
  EXPECT_TRUE(Write("STAPEL(s).AUFLEGEN", "1"));
  RegisterCategoryWriter("STAPEL", PlainWrite, OtherSiteWrite);
  EXPECT_TRUE(Write("STAPEL(s).AUFLEGEN", "2"));
  EXPECT_TRUE(Write("STAPEL(s).AUFLEGEN", "3"));
  RegisterCategoryWriter("STAPEL", PlainWrite);
  EXPECT_TRUE(Write("STAPEL(s).AUFLEGEN", "4"));
  EXPECT_EQ(KeptLog(), (std::vector<std::string>{
                           "site AUFLEGEN=1 [v] made 0",
                           "other without",
                           "site AUFLEGEN=2 [v] made 0",
                           "other with a site",
                           "site AUFLEGEN=3 [v] made 2",
                           "plain AUFLEGEN=4 [v]",
                       }));
}

// One line writing to a name that changes on every pass, against a line that
// writes each name once: the writers are handed the same parts, the same site
// and the same answer, whatever part of the name changed.
TEST_F(KeptCategoryTargetTest, ANameThatChangesIsWrittenAsAFreshOneIs) {
  RegisterCategoryWriter("VAR", PartsWrite);
  RegisterCategoryWriter("STAPEL", PlainWrite, SiteWrite);
  const char* names[] = {
      "VAR(a).1",
      "VAR(a).2",
      "VAR(a).Apfel",
      "VAR(a).x y",
      "VAR(a).3",
      "VAR(a).z$",
      "VAR(a)._ANZAHL",
      "VAR(a)._VARIABLE(2)",
      "VAR(a).4",
      "VAR(b).5",
      "var(b).6",
      "VAR(b).",
      "VAR(b).7",
      "VAR.8",
      "VAR(a.b).9",
      "VAR(a.b).10",
      "STAPEL(s).AUFLEGEN",
      "STAPEL(s).LISTE",
      "STAPEL(s).AUFLEGEN",
      "VAR(a).11",
      "VAR(a).12 ",
      "VAR(a).13",
      " VAR(a).14",
      "VAR(a).15",
      "VAR(a).\xC4pfel",
      "VAR(a).\xE4pfel",
      "zahl",
      "VAR(a).16",
      "VAR(a)..17",
      "ANZEIGE(x).18",
      "VAR(a).19",
  };
  std::vector<bool> kept;
  for (const char* name : names) kept.push_back(Write(name, std::string("w") + name));
  const std::vector<std::string> keptLog = KeptLog();
  KeptLog().clear();
  gKeptWrites = 0;
  for (size_t i = 0; i < std::size(names); ++i) {
    KeptCategoryTarget fresh;
    std::string value = std::string("w") + names[i];
    EXPECT_EQ(WriteToKeptCategory(fresh, names[i], value, "[v]"), kept[i]) << names[i];
  }
  // The site writer made a site for each write of the fresh targets; the kept
  // one was handed back while the category and index stayed, also when the key
  // after them changed (the writer tells whether its site fits the key).
  for (std::string& line : KeptLog()) line = line.substr(0, line.find(" made "));
  std::vector<std::string> keptLines = keptLog;
  for (std::string& line : keptLines) line = line.substr(0, line.find(" made "));
  EXPECT_EQ(keptLines, KeptLog());
  std::vector<std::string> made;
  for (const std::string& line : keptLog) {
    if (line.starts_with("site")) made.push_back(line.substr(line.find(" made ")));
  }
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0], " made 0");
  EXPECT_NE(made[1], " made 0");
  EXPECT_EQ(made[2], made[1]);
}

std::vector<std::string>& KeyedLog() {
  static std::vector<std::string> log;
  return log;
}

// Notes what a keyed write is handed, as SiteWrite notes a write of sites.
void KeyedWrite(const SysVarName& name, std::string_view key, std::unique_ptr<KeptWriteSite>& site,
                std::string& value) {
  KeyedLog().push_back(name.index + "|" + std::string(key) + "=" + value +
                       (site ? " with a site" : " without"));
}

// A name that changes in the number after its category's "." alone goes to the
// row's keyed writer with the kept parts and site, and with the key the whole
// name's parts would hold; any other name, a key that is not as the parts take
// it, or a row without a keyed writer is left to the general write.
TEST_F(KeptCategoryTargetTest, AKeyAloneGoesToTheKeyedWriter) {
  KeyedLog().clear();
  RegisterCategoryWriter("VAR", PlainWrite, SiteWrite, KeyedWrite);
  std::string first = "0";
  EXPECT_FALSE(WriteKeyToKeptCategory(kept_, "VAR(a).1", 7, first));
  EXPECT_TRUE(Write("VAR(a).1", "1"));
  struct KeyedCase {
    std::string name;
    size_t keyFrom;
    bool keyed;
  };
  const std::vector<KeyedCase> cases = {
      {"VAR(a).2", 7, true},   {"VAR(a).-30", 7, true}, {"VAR(a).1", 7, true},
      {"VAR(b).2", 7, false},  {"VAR(a).x2", 8, false}, {"VAR(a).x", 7, false},
      {"VAR(a).2 ", 7, false}, {"VAR(a).2$", 7, false}, {"VAR(a).(2)", 7, false},
      {"VAR(a).Ä", 7, false},  {"var(a).2", 7, false},  {"VAR(a)", 7, false},
      {"VAR(a).4", 6, false},  {"VAR(a).5", 7, true},
  };
  for (const KeyedCase& c : cases) {
    std::string value = "w" + c.name;
    const size_t before = KeyedLog().size();
    EXPECT_EQ(WriteKeyToKeptCategory(kept_, c.name, c.keyFrom, value), c.keyed) << c.name;
    EXPECT_EQ(KeyedLog().size(), before + (c.keyed ? 1 : 0)) << c.name;
  }
  EXPECT_EQ(KeyedLog(),
            (std::vector<std::string>{"A|2=wVAR(a).2 with a site", "A|-30=wVAR(a).-30 with a site",
                                      "A|1=wVAR(a).1 with a site", "A|5=wVAR(a).5 with a site"}));
  // Registered again without it, or with another writer of sites, the row keys
  // nothing.
  RegisterCategoryWriter("VAR", PlainWrite, OtherSiteWrite, KeyedWrite);
  std::string value = "6";
  EXPECT_FALSE(WriteKeyToKeptCategory(kept_, "VAR(a).6", 7, value));
  RegisterCategoryWriter("VAR", PlainWrite);
  EXPECT_FALSE(WriteKeyToKeptCategory(kept_, "VAR(a).6", 7, value));
  EXPECT_EQ(KeyedLog().size(), 4u);
}

}  // namespace
}  // namespace qz
