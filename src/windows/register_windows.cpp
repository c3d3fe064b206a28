#include "windows/register_windows.h"

#include <QCursor>

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/views/view_registry.h"
#include "model/script/command_numbers.h"
#include "services/window_service.h"
#include "sysvars/writer/writer_table.h"
#include "windows/element_cmd/element_cmd.h"
#include "windows/service/service_window.h"
#include "windows/values/window_values.h"
#include "windows/view/f_view.h"
#include "windows/view/shape_elements.h"
#include "windows/view/view_functions.h"
#include "windows/window_cmd/window_cmd.h"

namespace qz {
namespace {

std::shared_ptr<ScriptView> CreateScriptView() {
  auto view = std::make_shared<F_View>();
  Views().gViews.push_back(view);
  view->Form_Load();
  return view;
}

bool ScriptWindowOpen() {
  for (const std::shared_ptr<F_View>& view : OpenViews()) {
    if (view->Visible() && !view->IsClosing) return true;
  }
  return false;
}

}  // namespace

void RegisterWindows() {
  Dispatch().commands[kElementCommand] = ElementCmd;
  ViewState& views = Views();
  views.CreateView = CreateScriptView;
  views.CursorPos = [] { return QCursor::pos(); };
  Windows().CloseAllViews = CloseAllViews;
  RegisterWindowValues();
  SysVarWriters().shape = [](const std::string& id, const std::string& property,
                             std::string& value) { SetShapeProps(id, property, {}, value); };
  Lifecycle().resumeSources.push_back(ScriptWindowOpen);
  RegisterServiceWindow();
  Dispatch().commands[kScriptWindowCommand] = ScriptWindowCmd;
}

}  // namespace qz
