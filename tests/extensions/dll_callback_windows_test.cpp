// The host callback's window requests as script windows see them: REFRESH
// paints the current window at once (before the event loop runs again) and no
// other, ACTIVATE makes an existing window current and never makes one.
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/views/view_registry.h"
#include "extensions/dll_plugins/dll_callback.h"
#include "support/view_fixture.h"
#include "window_extensions/dll_plugins/plugin_desktop.h"

namespace qz {
namespace {

// Counts the paint events a window receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  int painted = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++painted;
    return false;
  }
};

class DllCallbackWindows : public test::ViewFixture {
 protected:
  DllCallbackWindows() {
    RegisterDllPluginDesktop();
    for (const char* tag : {"Eins", "Zwei"}) {
      views_[tag] = NewView(tag);
      counters_[tag] = new PaintCounter(views_[tag]->Form().Widget());
    }
    Pump();
  }
  void ResetCounts() {
    Pump();
    for (auto& [tag, counter] : counters_) counter->painted = 0;
  }
  static std::string CurrentTag() {
    const auto* view = dynamic_cast<F_View*>(Views().gCurrentView.get());
    return view ? view->Tag() : std::string("-");
  }

  std::map<std::string, std::shared_ptr<F_View>> views_;
  std::map<std::string, PaintCounter*> counters_;
};

TEST_F(DllCallbackWindows, RefreshPaintsTheCurrentWindowAtOnce) {
  struct Case {
    const char* current;  // "" for no current window
    int einsPainted;
    int zweiPainted;
  };
  const Case cases[] = {{"Eins", 1, 0}, {"Zwei", 0, 1}, {"", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    Views().gCurrentView = *c.current ? views_[c.current] : nullptr;
    ResetCounts();
    EXPECT_EQ(DllCallback("refresh", "", -1, 0, nullptr), 0);
    // Counted before any event is processed: the paint happened inside the call.
    EXPECT_EQ(counters_["Eins"]->painted, c.einsPainted);
    EXPECT_EQ(counters_["Zwei"]->painted, c.zweiPainted);
  }
}

TEST_F(DllCallbackWindows, ActivateSelectsAnExistingWindowOnly) {
  struct Case {
    const char* name;
    const char* current;  // the current window after the request
  };
  // Names in any case; only the part before a "." counts; a window that does
  // not exist is not made and the current one stays.
  const Case cases[] = {
      {"Eins", "Eins"}, {"zwei", "Zwei"}, {"Eins.Knopf", "Eins"}, {"Fehlt", "Eins"}, {"", "Eins"},
  };
  Views().gCurrentView = views_["Zwei"];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DllCallback("ACTIVATE", c.name, -1, 0, nullptr), 0);
    EXPECT_EQ(CurrentTag(), c.current);
  }
  EXPECT_EQ(OpenViews().size(), 2U);
}

}  // namespace
}  // namespace qz
