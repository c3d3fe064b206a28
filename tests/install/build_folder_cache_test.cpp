// A build folder anywhere compiles the run time with the same commands as any
// other: the compiler cache, which makes the paths inside its base dir (the
// build folder) relative to it, then finds what an earlier build of the same
// sources compiled, in build/ of the checkout or in ~/quazor-build. Every
// path of a compile command lies inside the build folder (the sources through
// its link "S"), and so do the sources the batch files include.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/run_command.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// The compile command of each source of the run time ("<B>/src/..." for a
// batch, "<B>/S/src/..." for a source compiled alone), by its source, with the
// build folder written "<B>".
std::map<std::string, std::string> RunTimeCommands(const std::string& build) {
  const QJsonDocument document = QJsonDocument::fromJson(
      QByteArray::fromStdString(ReadFileBytes(build + "/compile_commands.json")));
  const QString folder = QString::fromStdString(build);
  std::map<std::string, std::string> commands;
  for (const QJsonValue& entry : document.array()) {
    const QJsonObject object = entry.toObject();
    QString file = object["file"].toString();
    file.replace(folder, "<B>");
    if (!file.startsWith("<B>/src/") && !file.startsWith("<B>/S/src/")) continue;
    QString command = object["command"].toString();
    command.replace(folder, "<B>");
    commands[file.toStdString()] = command.toStdString();
  }
  return commands;
}

// A setting of the build's cache, as "-DNAME=value"; "" when it has none.
std::string CachedSetting(const std::string& build, const std::string& name) {
  std::istringstream cache(ReadFileBytes(build + "/CMakeCache.txt"));
  for (std::string line; std::getline(cache, line);) {
    if (line.rfind(name + ":", 0) != 0) continue;
    const size_t equals = line.find('=');
    return "-D" + name + "=" + line.substr(equals + 1);
  }
  return {};
}

TEST(BuildFolderCache, ABuildFolderElsewhereCompilesTheSameCommands) {
  const std::string source = fs::canonical(std::string(QUAZOR_TEST_SOURCE_DIR) + "/..").string();
  const std::string ours = fs::canonical(QUAZOR_BUILD_DIR).string();
  TempTree tree;
  const std::string elsewhere = tree.Path("quazor-build");
  std::vector<std::string> configure = {QUAZOR_CMAKE, "-S", source, "-B", elsewhere, "-G", "Ninja"};
  for (const char* name : {"CMAKE_BUILD_TYPE", "QUAZOR_SANITIZE", "QUAZOR_UNITY",
                           "QUAZOR_UNITY_BATCH", "QUAZOR_WERROR", "QUAZOR_LINKER"}) {
    const std::string setting = CachedSetting(ours, name);
    if (!setting.empty()) configure.push_back(setting);
  }
  const CommandOutput made = RunCommand(configure);
  ASSERT_EQ(made.exitCode, 0) << made.out << made.err;

  const std::map<std::string, std::string> here = RunTimeCommands(ours);
  const std::map<std::string, std::string> there = RunTimeCommands(elsewhere);
  ASSERT_GT(here.size(), 50u);
  EXPECT_EQ(here, there);
  for (const auto& [output, command] : here) {
    EXPECT_EQ(command.find(source + "/"), std::string::npos)
        << "a path outside the build folder: " << command;
  }
  // The batches include their sources through the link, by the same text.
  size_t batches = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ours + "/src")) {
    if (entry.path().parent_path().filename() != "Batches" || entry.path().extension() != ".cpp") {
      continue;
    }
    const std::string relative = fs::relative(entry.path(), ours).string();
    EXPECT_EQ(ReadFileBytes(entry.path().string()), ReadFileBytes(elsewhere + "/" + relative))
        << relative;
    EXPECT_EQ(ReadFileBytes(entry.path().string()).find(source), std::string::npos) << relative;
    ++batches;
  }
  EXPECT_GT(batches, 10u);
}

}  // namespace
}  // namespace qz::test
