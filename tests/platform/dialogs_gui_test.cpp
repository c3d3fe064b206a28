// The dialog service's real Qt dialogs on the offscreen platform. A timer finds the
// modal dialog once it is open and answers it, so no test waits for a user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/dialogs/common_dialogs.h"
#include "platform/dialogs/dialogs.h"
#include "support/qt_dialogs_shown.h"

namespace qz {
namespace {

class QtDialogTest : public test::QtDialogsShown {
 protected:
  void TearDown() override {
    timer_.reset();
    QtDialogsShown::TearDown();
  }

  // Runs act on the modal dialog as soon as one is open. When act leaves it open,
  // the dialog is rejected, so a failing test never hangs.
  void WhenModal(std::function<void(QDialog&)> act) {
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(10);
    QObject::connect(timer_.get(), &QTimer::timeout, [timer = timer_.get(), act] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      timer->stop();
      act(*dialog);
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog is still open";
        dialog->reject();
      }
    });
    timer_->start();
  }

  std::unique_ptr<QTimer> timer_;
};

QStringList ButtonCaptions(const QDialog& dialog) {
  QStringList captions;
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
    captions << button->text();
  }
  return captions;
}

void Click(QDialog& dialog, const QString& caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == caption) return button->click();
  }
  ADD_FAILURE() << "no button " << caption.toStdString();
}

// Chooses a file or folder through the dialog's own line edit, then accepts.
// Setting the name with selectFile depends on whether the line edit has the
// focus yet, which a busy machine decides.
void EnterNameAndAccept(QFileDialog& dialog, const QString& name) {
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  // Typing into the focused field drops the entry an earlier name selected in
  // the list; without the focus, that entry would stay chosen beside the new name.
  auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
  ASSERT_NE(list, nullptr);
  list->clearSelection();
  // Set, not typed: typing opens the name completion, whose list takes the
  // Return once the folder has loaded.
  edit->setText(name);
  static_cast<QDialog&>(dialog).accept();
}

void PressEscape(QDialog& dialog) {
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &escape);
}

TEST_F(QtDialogTest, MessageBoxShowsGermanButtonsAndAnswersTheClickedOne) {
  QString title, text;
  QStringList captions;
  QString defaultCaption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  WhenModal([&](QDialog& dialog) {
    auto& box = static_cast<QMessageBox&>(dialog);
    title = box.windowTitle();
    text = box.text();
    captions = ButtonCaptions(box);
    defaultCaption = box.defaultButton() ? box.defaultButton()->text() : QString();
    icon = box.icon();
    format = box.textFormat();
    Click(box, "&Nein");
  });
  int answer = MessageBox("<b>Erste</b>\r\nzweite",
                          "Gr\xF6\xDF"
                          "e",
                          mb::kYesNoCancel | mb::kIconQuestion | mb::kDefaultButton2);
  EXPECT_EQ(answer, mb::kAnswerNo);
  EXPECT_EQ(title, QString::fromUtf8("Größe"));
  EXPECT_EQ(text, "<b>Erste</b>\nzweite");
  EXPECT_EQ(captions, (QStringList{"&Ja", "&Nein", "&Abbrechen"}));
  EXPECT_EQ(defaultCaption, "&Nein");
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(QtDialogTest, EscapeAnswersCancelOrOkAndIsIgnoredOtherwise) {
  struct Case {
    int style;
    int expected;  // when Escape leaves the box open, the first button is clicked
  };
  const Case cases[] = {
      {mb::kYesNoCancel, mb::kAnswerCancel}, {mb::kOkCancel, mb::kAnswerCancel},
      {mb::kRetryCancel, mb::kAnswerCancel}, {mb::kOk, mb::kAnswerOk},
      {mb::kYesNo, mb::kAnswerYes},          {mb::kAbortRetryIgnore, mb::kAnswerAbort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    WhenModal([](QDialog& dialog) {
      PressEscape(dialog);
      if (dialog.isVisible()) Click(dialog, ButtonCaptions(dialog).value(0));
    });
    EXPECT_EQ(MessageBox("x", "t", c.style), c.expected);
  }
}

TEST_F(QtDialogTest, InputBoxReturnsTheTypedTextInWindows1252) {
  QStringList captions;
  QLineEdit::EchoMode echo = QLineEdit::Normal;
  QString label, preset;
  WhenModal([&](QDialog& dialog) {
    auto& input = static_cast<QInputDialog&>(dialog);
    captions = ButtonCaptions(input);
    echo = input.textEchoMode();
    label = input.labelText();
    preset = input.textValue();
    input.setTextValue(QString::fromUtf8("Straße"));
    Click(input, "&OK");
  });
  std::optional<std::string> typed = InputBox("Kennwort?", "t", "alt", true);
  EXPECT_EQ(typed, std::optional<std::string>("Stra\xDF"
                                              "e"));
  EXPECT_TRUE(captions.contains("&OK") && captions.contains("&Abbrechen"))
      << captions.join("|").toStdString();
  EXPECT_EQ(echo, QLineEdit::Password);
  EXPECT_EQ(label, "Kennwort?");
  EXPECT_EQ(preset, "alt");
}

TEST_F(QtDialogTest, InputBoxCancelReturnsNothing) {
  WhenModal([](QDialog& dialog) { Click(dialog, "&Abbrechen"); });
  EXPECT_EQ(InputBox("Wert?", "t", "alt"), std::nullopt);
}

TEST_F(QtDialogTest, InputBoxSelectsTheDefaultSoTypingReplacesItAndHidesEachCharacter) {
  const struct {
    bool password;
    const char* shown;
  } cases[] = {{false, "neu"}, {true, "***"}};
  for (const auto& c : cases) {
    QString selected, shown;
    WhenModal([&](QDialog& dialog) {
      auto* field = dialog.findChild<QLineEdit*>();
      ASSERT_NE(field, nullptr);
      selected = field->selectedText();
      QTest::keyClicks(field, "neu");
      shown = field->displayText();
      Click(dialog, "&OK");
    });
    EXPECT_EQ(InputBox("Wert?", "t", "alter Wert", c.password), std::optional<std::string>("neu"));
    EXPECT_EQ(selected, "alter Wert");
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(QtDialogTest, ColourDialogStartsAtTheColourWithGreyCustomColours) {
  QColor start;
  WhenModal([&](QDialog& dialog) {
    auto& colours = static_cast<QColorDialog&>(dialog);
    start = colours.currentColor();
    colours.setCurrentColor(QColor(0, 255, 0));
    colours.accept();
  });
  int32_t colour = 0x0000FF;
  EXPECT_TRUE(ColorDialog(colour));
  EXPECT_EQ(colour, 65280);
  EXPECT_EQ(start, QColor(255, 0, 0));
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(QColorDialog::customColor(i), QColor(i * 16, i * 16, i * 16));

  WhenModal([](QDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(ColorDialog(colour));
  EXPECT_EQ(colour, 65280);
}

TEST_F(QtDialogTest, FontDialogStartsAtTheClassicHeightAndGivesWholePoints) {
  double startPoints = 0;
  WhenModal([&](QDialog& dialog) {
    auto& fonts = static_cast<QFontDialog&>(dialog);
    startPoints = fonts.currentFont().pointSizeF();
    QFont chosen = fonts.currentFont();
    chosen.setPointSizeF(13.6);
    fonts.setCurrentFont(chosen);
    fonts.accept();
  });
  FontChoice font{"Sans", 12, false, false, false, false};
  int32_t colour = 255;
  EXPECT_TRUE(FontDialog(font, true, colour));
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  EXPECT_NEAR(startPoints, 16 * 72.0 / dpi, 0.01);
  EXPECT_EQ(font.size, 14);
  EXPECT_EQ(colour, 255);
}

TEST_F(QtDialogTest, FileDialogIsQtsOwnWithTheFiltersAndGivesTheTypedFile) {
  QTemporaryDir folder;
  QStringList filters;
  bool ownDialog = false;
  QString directory;
  WhenModal([&](QDialog& dialog) {
    auto& files = static_cast<QFileDialog&>(dialog);
    filters = files.nameFilters();
    ownDialog = files.testOption(QFileDialog::DontUseNativeDialog);
    directory = files.directory().absolutePath();
    EnterNameAndAccept(files, QString::fromUtf8("Bücher und Hefte.txt"));
  });
  FileDialogRequest request;
  request.title = "Sichern";
  request.filter = "Texte|*.txt|Alles|*.txt; *.log|";
  request.initialFolder = folder.path().toStdString();
  request.mode = FileDialogRequest::Mode::kSave;
  const std::vector<std::string> chosen = FileDialog(request);
  EXPECT_TRUE(ownDialog);
  EXPECT_EQ(filters, (QStringList{"Texte (*.txt)", "Alles (*.txt *.log)"}));
  EXPECT_EQ(directory, folder.path());
  EXPECT_EQ(chosen, std::vector<std::string>{folder.path().toStdString() + "/B\xC3\xBC"
                                                                           "cher und Hefte.txt"});
}

TEST_F(QtDialogTest, FolderDialogConfirmsOnlyAFolderWithAMatchingFile) {
  QTemporaryDir folder;
  QDir(folder.path()).mkpath("leer");
  QDir(folder.path()).mkpath("texte");
  QFile file(folder.path() + "/texte/a.txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  bool refused = false;
  WhenModal([&](QDialog& dialog) {
    auto& folders = static_cast<QFileDialog&>(dialog);
    EnterNameAndAccept(folders, "leer");
    refused = folders.isVisible();
    EnterNameAndAccept(folders, "texte");
  });
  FolderDialogRequest request;
  request.title = "Ordner";
  request.startFolder = folder.path().toStdString();
  request.masks = "*.doc;*.txt";
  EXPECT_EQ(FolderDialog(request),
            std::optional<std::string>(folder.path().toStdString() + "/texte"));
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace qz
