#pragma once
// Tests of the run time's own Qt dialogs on the offscreen platform: without a
// dialog log or answers file the dialog service shows them for real (a timer
// of the test finds and answers them); the service is reset afterwards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dialogs/dialogs.h"

namespace qz::test {

class QtDialogsShown : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QUAZOR_DIALOG_LOG");
    unsetenv("QUAZOR_DIALOG_ANSWERS");
    ResetDialogService();
    ShowQtDialogsWithoutDisplay();
  }
  void TearDown() override { ResetDialogService(); }
};

}  // namespace qz::test
