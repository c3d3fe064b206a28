// Element events on a real X server with a window manager, end to end: a real
// script file with its event labels is loaded and run (it waits endlessly, so
// the run stays active on its events); a window with a button and a text
// element is built through the forms layer, as no script command opens one yet;
// xdotool clicks the button and types into the text element, and the labels
// that ran are read back from the script's own trace variable. A screenshot of
// the window is saved beside the test binary (element_events.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/expressions/units.h"
#include "core/run/program_end.h"
#include "core/run/run_loop.h"
#include "core/run/script_loading.h"
#include "core/views/view_registry.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/event_pump.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "windows/forms/form.h"
#include "windows/view/f_view.h"

namespace qz::test {
namespace {

class ElementEventsX11 : public ::testing::Test {
 protected:
  ElementEventsX11() {
    RegisterAll();
    ProgramEnd().endProcess = [](int) { std::_Exit(90); };  // the program must go on
  }
  ~ElementEventsX11() override {
    qz::Run().gRunning = false;
    for (const auto& view : Views().gViews) {
      if (auto* script = dynamic_cast<F_View*>(view.get())) {
        script->Form().Close(forms::unload::kProgram);
      }
    }
    QApplication::processEvents();
  }

  // The script's trace: "<label>;" for each label that ran.
  static std::string TraceText() { return CurrentScript().Variables->GetVar("t"); }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  ScriptHarness harness_;
};

TEST_F(ElementEventsX11, APersonClicksTheButtonAndTypesIntoTheTextElement) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_EQ(QApplication::platformName(), "xcb");
  const std::string path =
      harness_.WriteScript("ereignisse.QZ4", {
                                                 "^Ereignisse",
                                                 "V81",
                                                 Line("31", {"E"}),
                                                 Label("Anzeige_Element_OK_Klick"),
                                                 Trace("Klick"),
                                                 Return(),
                                                 Label("Anzeige_Element_Name_Verändert"),
                                                 Trace("Verändert"),
                                                 Return(),
                                                 Label("Anzeige_Taste_Unten_13"),
                                                 Trace("Enter"),
                                                 Return(),
                                             });
  int32_t startPos = 0;
  ASSERT_TRUE(LoadScriptFile(path, startPos));
  int32_t start = 1;
  int16_t mode = runmode::kMain;
  RunScript(start, mode);
  ASSERT_TRUE(qz::Run().gRunning);  // the endless wait keeps the run on its events

  auto view = std::dynamic_pointer_cast<F_View>(Views().CreateView());
  forms::Form& form = view->Form();
  form.SetCaption("Ereignisse");
  form.SetOuterTwips({1500, 1500, 100 * kTwipsPerMm, 45 * kTwipsPerMm});
  forms::Control* ok = form.Load(forms::ControlKind::kButton);
  ok->SetTag("OK");
  ok->SetGeometry({10, 10, 30, 10});
  ok->Set("Caption", "OK");
  ok->SetVisible(true);
  forms::Control* name = form.Load(forms::ControlKind::kText);
  name->SetTag("Name");
  name->SetGeometry({10, 25, 70, 8});
  name->SetVisible(true);
  form.Show();
  QWidget* window = form.Widget();
  ASSERT_TRUE(PumpUntil([window] { return window->isVisible() && window->isActiveWindow(); }));
  PumpFor(std::chrono::milliseconds(500));

  const QString id = QString::number(view->Handle());
  const QPoint button = ok->Widget()->geometry().center();
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, QString::number(button.x()),
                       QString::number(button.y()), "click", "1"}));
  EXPECT_TRUE(PumpUntil([] { return TraceText().find("Klick;") != std::string::npos; }))
      << TraceText();

  const QPoint field = name->Widget()->geometry().center();
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, QString::number(field.x()),
                       QString::number(field.y()), "click", "1"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Hallo"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  const std::string typed =
      "Klick;Ver\xE4ndert;Ver\xE4ndert;Ver\xE4ndert;Ver\xE4ndert;Ver\xE4ndert;Enter;";
  EXPECT_TRUE(PumpUntil([&typed] { return TraceText() == typed; })) << TraceText();
  std::string text;
  name->Get("Text", text);
  EXPECT_EQ(text, "Hallo");
  EXPECT_EQ(view->ButtonID, "Name");
  EXPECT_EQ(view->AnzeigeKeyCode, 13);

  PumpFor(std::chrono::milliseconds(300));
  const QRect frame = window->frameGeometry();
  const QPixmap shot =
      window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const QString png =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("element_events.png");
  ASSERT_TRUE(shot.save(png, "PNG"));
  std::printf("screenshot: %s\n", qPrintable(png));
}

}  // namespace
}  // namespace qz::test
