#pragma once
// Script windows in a label fixture: the window subsystem and the run's display
// part registered, windows made through the core's factory as the window command
// will, and every window closed by the program's own unload before the runtime
// goes.
#include <QApplication>
#include <memory>
#include <string>

#include "core/views/view_registry.h"
#include "display/run/register_run_display.h"
#include "support/label_fixture.h"
#include "window_commands/register_window_commands.h"
#include "windows/register_windows.h"
#include "windows/view/f_view.h"
#include "windows/view/view_functions.h"

namespace qz::test {

class ViewFixture : public LabelFixture {
 protected:
  ViewFixture() {
    RegisterRunDisplay();
    RegisterWindows();
    RegisterWindowCommands();
  }
  ~ViewFixture() override {
    for (const std::shared_ptr<F_View>& view : OpenViews()) {
      view->Form().Close(forms::unload::kProgram);
    }
    QApplication::processEvents();
  }

  static std::shared_ptr<F_View> NewView(const std::string& tag = {}, bool shown = true) {
    auto view = std::dynamic_pointer_cast<F_View>(Views().CreateView());
    view->SetTag(tag);
    if (shown) view->Form().Show();
    return view;
  }
  static void Pump() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
};

}  // namespace qz::test
