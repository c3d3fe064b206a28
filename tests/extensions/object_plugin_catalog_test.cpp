// The catalog of object plug-ins read from their metadata: what a library's
// metadata offers, and a folder of plug-ins whose files are good, cut or no
// plug-ins at all.
#include "extensions/plugins/object_plugin_catalog.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <filesystem>
#include <string>

#include "quazor_objects.h"
#include "support/planted_code.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

QJsonObject Plugin(const char* ownJson, const char* iid = QzObjectFactory_iid) {
  QJsonObject metaData;
  metaData["IID"] = QString::fromLatin1(iid);
  if (ownJson) metaData["MetaData"] = QJsonDocument::fromJson(ownJson).object();
  return metaData;
}

TEST(ObjectPluginCatalog, MetadataNotInTheFormOffersNothingAndSaysWhy) {
  const struct {
    const char* what;
    QJsonObject metaData;
    const char* problem;
  } cases[] = {
      {"another interface", Plugin(R"({"ProgIds": ["A.B"]})", "org.other/1"), "no object plug-in"},
      {"no own metadata", Plugin(nullptr), "names no ProgIds"},
      {"no ProgIds", Plugin(R"({"Name": "x"})"), "names no ProgIds"},
      {"ProgIds no list", Plugin(R"({"ProgIds": "A.B"})"), "names no ProgIds"},
      {"an empty list", Plugin(R"({"ProgIds": []})"), "names no ProgIds"},
      {"a number among them", Plugin(R"({"ProgIds": ["A.B", 7]})"), "no text"},
      {"an empty name", Plugin(R"({"ProgIds": [""]})"), "no text"},
      {"controls no object", Plugin(R"({"ProgIds": ["A.B"], "PlugInControls": []})"),
       "PlugInControls"},
      {"a control without number", Plugin(R"({"ProgIds": ["QzPI60.QzPICtrl"],
                  "PlugInControls": {"QzPI60.QzPICtrl": {"VarCategory": "X"}}})"),
       "CmdNumber"},
      {"a broken number", Plugin(R"({"ProgIds": ["QzPI60.QzPICtrl"],
                  "PlugInControls": {"QzPI60.QzPICtrl": {"CmdNumber": 60.5}}})"),
       "CmdNumber"},
      {"a number too large", Plugin(R"({"ProgIds": ["QzPI60.QzPICtrl"],
                  "PlugInControls": {"QzPI60.QzPICtrl": {"CmdNumber": 70000}}})"),
       "CmdNumber"},
      {"a category no text", Plugin(R"({"ProgIds": ["QzPI60.QzPICtrl"],
                  "PlugInControls": {"QzPI60.QzPICtrl": {"CmdNumber": 60, "VarCategory": 1}}})"),
       "VarCategory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    EXPECT_TRUE(OfferedClasses(c.metaData, "/p/lib.so", problem).empty());
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

TEST(ObjectPluginCatalog, TheMetadataNamesTheClassesAndDeclaresTheControls) {
  std::string problem;
  const std::vector<OfferedClass> offered =
      OfferedClasses(Plugin(R"({"ProgIds": ["Firma.Objekt.1", "QzPI60.QzPICtrl"],
                 "PlugInControls": {"QzPI60.QzPICtrl": {"CmdNumber": 60, "VarCategory": "FIX"}}})"),
                     "/p/lib.so", problem);
  ASSERT_EQ(offered.size(), 2u) << problem;
  EXPECT_EQ(offered[0].progId, "Firma.Objekt.1");
  EXPECT_EQ(offered[0].library, "/p/lib.so");
  EXPECT_FALSE(offered[0].control);
  ASSERT_TRUE(offered[1].control);
  EXPECT_EQ(offered[1].control->number, 60);
  EXPECT_EQ(offered[1].control->category, "FIX");
  EXPECT_EQ(ProgIdKey("firma.objekt.12"), "FIRMA.OBJEKT");
  EXPECT_EQ(ProgIdKey("Firma.Objekt"), "FIRMA.OBJEKT");
}

TEST(ObjectPluginCatalog, AThousandProgIdsAreAllOffered) {
  QJsonArray names;
  for (int n = 0; n < 1000; ++n) names.append(QStringLiteral("Viele.Objekt%1").arg(n));
  QJsonObject own;
  own["ProgIds"] = names;
  QJsonObject metaData = Plugin(nullptr);
  metaData["MetaData"] = own;
  std::string problem;
  const std::vector<OfferedClass> offered = OfferedClasses(metaData, "/p/viele.so", problem);
  ASSERT_EQ(offered.size(), 1000u) << problem;
  EXPECT_EQ(offered.back().progId, "Viele.Objekt999");
}

TEST(ObjectPluginCatalog, AFolderOffersItsGoodFilesAndPassesOverTheOthers) {
  namespace fs = std::filesystem;
  const test::TempTree folder;
  fs::permissions(folder.Path(), fs::perms::owner_all);
  test::PlantCodeFile(QUAZOR_CONTROL_FIXTURE, folder.Path() + "/a_steuerung.so");
  test::PlantCodeFile(QUAZOR_CONTROL_FIXTURE, folder.Path() + "/b_steuerung.so");
  folder.Write("libkaputt.so", "kein Programm");
  folder.Write("liesmich.txt", "kein Plug-in");
  ::testing::internal::CaptureStderr();
  const PluginCatalog catalog = ReadPluginCatalog(folder.Path());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("libkaputt.so is passed over"), std::string::npos) << err;
  EXPECT_EQ(err.find("liesmich.txt"), std::string::npos) << err;
  ASSERT_EQ(catalog.classes.size(), 1u);
  const OfferedClass& control = catalog.classes.at("QZPI60.QZPICTRL");
  EXPECT_TRUE(control.library.ends_with("/a_steuerung.so"));
  ASSERT_TRUE(control.control);
  EXPECT_EQ(control.control->number, 60);
  EXPECT_EQ(control.control->category, "FIXTURE60");
  EXPECT_TRUE(catalog.anyControl);
  EXPECT_TRUE(ReadPluginCatalog(folder.Path() + "/fehlt").classes.empty());
}

}  // namespace
}  // namespace qz
