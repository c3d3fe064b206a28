// The PLUGIN category over fake plug-ins: the keys for all plug-ins and for one,
// versions as text, the hand-over to the extension reader, and the
// re-initialisation that must not run in query mode or inside a plug-in call.
#include "extensions/plugins/plugin_category.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/expressions/date_text.h"
#include "core/run/dispatch.h"
#include "core/run/run_preparation.h"
#include "core/substitution/substitution.h"
#include "extensions/plugins/plugin_manager.h"
#include "extensions/plugins/register_plugins.h"
#include "platform/runtime.h"
#include "support/fake_plugins.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

using test::FakePlugin;

TEST(PluginVersionText, ScalesInSinglePrecisionAndWritesThreeOrFourParts) {
  const std::vector<std::pair<float, std::string>> cases = {
      {1.0203f, "1.2.3"},
      {1.0f, "1.0.0"},
      {0.0f, "-"},
      {1.02030405f, "1.2.3.4"},
      {2.0f, "2.0.0"},
      {12.9901f, "12.99.1"},
      {0.000001f, "0.0.0.1"},
      {std::numeric_limits<float>::quiet_NaN(), ""},
      {1e10f, ""},
  };
  for (const auto& [version, text] : cases) EXPECT_EQ(VersionFromSingle(version), text) << version;
}

class PluginCategoryTest : public ::testing::Test {
 protected:
  PluginCategoryTest() {
    RegisterPlugins({});
    Plugins().gPluginManager = manager_;
    Preparation().gPluginCmdMax = 90;
  }

  std::shared_ptr<FakePlugin> Add(int16_t number, const std::string& keyword, float version) {
    auto plugin = std::make_shared<FakePlugin>(number, keyword);
    plugin->version = version;
    int16_t last = 56;
    manager_->RegisterPlugin(plugin, last);
    return plugin;
  }
  static void ExpectReads(const std::vector<std::pair<std::string, std::string>>& cases) {
    for (const auto& [reference, value] : cases)
      EXPECT_EQ(SubstVars(reference), value) << reference;
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  std::shared_ptr<clPluginManager> manager_ = std::make_shared<clPluginManager>();
};

TEST_F(PluginCategoryTest, KeysOfAllAndOfOnePlugin) {
  const auto first = Add(59, "MS-Agent", 2.0f);
  first->helpFile = "hilfe.chm";
  Add(70, "Zweiter", 1.0203f);
  ExpectReads({
      {"[Qz.PLUGIN.ANZAHL]", "2"},
      {"[Qz.PLUGIN.LISTE]", "MS-Agent\r\nZweiter"},
      {"[Qz.PLUGIN(59).NAME]", "MS-Agent"},
      {"[Qz.PLUGIN(1).NUMMER]", "59"},
      {"[Qz.PLUGIN(ms-agent).NUMMER]", "59"},
      {"[Qz.PLUGIN(2).BESCHREIBUNG]", "Beschreibung Zweiter"},
      {"[Qz.PLUGIN(1).VERSION]", "2.0.0"},
      {"[Qz.PLUGIN(1).VERSIONL]", "20000"},
      {"[Qz.PLUGIN(zweiter).VERSION]", "1.2.3"},
      {"[Qz.PLUGIN(1).HILFEDATEI]", "hilfe.chm"},
      {"[Qz.PLUGIN(1).DESIGNBAR]", "0"},
      {"[Qz.PLUGIN(1).DA]", "1"},
      {"[Qz.PLUGIN(70).INSTALLIERT]", "1"},
      {"[Qz.PLUGIN(1).DATEI]", ""},
      {"[Qz.PLUGIN(1).DATUM]", ""},
      {"[Qz.PLUGIN(1).UNBEKANNT]", ""},
  });
}

TEST_F(PluginCategoryTest, MissingPluginsGoToTheExtensionReader) {
  Add(59, "MS-Agent", 2.0f);
  ExpectReads({{"[Qz.PLUGIN(XYZ).DA]", ""}, {"[Qz.PLUGIN(3).NAME]", ""}});
  Dispatch().categories["QZTENSION"] = [](CategoryQuery& query) {
    return "ext " + query.index + " " + query.property;
  };
  ExpectReads({
      {"[Qz.PLUGIN(XYZ).DA]", "ext XYZ DA"},
      {"[Qz.PLUGIN(3).NAME]", "ext 3 NAME"},
      {"[Qz.PLUGIN(0).NAME]", "ext 0 NAME"},
      {"[Qz.PLUGIN(999).VERSION]", "ext 999 VERSION"},
      {"[Qz.PLUGIN.NAME]", "ext  NAME"},
      {"[Qz.PLUGIN(1).NAME]", "MS-Agent"},
  });
}

TEST_F(PluginCategoryTest, DateIsTheShortDateOfTheRecordedFile) {
  test::TempTree tree;
  const std::string file = tree.Write("QzPIa.qzd", "x");
  const QDateTime changed(QDate(2024, 3, 9), QTime(12, 0));
  QFile handle(QString::fromStdString(file));
  ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
  ASSERT_TRUE(handle.setFileTime(changed, QFileDevice::FileModificationTime));
  handle.close();
  Add(70, "Datei", 1.0f);
  manager_->RecordFile(70, file);
  Add(71, "Fehlt", 1.0f);
  manager_->RecordFile(71, tree.Path("fehlt.qzd"));
  ExpectReads({
      {"[Qz.PLUGIN(70).DATEI]", file},
      {"[Qz.PLUGIN(70).DATUM]", ShortDateText(changed.date())},
      {"[Qz.PLUGIN(71).DATUM]", ""},
  });
}

TEST_F(PluginCategoryTest, ReinitialisingIsHeldBackInQueryModeAndInsidePluginCalls) {
  const auto plugin = Add(70, "Innen", 1.0f);
  CategoryQuery query;
  query.category = "PLUGIN";
  query.property = "INITIALISIERUNG";
  query.query = true;
  EXPECT_EQ(SubstPluginProps(query), "");
  EXPECT_EQ(PluginManager(), manager_);
  query.query = false;
  {
    PluginCallScope call;
    EXPECT_EQ(SubstPluginProps(query), "1");
    EXPECT_EQ(PluginManager(), manager_);
  }
  int shipped = 0;
  Plugins().RegisterShipped = [&shipped] { ++shipped; };
  std::vector<std::string> calls;
  plugin->calls = &calls;
  const std::string count = SubstPluginProps(query);
  EXPECT_NE(PluginManager(), manager_);
  EXPECT_EQ(count, std::to_string(PluginManager()->PlugInCount()));
  EXPECT_EQ(shipped, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"Innen: SetCurrentForm -", "Innen: DoStop"}));
  EXPECT_EQ(manager_->PlugInCount(), 0);
}

}  // namespace
}  // namespace qz
