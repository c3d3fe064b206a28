// The properties dialog of a file on a real X server with a window manager: it
// opens without holding up its caller, shows the file's lines, is photographed
// (file_properties.png beside the test binary, for a person to look at) and
// closes when a person presses Return on its OK button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "support/event_pump.h"
#include "support/temp_tree.h"
#include "support/x11_input.h"
#include "system/file_props/file_properties.h"

namespace qz::test {
namespace {

QDialog* ShownDialog(const QString& title) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog && dialog->isVisible() && dialog->windowTitle() == title) return dialog;
  }
  return nullptr;
}

TEST(FilePropertiesX11, APersonSeesTheDialogAndClosesIt) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_EQ(QApplication::platformName(), "xcb");
  Runtime runtime;
  ScopedRuntime use(runtime);
  ResetDialogService();
  const QLocale previous;
  SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
  TempTree tree;
  tree.Write("Brief an Anna.txt", std::string(1536, 'x'));

  EXPECT_GT(ShowFileProperties(UpperAnsi(ToScriptPath(tree.Path("Brief an Anna.txt")))), 32);
  QPointer<QDialog> dialog;
  ASSERT_TRUE(PumpUntil([&dialog] {
    dialog = ShownDialog(QStringLiteral("Eigenschaften von Brief an Anna.txt"));
    return dialog && dialog->isActiveWindow();
  }));
  QStringList texts;
  for (const QLabel* label : dialog->findChildren<QLabel*>()) texts += label->text();
  EXPECT_TRUE(
      texts.contains(QString::fromUtf8("\xC3\x96"
                                       "ffnen mit:")))
      << qPrintable(texts.join('|'));
  EXPECT_TRUE(texts.contains(QStringLiteral("1,50 KB (1.536 Bytes)")))
      << qPrintable(texts.join('|'));
  // Give the window manager time to frame it and the labels time to paint.
  PumpUntil([] { return false; }, std::chrono::seconds(1));
  const QRect frame = dialog->frameGeometry();
  const QPixmap shot =
      dialog->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const QString path =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("file_properties.png");
  ASSERT_TRUE(shot.save(path, "PNG"));
  std::printf("screenshot: %s\n", qPrintable(path));

  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", QString::number(dialog->winId())}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  EXPECT_TRUE(PumpUntil([&dialog] { return dialog.isNull(); }));
  SetDefaultLocale(previous);
}

}  // namespace
}  // namespace qz::test
