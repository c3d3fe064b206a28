// Drag and drop on a real X server with a window manager, as a person drags:
// xdotool presses the mouse on a button whose drag mode is 1, moves it step by
// step onto a text element whose drop mode is 1 and lets go. The script's labels
// fill the drag's data at the start, accept or refuse it over the target, read
// it at the drop and hear the effect at the end. A screenshot is saved beside
// the test binary (drag_drop.png).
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

class DragDropX11 : public ::testing::Test {
 protected:
  DragDropX11() {
    RegisterAll();
    ProgramEnd().endProcess = [](int) { std::_Exit(90); };
  }
  ~DragDropX11() override {
    qz::Run().gRunning = false;
    for (const auto& view : Views().gViews) {
      if (auto* script = dynamic_cast<F_View*>(view.get())) {
        script->Form().Close(forms::unload::kProgram);
      }
    }
    QApplication::processEvents();
  }

  static std::string TraceText() { return CurrentScript().Variables->GetVar("t"); }

  // Runs a script whose first line waits endlessly, so its labels answer events.
  void StartScript() {
    const std::string path = harness_.WriteScript(
        "ziehen.QZ4", {
                          "^Ziehen",
                          "V81",
                          Assign("DRAGDROP.DATEIMASKE", "*.TXT"),
                          Line("31", {"E"}),
                          Label("Anzeige_Element_Quelle_DragStart"),
                          Assign("DRAGDROP.DRAGDATEN", "1;Hallo Welt"),
                          Trace("Start"),
                          Return(),
                          Label("Anzeige_Element_Ziel_Drag"),
                          Assign("DRAGDROP.AKTION", "1"),
                          Assign("gezogen", "[Qz.DRAGDROP.STATUS]"),
                          Return(),
                          Label("Anzeige_Element_Ziel_Drop"),
                          Trace("Drop [Qz.DRAGDROP.DATEN]"),
                          Return(),
                          Label("Anzeige_Liste_Dateien_Drop"),
                          Trace("Dateien [Qz.DRAGDROP.DATEIANZAHL] [Qz.DRAGDROP.DATEI(2)]"),
                          Return(),
                          Label("Anzeige_Element_Quelle_DragEnde"),
                          Trace("Ende [Qz.DRAGDROP.LETZTEAKTION]"),
                          Return(),
                      });
    int32_t startPos = 0;
    ASSERT_TRUE(LoadScriptFile(path, startPos));
    int32_t start = 1;
    int16_t mode = runmode::kMain;
    RunScript(start, mode);
    ASSERT_TRUE(qz::Run().gRunning);
  }

  static forms::Control* Add(forms::Form& form, forms::ControlKind kind, const std::string& id,
                             const QRectF& mm) {
    forms::Control* control = form.Load(kind);
    control->SetTag(id);
    control->SetGeometry(mm);
    control->SetVisible(true);
    return control;
  }

  // Presses the left button on one widget, moves in steps to the other, lets go:
  // one xdotool run, because the drag's own loop runs inside the first move.
  static void Drag(const QString& window, QWidget* from, QWidget* to) {
    const QPoint start = from->geometry().center();
    const QPoint end = to->geometry().center();
    QStringList steps = {"mousemove",
                         "--window",
                         window,
                         QString::number(start.x()),
                         QString::number(start.y()),
                         "mousedown",
                         "1",
                         "sleep",
                         "0.1"};
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
      const QPoint at = start + (end - start) * i / kSteps;
      steps << "mousemove"
            << "--window" << window << QString::number(at.x()) << QString::number(at.y()) << "sleep"
            << "0.05";
    }
    steps << "mousemove"
          << "--window" << window << QString::number(end.x() + 1) << QString::number(end.y())
          << "sleep"
          << "0.2"
          << "mouseup"
          << "1";
    ASSERT_TRUE(Xdotool(steps));
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  ScriptHarness harness_;
};

TEST_F(DragDropX11, ADraggedTextReachesTheTargetsDropLabelAndARefusedDropEndsWithNone) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_EQ(QApplication::platformName(), "xcb");
  StartScript();
  auto view = std::dynamic_pointer_cast<F_View>(Views().CreateView());
  forms::Form& form = view->Form();
  form.SetCaption("Ziehen und Ablegen");
  form.SetOuterTwips({1500, 1500, 120 * kTwipsPerMm, 60 * kTwipsPerMm});
  forms::Control* source = Add(form, forms::ControlKind::kButton, "Quelle", {10, 10, 35, 10});
  source->Set("Caption", "Zieh mich");
  ASSERT_EQ(source->Set("OLEDragMode", "1"), forms::PropResult::kOk);
  forms::Control* target = Add(form, forms::ControlKind::kText, "Ziel", {60, 10, 45, 10});
  ASSERT_EQ(target->Set("OLEDropMode", "1"), forms::PropResult::kOk);
  forms::Control* refusing = Add(form, forms::ControlKind::kText, "Nein", {60, 30, 45, 10});
  ASSERT_EQ(refusing->Set("OLEDropMode", "1"), forms::PropResult::kOk);
  form.Show();
  QWidget* window = form.Widget();
  window->activateWindow();
  ASSERT_TRUE(PumpUntil([window] { return window->isVisible(); }));
  PumpFor(std::chrono::milliseconds(500));
  const QString id = QString::number(view->Handle());
  // A click on the bare window first, as a person brings it to the front.
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, "5", "5", "click", "1"}));
  ASSERT_TRUE(PumpUntil([window] { return window->isActiveWindow(); }));

  Drag(id, source->Widget(), target->Widget());
  EXPECT_TRUE(PumpUntil([] { return TraceText().find("Ende") != std::string::npos; }))
      << TraceText();
  EXPECT_EQ(TraceText(), "Start;Drop Hallo Welt;Ende 1;");
  EXPECT_EQ(CurrentScript().Variables->GetVar("gezogen"), "2");

  CurrentScript().Variables->SetVar("t", "");
  Drag(id, source->Widget(), refusing->Widget());
  EXPECT_TRUE(PumpUntil([] { return TraceText().find("Ende") != std::string::npos; }))
      << TraceText();
  EXPECT_EQ(TraceText(), "Start;Ende 0;");

  PumpFor(std::chrono::milliseconds(300));
  const QRect frame = window->frameGeometry();
  const QPixmap shot =
      window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const QString png =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("drag_drop.png");
  ASSERT_TRUE(shot.save(png, "PNG"));
  std::printf("screenshot: %s\n", qPrintable(png));
}

TEST_F(DragDropX11, FilesFromAnotherProgramLandOnAList) {
  ASSERT_TRUE(kQtOnX11);
  StartScript();
  auto view = std::dynamic_pointer_cast<F_View>(Views().CreateView());
  forms::Form& form = view->Form();
  form.SetCaption("Dateiliste");
  form.SetOuterTwips({6000, 1500, 100 * kTwipsPerMm, 60 * kTwipsPerMm});
  forms::Control* list = Add(form, forms::ControlKind::kList, "Dateien", {5, 5, 85, 40});
  ASSERT_EQ(list->Set("OLEDropMode", "1"), forms::PropResult::kOk);
  form.Show();
  QWidget* window = form.Widget();
  ASSERT_TRUE(PumpUntil([window] { return window->isVisible(); }));

  QProcess source;
  const std::optional<QPoint> started =
      StartDragSource(source, {"/tmp/brief.txt", "/tmp/notiz.txt"});
  ASSERT_TRUE(started);
  const QPoint from = *started;
  const QPoint to = list->Widget()->mapToGlobal(list->Widget()->rect().center());
  ASSERT_TRUE(Xdotool(
      {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}));
  constexpr int kSteps = 15;
  for (int i = 1; i <= kSteps; ++i) {
    const QPoint at = from + (to - from) * i / kSteps;
    ASSERT_TRUE(
        Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.05"}));
  }
  ASSERT_TRUE(Xdotool({"mousemove", QString::number(to.x() + 1), QString::number(to.y()), "sleep",
                       "0.2", "mouseup", "1"}));
  EXPECT_TRUE(PumpUntil([] { return TraceText().find("Dateien") != std::string::npos; }))
      << TraceText();
  EXPECT_EQ(TraceText(), "Dateien 2 /tmp/notiz.txt;");
  EXPECT_TRUE(PumpUntil([&] { return source.state() == QProcess::NotRunning; }));
  EXPECT_TRUE(source.readAllStandardOutput().contains("dropped 1"));
  if (source.state() != QProcess::NotRunning) source.kill();
}

}  // namespace
}  // namespace qz::test
