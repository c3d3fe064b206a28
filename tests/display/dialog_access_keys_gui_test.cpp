// Every dialog the run time shows gives each of its controls an access key of
// its own: Alt with a letter reaches one control, never the first of several
// (Alt+D in the print dialog once reached "Ausgabe&datei" before "&Drucken").
// Each dialog is opened for real on the offscreen platform, its visible
// controls are read, and it is closed again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrinter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/dialogs/font_color_dialog.h"
#include "display/dialogs/print_dialog.h"
#include "platform/dialogs/common_dialogs.h"
#include "platform/dialogs/dialogs.h"
#include "support/qt_dialogs_shown.h"

namespace qz {
namespace {

// The texts of a window's visible controls that carry an access key.
std::vector<QString> KeyedTexts(const QWidget& window) {
  std::vector<QString> texts;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      texts.push_back(button->text());
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      if (label->buddy()) texts.push_back(label->text());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      texts.push_back(group->title());
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) texts.push_back(tabs->tabText(i));
    }
  }
  return texts;
}

// "Alt+D: Ausgabe&datei | &Drucken" for each key that more than one control has.
std::vector<std::string> DoubledKeys(const QWidget& window) {
  std::map<QString, std::vector<QString>> byKey;
  for (const QString& text : KeyedTexts(window)) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty()) byKey[key.toString()].push_back(text);
  }
  std::vector<std::string> doubled;
  for (const auto& [key, texts] : byKey) {
    if (texts.size() < 2) continue;
    QString line = key + ":";
    for (const QString& text : texts) line += " " + text;
    doubled.push_back(line.toStdString());
  }
  return doubled;
}

class DialogAccessKeys : public test::QtDialogsShown {
 protected:
  // Opens the dialog through show, reads its doubled keys once it is up and
  // closes it; nothing when no dialog came.
  std::optional<std::vector<std::string>> Doubled(const std::function<void()>& show) {
    std::optional<std::vector<std::string>> doubled;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      timer.stop();
      doubled = DoubledKeys(*dialog);
      dialog->reject();
    });
    timer.start();
    show();
    return doubled;
  }
};

TEST_F(DialogAccessKeys, NoDialogGivesOneKeyToTwoControls) {
  QTemporaryDir folder;
  const auto file = [&](FileDialogRequest::Mode mode, bool multiple) {
    return [&folder, mode, multiple] {
      FileDialogRequest request;
      request.title = "Datei";
      request.filter = "Texte|*.txt|";
      request.initialFolder = folder.path().toStdString();
      request.mode = mode;
      request.multiple = multiple;
      FileDialog(request);
    };
  };
  const struct {
    const char* name;
    std::function<void()> show;
  } dialogs[] = {
      {"message box OK", [] { MessageBox("x", "t", mb::kOk); }},
      {"message box OK Abbrechen", [] { MessageBox("x", "t", mb::kOkCancel); }},
      {"message box Abbrechen Wiederholen Ignorieren",
       [] { MessageBox("x", "t", mb::kAbortRetryIgnore); }},
      {"message box Ja Nein Abbrechen", [] { MessageBox("x", "t", mb::kYesNoCancel); }},
      {"message box Ja Nein", [] { MessageBox("x", "t", mb::kYesNo); }},
      {"message box Wiederholen Abbrechen", [] { MessageBox("x", "t", mb::kRetryCancel); }},
      {"input box", [] { InputBox("Wert?", "t", "alt"); }},
      {"file dialog to open", file(FileDialogRequest::Mode::kOpen, false)},
      {"file dialog to open several", file(FileDialogRequest::Mode::kOpen, true)},
      {"file dialog to save", file(FileDialogRequest::Mode::kSave, false)},
      {"folder dialog",
       [&folder] {
         FolderDialogRequest request;
         request.title = "Ordner";
         request.startFolder = folder.path().toStdString();
         FolderDialog(request);
       }},
      {"colour dialog",
       [] {
         int32_t colour = 255;
         ColorDialog(colour);
       }},
      {"font dialog",
       [] {
         FontChoice font{"Sans", 12, false, false, false, false};
         int32_t colour = 0;
         FontDialog(font, true, colour);
       }},
      {"font dialog with a colour",
       [] {
         FontChoice font{"Sans", 12, false, false, false, false};
         int32_t colour = 0;
         FontColorDialog(font, colour);
       }},
      {"print dialog of the PDF printer",
       [&folder] {
         QPrinter printer;
         PrintDialog(printer, FilePrinter{"PDF", folder.filePath("1.pdf")});
       }},
      {"print dialog of the system",
       [] {
         QPrinter printer;
         PrintDialog(printer, std::nullopt);
       }},
  };
  // Qt's own dialogs speak German where the user's locale is German or names
  // no language, and English elsewhere.
  for (const bool german : {true, false}) {
    SCOPED_TRACE(german ? "German" : "English");
    QTranslator translator;
    if (german) {
      ASSERT_TRUE(translator.load(QLocale(QLocale::German), "qtbase", "_",
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
      QCoreApplication::installTranslator(&translator);
    }
    for (const auto& dialog : dialogs) {
      SCOPED_TRACE(dialog.name);
      const std::optional<std::vector<std::string>> doubled = Doubled(dialog.show);
      EXPECT_EQ(doubled.value_or(std::vector<std::string>{"no dialog came"}),
                std::vector<std::string>{});
    }
    QCoreApplication::removeTranslator(&translator);
  }
}

}  // namespace
}  // namespace qz
