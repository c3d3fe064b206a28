// Blocking input and typing keys on a real X server with a window manager: a
// window with a text element is built through the forms layer, SYSTEM writes
// and the SENDETASTEN keyword are assigned as a script assigns them, and xdotool
// types as a person would. A screenshot of the window after the typing is saved
// beside the test binary (input_block.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/expressions/units.h"
#include "core/run/lifecycle.h"
#include "core/views/view_registry.h"
#include "display/x11/system_input.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "program/register_all.h"
#include "support/event_pump.h"
#include "support/x11_input.h"
#include "windows/forms/form.h"
#include "windows/view/f_view.h"

namespace qz::test {
namespace {

class InputBlockX11 : public ::testing::Test {
 protected:
  InputBlockX11() { RegisterAll(); }
  ~InputBlockX11() override {
    X11UnblockInput();
    for (const auto& view : Views().gViews) {
      if (auto* script = dynamic_cast<F_View*>(view.get())) {
        script->Form().Close(forms::unload::kProgram);
      }
    }
    QApplication::processEvents();
  }

  static void Assign(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }

  // A shown window with one text element that has the focus.
  forms::Control* ShowTextWindow() {
    view_ = std::dynamic_pointer_cast<F_View>(Views().CreateView());
    forms::Form& form = view_->Form();
    form.SetCaption("Sperre");
    form.SetOuterTwips({1500, 1500, 90 * kTwipsPerMm, 30 * kTwipsPerMm});
    forms::Control* text = form.Load(forms::ControlKind::kText);
    text->SetTag("Feld");
    text->SetGeometry({10, 8, 60, 8});
    text->SetVisible(true);
    form.Show();
    QWidget* window = form.Widget();
    // The window manager may still be starting when the first window shows: it
    // then never activates it, so the window is shown once more.
    const auto active = [window] { return window->isVisible() && window->isActiveWindow(); };
    if (!PumpUntil(active)) {
      window->hide();
      PumpFor(std::chrono::milliseconds(300));
      form.Show();
    }
    if (!PumpUntil(active)) {
      ADD_FAILURE() << "the window did not become active";
      return nullptr;
    }
    PumpFor(std::chrono::milliseconds(300));
    const QPoint field = text->Widget()->geometry().center();
    if (!Xdotool({"mousemove", "--window", QString::number(view_->Handle()),
                  QString::number(field.x()), QString::number(field.y()), "click", "1"})) {
      ADD_FAILURE() << "xdotool could not click the text element";
      return nullptr;
    }
    return text;
  }

  static std::string TextOf(forms::Control& control) {
    std::string text;
    control.Get("Text", text);
    return text;
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  std::shared_ptr<F_View> view_;
};

TEST_F(InputBlockX11, TypingDoesNotArriveWhileInputIsBlockedAndSentKeysDo) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_EQ(QApplication::platformName(), "xcb");
  forms::Control* text = ShowTextWindow();
  ASSERT_NE(text, nullptr);

  Assign("SYSTEM.MAUSTASTATURSPERREN", "1");
  ASSERT_TRUE(X11InputBlocked());
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "xy"}));
  PumpFor(std::chrono::milliseconds(400));
  EXPECT_EQ(TextOf(*text), "");

  Assign("SYSTEM.MAUSTASTATURSPERREN", "0");
  EXPECT_FALSE(X11InputBlocked());
  Assign("SENDETASTEN", "ab+c");
  EXPECT_TRUE(PumpUntil([text] { return TextOf(*text) == "abC"; })) << TextOf(*text);
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "d"}));
  EXPECT_TRUE(PumpUntil([text] { return TextOf(*text) == "abCd"; })) << TextOf(*text);

  QWidget* window = view_->Form().Widget();
  const QRect frame = window->frameGeometry();
  const QPixmap shot =
      window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const QString png =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("input_block.png");
  ASSERT_TRUE(shot.save(png, "PNG"));
  std::printf("screenshot: %s\n", qPrintable(png));
}

TEST_F(InputBlockX11, CtrlAltDeleteAndTheRunsStopReleaseTheBlock) {
  ASSERT_TRUE(kQtOnX11);
  Assign("SYSTEM.MAUSTASTATURSPERREN", "1");
  ASSERT_TRUE(X11InputBlocked());
  ASSERT_TRUE(Xdotool({"key", "ctrl+alt+Delete"}));
  EXPECT_TRUE(PumpUntil([] { return !X11InputBlocked(); }));

  Assign("SYSTEM.MAUSTASTATURSPERREN", "2-1");
  ASSERT_TRUE(X11InputBlocked());
  for (const auto& stop : Lifecycle().onStopRun) stop();
  EXPECT_FALSE(X11InputBlocked());
}

TEST_F(InputBlockX11, SentKeyCodesAndBadKeyTextsStayInBounds) {
  ASSERT_TRUE(kQtOnX11);
  forms::Control* text = ShowTextWindow();
  ASSERT_NE(text, nullptr);
  // An open brace breaks the syntax; 300 does not fit a byte: nothing is typed.
  Assign("SENDETASTEN", "{ENTER");
  Assign("SENDETASTENCODE", "300");
  Assign("SENDETASTENCODE", "-1");
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(TextOf(*text), "");
  // 75 is K: down without its key-up (the server may repeat it meanwhile); the
  // program end sends the key-up, after which typing goes on normally.
  Assign("SENDETASTENCODE", "75");
  EXPECT_TRUE(PumpUntil([text] { return TextOf(*text).starts_with("k"); })) << TextOf(*text);
  ReleaseKeysSentDown();
  PumpFor(std::chrono::milliseconds(200));
  const std::string before = TextOf(*text);
  EXPECT_EQ(before.find_first_not_of('k'), std::string::npos) << before;
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "z"}));
  EXPECT_TRUE(PumpUntil([text, before] { return TextOf(*text) == before + "z"; })) << TextOf(*text);
}

}  // namespace
}  // namespace qz::test
