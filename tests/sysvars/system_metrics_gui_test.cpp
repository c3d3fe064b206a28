// SYSTEM.METRIK with a GUI application: the classic metric numbers answer from
// the primary screen and the application's style; unknown numbers give 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <string>

#include "core/substitution/substitution.h"
#include "platform/runtime.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz::test {
namespace {

class SystemMetrics : public ::testing::Test {
 protected:
  SystemMetrics() {
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(SystemMetrics, ClassicNumbersAnswerFromTheScreenAndTheStyle) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  QStyle* style = QApplication::style();
  ASSERT_NE(style, nullptr);
  const struct {
    int index;
    int value;
  } cases[] = {
      {0, screen->geometry().width()},
      {1, screen->geometry().height()},
      {2, style->pixelMetric(QStyle::PM_ScrollBarExtent)},
      {5, 1},
      {11, style->pixelMetric(QStyle::PM_LargeIconSize)},
      {43, 3},
      {49, style->pixelMetric(QStyle::PM_SmallIconSize)},
      {78, screen->virtualGeometry().width()},
      {80, static_cast<int>(QGuiApplication::screens().size())},
      {18, 0},
      {-1, 0},
      {99999, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SubstVars("[Qz.SYSTEM.METRIK " + std::to_string(c.index) + "]"),
              std::to_string(c.value))
        << c.index;
  }
}

}  // namespace
}  // namespace qz::test
