// The display part of a run's start and end: the screen's resolution taken for
// the units, and the mouse pointer given back; both do nothing while the display
// part is not registered.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "core/expressions/units.h"
#include "core/run/program_end.h"
#include "core/run/run_display.h"
#include "display/run/register_run_display.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

class RunDisplayTest : public RunFixture {
 protected:
  ~RunDisplayTest() override {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  }
};

TEST_F(RunDisplayTest, ThePointerIsGivenBackOnlyWithTheDisplayPart) {
  for (const bool registered : {false, true}) {
    SCOPED_TRACE(registered);
    FreshRuntime();
    if (registered) RegisterRunDisplay();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    ResetMousePointer();
    EXPECT_EQ(QGuiApplication::overrideCursor() == nullptr, registered);
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  }
}

TEST_F(RunDisplayTest, TheScreenIsMeasuredOnlyWithTheDisplayPart) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const double otherDotsPerInch = 3 * screen->logicalDotsPerInchX() + 7;
  for (const bool registered : {false, true}) {
    SCOPED_TRACE(registered);
    FreshRuntime();
    if (registered) RegisterRunDisplay();
    SetScreenResolution(otherDotsPerInch, otherDotsPerInch);
    RunDisplay().takeScreenMetrics();
    const double dotsPerInchX = registered ? screen->logicalDotsPerInchX() : otherDotsPerInch;
    const double dotsPerInchY = registered ? screen->logicalDotsPerInchY() : otherDotsPerInch;
    EXPECT_DOUBLE_EQ(Units().twipsPerPixelX, 1440 / dotsPerInchX);
    EXPECT_DOUBLE_EQ(Units().twipsPerPixelY, 1440 / dotsPerInchY);
  }
}

}  // namespace
}  // namespace qz::test
