// The dialog service's real Qt dialogs on the offscreen platform. A timer finds the
// modal dialog once it is open and answers it, so no test waits for a user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/dialogs/dialogs.h"

namespace qz {
namespace {

class QtDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QUAZOR_DIALOG_LOG");
    unsetenv("QUAZOR_DIALOG_ANSWERS");
    ResetDialogService();
    ShowQtDialogsWithoutDisplay();
  }
  void TearDown() override {
    timer_.reset();
    ResetDialogService();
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
    Click(box, "Nein");
  });
  int answer = MessageBox("<b>Erste</b>\r\nzweite",
                          "Gr\xF6\xDF"
                          "e",
                          mb::kYesNoCancel | mb::kIconQuestion | mb::kDefaultButton2);
  EXPECT_EQ(answer, mb::kAnswerNo);
  EXPECT_EQ(title, QString::fromUtf8("Größe"));
  EXPECT_EQ(text, "<b>Erste</b>\nzweite");
  EXPECT_EQ(captions, (QStringList{"Ja", "Nein", "Abbrechen"}));
  EXPECT_EQ(defaultCaption, "Nein");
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
    Click(input, "OK");
  });
  std::optional<std::string> typed = InputBox("Kennwort?", "t", "alt", true);
  EXPECT_EQ(typed, std::optional<std::string>("Stra\xDF"
                                              "e"));
  EXPECT_TRUE(captions.contains("OK") && captions.contains("Abbrechen"))
      << captions.join("|").toStdString();
  EXPECT_EQ(echo, QLineEdit::Password);
  EXPECT_EQ(label, "Kennwort?");
  EXPECT_EQ(preset, "alt");
}

TEST_F(QtDialogTest, InputBoxCancelReturnsNothing) {
  WhenModal([](QDialog& dialog) { Click(dialog, "Abbrechen"); });
  EXPECT_EQ(InputBox("Wert?", "t", "alt"), std::nullopt);
}

}  // namespace
}  // namespace qz
