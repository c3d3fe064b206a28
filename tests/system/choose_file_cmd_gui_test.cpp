// The file command with Qt's real file dialog on the offscreen platform: where
// the dialog opens for a start folder, a missing folder and a start name, and the
// variable that receives the file the dialog gave.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>

#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "system/dialogs/choose_file_cmd.h"

namespace qz {
namespace {

struct Opened {
  QString directory;
  QString typedName;
  bool refusedBox = false;
};

class ChooseFileGui : public ::testing::Test {
 protected:
  ChooseFileGui() {
    unsetenv("QUAZOR_DIALOG_LOG");
    unsetenv("QUAZOR_DIALOG_ANSWERS");
    ResetDialogService();
    ShowQtDialogsWithoutDisplay();
  }
  ~ChooseFileGui() override { ResetDialogService(); }

  // Runs the command with a V option; where the dialog opens is noted, and it is
  // answered with the file "gewählt.txt" of its folder.
  // The dialog that shows, whether or not the platform made it the active modal
  // window yet.
  static QFileDialog* ShownFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      if (dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

  Opened Choose(const std::string& start) {
    Opened opened;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      // A box the dialog raised itself (a name it refuses) is closed and noted,
      // so a wrong answer fails the test instead of hanging it.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        opened.refusedBox = true;
        box->reject();
        return;
      }
      QFileDialog* dialog = ShownFileDialog();
      if (!dialog || !opened.directory.isEmpty()) return;
      opened.directory = dialog->directory().absolutePath();
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      opened.typedName = name ? name->text() : QStringLiteral("?");
      // Typed in as a person would: selectFile() leaves a focused name field as
      // it is, and the field has the focus only some of the time.
      if (name) name->setText(opened.directory + QString::fromUtf8("/gew\xC3\xA4hlt.txt"));
      static_cast<QDialog*>(dialog)->accept();
    });
    timer.start();
    clScriptLine line;
    line.Command = kChooseFileCommand;
    line.SetOption("=", "d");
    line.SetOption("V", start);
    ChooseFileCmd(line);
    return opened;
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  QTemporaryDir dir_;
};

TEST_F(ChooseFileGui, TheDialogOpensInTheStartFolderOrTheCurrentOne) {
  const std::string folder = dir_.path().toStdString();
  ASSERT_TRUE(QDir(dir_.path()).mkpath("Briefe"));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("aktuell"));
  // The file the dialog is answered with exists where it opens: an open dialog
  // refuses a name that is not there with a box of its own.
  for (const char* where : {"/Briefe/", "/aktuell/"}) {
    std::ofstream(folder + where + "gew\xC3\xA4hlt.txt") << "x";  // native names are UTF-8
  }
  const std::string previous = CurrentFolder();
  ASSERT_TRUE(SetCurrentFolder(folder + "/aktuell"));
  std::string current = CurrentFolder();
  current.pop_back();
  const struct {
    std::string start;
    std::string directory;
    std::string typedName;
  } cases[] = {
      {folder + "\\Briefe\\", folder + "/Briefe", ""},
      {folder + "/Briefe/", folder + "/Briefe", ""},
      {folder + "/fehlt/", current, ""},
      // A start name with a folder opens there with the name typed in.
      {folder + "/Briefe/alt.txt", folder + "/Briefe", "alt.txt"},
      {"neu.txt", current, "neu.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const Opened opened = Choose(c.start);
    EXPECT_EQ(opened.directory.toStdString(), c.directory);
    EXPECT_EQ(opened.typedName.toStdString(), c.typedName);
    EXPECT_FALSE(opened.refusedBox);
    EXPECT_EQ(CurrentScript().Variables->GetVar("d"), c.directory + "/gew\xE4hlt.txt");
  }
  SetCurrentFolder(previous);
}

}  // namespace
}  // namespace qz
