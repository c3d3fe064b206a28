#include "windows/register_windows.h"

#include <QCursor>

#include "core/run/lifecycle.h"
#include "core/views/view_registry.h"
#include "core/writers/writer_table.h"
#include "services/window_service.h"
#include "windows/drag_drop/drag_drop_record.h"
#include "windows/service/service_window.h"
#include "windows/status/status_service.h"
#include "windows/view/f_view.h"
#include "windows/view/shape_elements.h"
#include "windows/view/view_functions.h"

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
  ViewState& views = Views();
  views.CreateView = CreateScriptView;
  views.CursorPos = [] { return QCursor::pos(); };
  Windows().CloseAllViews = CloseAllViews;
  Windows().ResetDragDrop = ResetDragDrop;
  SysVarWriters().shape = [](const std::string& id, const std::string& property,
                             std::string& value) { SetShapeProps(id, property, {}, value); };
  Lifecycle().resumeSources.push_back(ScriptWindowOpen);
  Lifecycle().onQuitProgram.push_back(EndHostedControlsOfViews);
  RegisterServiceWindow();
  RegisterStatusWindow();
}

}  // namespace qz
