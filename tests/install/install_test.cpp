// The installed program: `cmake --install` into a staging folder (a prefix with
// a blank, installed twice as an update would), the installed program running
// plug-ins from the places they are installed to, quazor-pack run from the PATH,
// the desktop's part, an install into a user's ~/.local that opens scripts by
// double click (xdg-open), and the Debian package made from the same step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/program_with_plugins.h"
#include "support/run_command.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/temp_tree.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

using Output = CommandOutput;

// A script that uses the example DLL plug-in (command 80, category "Beispiel")
// and an object of the example object plug-in.
const std::vector<std::string> kPluginScript = {
    "^Test",
    "V81",
    Fields({"80", "0", "hallo"}),
    Trace("[beispiel]"),
    Trace("[Qz.Beispiel.Gross abc]"),
    Assign("OLEOBJEKT(R)", "QuazorBeispiel.Rechner.1"),
    Trace("[Qz.OLEOBJEKT(R).Summe 2;3]"),
    ShowTraceAndEnd(),
};
const char kPluginTrace[] = "HALLO;ABC;5;";

// Puts the installed example plug-ins where plug-ins of the installed program
// go: the DLL plug-in beside the program, the object plug-in into "plugins".
void PlaceExamplePlugins(const std::string& home) {
  const fs::copy_options replace = fs::copy_options::overwrite_existing;
  fs::create_directories(home + "/plugins");
  fs::copy_file(home + "/examples/QzPIBeispiel.qzd", home + "/QzPIBeispiel.qzd", replace);
  fs::copy_file(home + "/examples/quazor_example_objects.so",
                home + "/plugins/quazor_example_objects.so", replace);
}

constexpr char kPrefix[] = "/opt/quazor test";

class InstalledProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    stage_ = std::make_unique<TempTree>();
    // The second install runs over the first, as an update does.
    for (int round = 0; round < 2; ++round) {
      const Output install = Install(stage_->Path(), kPrefix);
      ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }
  }
  static void TearDownTestSuite() { stage_.reset(); }

  static Output Install(const std::string& destdir, const std::string& prefix) {
    return RunCommand({QUAZOR_CMAKE, "--install", QUAZOR_BUILD_DIR, "--prefix", prefix},
                      {{"DESTDIR", destdir}});
  }
  static std::string Installed(const std::string& path) {
    return stage_->Path() + kPrefix + "/" + path;
  }
  static std::unique_ptr<TempTree> stage_;
  ScriptHarness harness_;
};

std::unique_ptr<TempTree> InstalledProgram::stage_;

TEST_F(InstalledProgram, PutsEveryPartInItsPlace) {
  struct Expected {
    const char* path;
    const char* linkTarget;  // nullptr: a file or folder, not a link
  };
  const Expected parts[] = {
      {"bin/quazor", "../lib/quazor/quazor"},
      {"bin/quazor-pack", "../lib/quazor/quazor-pack"},
      {"lib/quazor/quazor", nullptr},
      {"lib/quazor/quazor-pack", nullptr},
      {"lib/quazor/modules/quazor_media_player.so", nullptr},
      {"lib/quazor/modules/quazor_camera.so", nullptr},
      {"lib/quazor/modules/quazor_javascript.so", nullptr},
      {"lib/quazor/plugins", nullptr},
      {"lib/quazor/examples/QzPIBeispiel.qzd", nullptr},
      {"lib/quazor/examples/quazor_example_objects.so", nullptr},
      {"lib/quazor/examples/quazor_example_control.so", nullptr},
      {"include/quazor/quazor_plugin.h", nullptr},
      {"include/quazor/quazor_objects.h", nullptr},
      {"share/doc/quazor/examples/hello.QZ4", nullptr},
      {"share/doc/quazor/examples/plugin/beispiel.c", nullptr},
      {"share/doc/quazor/copyright", nullptr},
      {"share/applications/quazor.desktop", nullptr},
      {"share/mime/packages/quazor.xml", nullptr},
      {"share/icons/hicolor/48x48/apps/quazor.png", nullptr},
      {"share/icons/hicolor/256x256/mimetypes/application-x-quazor-script.png", nullptr},
      {"share/icons/hicolor/scalable/apps/quazor.svg", nullptr},
  };
  for (const Expected& part : parts) {
    const std::string path = Installed(part.path);
    SCOPED_TRACE(path);
    ASSERT_TRUE(fs::exists(fs::symlink_status(path)));
    if (part.linkTarget) {
      ASSERT_TRUE(fs::is_symlink(path));
      EXPECT_EQ(fs::read_symlink(path).string(), part.linkTarget);
    } else {
      EXPECT_FALSE(fs::is_symlink(path));
    }
  }
  // Plug-ins and modules are refused in folders others may change, whatever
  // the umask of the one who installs.
  for (const char* folder : {"lib/quazor", "lib/quazor/modules", "lib/quazor/plugins"}) {
    struct stat info {};
    ASSERT_EQ(::stat(Installed(folder).c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 07777, 0755U) << folder;
  }
}

TEST_F(InstalledProgram, TheDesktopEntryOpensScriptsAndIsValid) {
  const std::string entry = ReadFileBytes(Installed("share/applications/quazor.desktop"));
  EXPECT_NE(entry.find("Exec=\"/opt/quazor test/bin/quazor\" %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("MimeType=application/x-quazor-script;\n"), std::string::npos);
  EXPECT_NE(entry.find("NoDisplay=true\n"), std::string::npos);
  const Output check =
      RunCommand({"desktop-file-validate", Installed("share/applications/quazor.desktop")});
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  EXPECT_EQ(check.out + check.err, "");
}

TEST_F(InstalledProgram, RunsPluginsFromTheirInstalledPlaces) {
  PlaceExamplePlugins(Installed("lib/quazor"));
  harness_.WriteScript("t.QZ4", kPluginScript);
  const ScriptRun run = harness_.Run({"t.QZ4"}, Installed("bin/quazor"));
  EXPECT_EQ(ShownTrace(run), kPluginTrace) << run.err;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
}

TEST_F(InstalledProgram, PacksFromThePathAProgramThatRunsOnItsOwn) {
  harness_.WriteScript("t.QZ4", {"^Test", "V81", Trace("gepackt"), ShowTraceAndEnd()});
  // Started by its name from the PATH, the tool knows no folder from argv[0].
  const Output pack =
      RunCommand({"/bin/sh", "-c", "exec quazor-pack packed t.QZ4"},
                 {{"PATH", Installed("bin") + ":/usr/bin:/bin"}}, harness_.Folder());
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  const ScriptRun run = harness_.Run({}, harness_.Folder() + "packed");
  EXPECT_EQ(ShownTrace(run), "gepackt;") << run.err;
  EXPECT_EQ(run.exitCode, 0);
}

// The example object plug-in's sources, as installed, copied into a project of
// one's own: they build against the installed headers and the plug-in serves a
// script.
TEST_F(InstalledProgram, AnExamplePluginBuildsFromACopyAgainstTheInstalledHeaders) {
  TempTree project;
  fs::copy(Installed("share/doc/quazor/examples/plugins"), project.Path());
  const Output configure =
      RunCommand({QUAZOR_CMAKE, "-S", project.Path(), "-B", project.Path("build"), "-G", "Ninja",
                  "-DCMAKE_PREFIX_PATH=" + Installed("")});
  ASSERT_EQ(configure.exitCode, 0) << configure.out << configure.err;
  const Output build = RunCommand({QUAZOR_CMAKE, "--build", project.Path("build")});
  ASSERT_EQ(build.exitCode, 0) << build.out << build.err;

  const auto app =
      ProgramWithPlugins({{project.Path("build/quazor_example_objects.so"), "beispiel.so"}});
  harness_.WriteScript("t.QZ4", {"^Test", "V81", Assign("OLEOBJEKT(R)", "QuazorBeispiel.Rechner.1"),
                                 Trace("[Qz.OLEOBJEKT(R).Summe 2;3]"), ShowTraceAndEnd()});
  const ScriptRun run = harness_.Run({"t.QZ4"}, app->Path() + "/quazor");
  EXPECT_EQ(ShownTrace(run), "5;") << run.err;
}

// An install for one user, as a user without root makes it: the desktop then
// knows ".QZ4" files and opens them with the program.
TEST(UserInstall, OpensScriptsWithTheProgramFromTheFileManager) {
  if (QStandardPaths::findExecutable("xdg-open").isEmpty()) GTEST_SKIP() << "no xdg-utils";
  TempTree home;
  const std::string prefix = home.Path() + "/.local";
  const std::vector<std::pair<std::string, std::string>> user = {
      {"HOME", home.Path()},
      {"XDG_DATA_HOME", ""},
      {"XDG_CONFIG_HOME", ""},
      {"XDG_DATA_DIRS", prefix + "/share:/usr/share"},
      {"XDG_CURRENT_DESKTOP", ""},
      {"DESKTOP_SESSION", ""},
      {"DISPLAY", ""},
      {"WAYLAND_DISPLAY", ""},
  };
  const Output install =
      RunCommand({QUAZOR_CMAKE, "--install", QUAZOR_BUILD_DIR, "--prefix", prefix}, user);
  ASSERT_EQ(install.exitCode, 0) << install.out << install.err;

  const std::string script = home.Write("Dokumente/Notiz.QZ4", "^Notiz\r\nV81\r\n");
  const Output type = RunCommand({"xdg-mime", "query", "filetype", script}, user);
  EXPECT_EQ(type.out, "application/x-quazor-script\n") << type.err;
  const Output handler =
      RunCommand({"xdg-mime", "query", "default", "application/x-quazor-script"}, user);
  EXPECT_EQ(handler.out, "quazor.desktop\n") << handler.err;

  // The script marks that it ran; xdg-open starts the program on it.
  ScriptHarness harness;
  harness.WriteScript("Notiz.QZ4", {"^Notiz", "V81",
                                    Line("8", {" " + harness.Folder() + "geoeffnet.txt",
                                               "\xC2\xAE"
                                               "ok"}),
                                    End()});
  std::vector<std::pair<std::string, std::string>> open = user;
  open.emplace_back("QT_QPA_PLATFORM", "offscreen");
  // xdg-open asks the desktop entries only on a desktop; the script needs none.
  open.emplace_back("DISPLAY", ":9");
  const Output opened =
      RunCommand({"xdg-open", harness.Folder() + "Notiz.QZ4"}, open, harness.Folder());
  EXPECT_EQ(opened.exitCode, 0) << opened.out << opened.err;
  EXPECT_EQ(harness.ReadFile("geoeffnet.txt").substr(0, 2), "ok");

  // A ".QZ4" file that is no script gets the reader's box, as on the command line.
  harness.WriteScript("Kaputt.QZ4", {"PK\x03\x04 kein Skript"});
  const std::string log = harness.Folder() + "kaputt.log";
  open.emplace_back("QUAZOR_DIALOG_LOG", log);
  RunCommand({"xdg-open", harness.Folder() + "Kaputt.QZ4"}, open, harness.Folder());
  EXPECT_NE(ReadFileBytes(log).find("Ung\xC3\xBCltige Skriptdatei!"), std::string::npos)
      << ReadFileBytes(log);
}

// The empty folders below a prefix (native paths relative to it, sorted).
std::vector<std::string> EmptyFolders(const std::string& prefix) {
  std::vector<std::string> empty;
  for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
    if (entry.is_directory() && !entry.is_symlink() && fs::is_empty(entry.path())) {
      empty.push_back(fs::relative(entry.path(), prefix).string());
    }
  }
  std::sort(empty.begin(), empty.end());
  return empty;
}

// An install removed through the manifest: the links, the desktop entry and
// every file of the program go, the desktop no longer knows ".QZ4"; a second
// removal of the partly removed tree does no harm; neither says a warning of
// cmake's. A plug-in the user put into
// "plugins" stays, with its folders; the folders the install made go once
// they are empty, those that were there before stay.
TEST(UserInstall, IsRemovedThroughTheManifest) {
  TempTree home;
  const std::string prefix = home.Path() +
                             "/Pr\xC3\xBC"
                             "fung x/.local";
  fs::create_directories(prefix + "/bin");
  fs::create_directories(prefix + "/share/man");
  const std::vector<std::string> emptyBefore = {"bin", "share/man"};
  const Output install =
      RunCommand({QUAZOR_CMAKE, "--install", QUAZOR_BUILD_DIR, "--prefix", prefix});
  ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  EXPECT_EQ(install.err.find("Warning"), std::string::npos) << install.err;
  // Its lines, each ended by a line break (the last has none in the file).
  const std::string manifest =
      ReadFileBytes(std::string(QUAZOR_BUILD_DIR) + "/install_manifest.txt") + "\n";
  for (const char* part :
       {"/bin/quazor\n", "/bin/quazor-pack\n", "/share/applications/quazor.desktop\n"}) {
    EXPECT_NE(manifest.find(prefix + part), std::string::npos) << part << " in " << manifest;
  }
  const std::string own = home.Write(
      "Pr\xC3\xBC"
      "fung x/.local/lib/quazor/plugins/eigenes.so",
      "vom Benutzer");
  for (int round = 0; round < 2; ++round) {
    const Output removal =
        RunCommand({QUAZOR_CMAKE, "-P", std::string(QUAZOR_BUILD_DIR) + "/uninstall.cmake"});
    ASSERT_EQ(removal.exitCode, 0) << removal.out << removal.err;
    EXPECT_EQ(removal.err.find("Warning"), std::string::npos) << removal.err;
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
    const std::string path = entry.path().string();
    const bool named = entry.path().filename().string().find("quazor") != std::string::npos;
    const bool mentions =
        entry.is_regular_file() && ReadFileBytes(path).find("quazor") != std::string::npos;
    if ((named || mentions) && path.find("/lib/quazor") == std::string::npos) left.push_back(path);
  }
  EXPECT_EQ(left, std::vector<std::string>{});
  EXPECT_EQ(ReadFileBytes(own), "vom Benutzer");
  EXPECT_FALSE(fs::exists(fs::symlink_status(prefix + "/lib/quazor/quazor")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(prefix + "/lib/quazor/modules")));
  EXPECT_EQ(EmptyFolders(prefix), emptyBefore);

  // Without the plug-in, the next removal takes its folders too.
  fs::remove(own);
  const Output removal =
      RunCommand({QUAZOR_CMAKE, "-P", std::string(QUAZOR_BUILD_DIR) + "/uninstall.cmake"});
  ASSERT_EQ(removal.exitCode, 0) << removal.out << removal.err;
  EXPECT_EQ(removal.err.find("Warning"), std::string::npos) << removal.err;
  EXPECT_FALSE(fs::exists(prefix + "/lib"));
  EXPECT_EQ(EmptyFolders(prefix), emptyBefore);
}

// The package is removed (or updated) while a script runs: the run goes on,
// its windows included, from the program file it started with.
TEST(UninstalledWhileRunning, TheRunGoesOnAndShowsItsWindow) {
  TempTree stage;
  const Output install =
      RunCommand({QUAZOR_CMAKE, "--install", QUAZOR_BUILD_DIR, "--prefix", "/usr"},
                 {{"DESTDIR", stage.Path()}});
  ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  ScriptHarness harness;
  harness.WriteScript("t.QZ4",
                      {"^Test", "V81", Line("31", {"P1"}), Line("39", {" Anzeige", "W100", "H60"}),
                       Trace("weiter"), ShowTraceAndEnd()});
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QUAZOR_DIALOG_LOG", QString::fromStdString(harness.Folder() + "dialogs.log"));
  env.insert("QUAZOR_HOME", QString::fromStdString(harness.Folder() + "home"));
  const std::string runtime = harness.Folder() + "runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
  run.setProcessEnvironment(env);
  run.setWorkingDirectory(QString::fromStdString(harness.Folder()));
  run.start(QString::fromStdString(stage.Path() + "/usr/bin/quazor"), {"t.QZ4"});
  ASSERT_TRUE(run.waitForStarted());
  // Started: the program's file is open. The package's files go away.
  fs::remove_all(stage.Path() + "/usr");
  ASSERT_TRUE(run.waitForFinished(60'000));
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_EQ(run.readAllStandardError().toStdString(), "");
  EXPECT_NE(ReadFileBytes(harness.Folder() + "dialogs.log").find("weiter;"), std::string::npos);
}

// The Debian package, made from the install step: what it holds and needs, and
// that its stripped program still carries the display's parts.
TEST(DebianPackage, HoldsTheInstallAndNamesWhatTheProgramNeeds) {
  if (QStandardPaths::findExecutable("dpkg-shlibdeps").isEmpty()) GTEST_SKIP() << "no dpkg-dev";
  TempTree packages;
  const Output pack =
      RunCommand({QUAZOR_CPACK, "--config", std::string(QUAZOR_BUILD_DIR) + "/CPackConfig.cmake",
                  "-B", packages.Path()},
                 {}, packages.Path());
  ASSERT_EQ(pack.exitCode, 0) << pack.out << pack.err;
  std::string deb;
  std::string dev;
  for (const auto& entry : fs::directory_iterator(packages.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("quazor_") && name.ends_with(".deb")) deb = entry.path().string();
    if (name.starts_with("quazor-dev_") && name.ends_with("_all.deb")) dev = entry.path().string();
  }
  ASSERT_NE(deb, "") << pack.out;
  ASSERT_NE(dev, "") << pack.out;

  // Seen in the program itself and in the display's module inside it; the
  // modules' libraries, which bring FFmpeg and GStreamer, only recommended.
  const std::string depends = RunCommand({"dpkg-deb", "-f", deb, "Depends"}).out;
  const std::string recommends = RunCommand({"dpkg-deb", "-f", deb, "Recommends"}).out;
  struct Needed {
    const char* package;
    bool required;
  };
  for (const Needed& needed : {Needed{"libqt6core6 ", true},
                               {"libqt6widgets6 ", true},
                               {"libx11-6 ", true},
                               {"libqt6multimedia6 ", false},
                               {"libqt6multimediawidgets6 ", false},
                               {"libqt6qml6 ", false},
                               {"libffi8", false}}) {
    const std::string& holder = needed.required ? depends : recommends;
    const std::string& other = needed.required ? recommends : depends;
    EXPECT_NE(holder.find(needed.package), std::string::npos) << needed.package << " in " << holder;
    EXPECT_EQ(other.find(needed.package), std::string::npos) << needed.package << " in " << other;
  }
  EXPECT_EQ(depends.find("qt6-qpa-plugins"), std::string::npos) << depends;
  std::string version = RunCommand({"dpkg-deb", "-f", deb, "Version"}).out;
  if (!version.empty()) version.pop_back();
  EXPECT_EQ(RunCommand({"dpkg-deb", "-f", dev, "Depends"}).out, "quazor (= " + version + ")\n");

  const std::string contents = RunCommand({"dpkg-deb", "--contents", deb}).out;
  for (const char* part :
       {"./usr/bin/quazor -> ../lib/quazor/quazor", "./usr/lib/quazor/quazor\n",
        "./usr/share/applications/quazor.desktop", "./usr/share/mime/packages/quazor.xml",
        "./usr/share/man/man1/quazor.1.gz", "./usr/share/man/man1/quazor-pack.1.gz"}) {
    EXPECT_NE(contents.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(contents.find("./usr/include/"), std::string::npos);
  const std::string devContents = RunCommand({"dpkg-deb", "--contents", dev}).out;
  for (const char* part :
       {"./usr/include/quazor/quazor_plugin.h", "./usr/include/quazor/quazor_objects.h",
        "./usr/share/doc/quazor-dev/copyright"}) {
    EXPECT_NE(devContents.find(part), std::string::npos) << part;
  }

  const std::string root = packages.MakeDir("root");
  ASSERT_EQ(RunCommand({"dpkg-deb", "-x", deb, root}).exitCode, 0);
  PlaceExamplePlugins(root + "/usr/lib/quazor");
  ScriptHarness harness;
  harness.WriteScript("t.QZ4", kPluginScript);
  const ScriptRun run = harness.Run({"t.QZ4"}, root + "/usr/bin/quazor");
  EXPECT_EQ(ShownTrace(run), kPluginTrace) << run.err;
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace qz::test
