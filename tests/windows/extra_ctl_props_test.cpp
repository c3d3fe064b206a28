// Extra element properties kept per window without regard to case.
#include "windows/view/extra_ctl_props.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(ExtraCtlProps, KeysIgnoreCaseAndASecondSetReplaces) {
  ExtraCtlProps props;
  props.Set("\xC4nderung_Ber\xFChrtBild", "eins");
  EXPECT_EQ(props.Get("\xE4nderung_ber\xFChrtbild"), "eins");
  props.Set("\xE4NDERUNG_BER\xDCHRTBILD", "zwei");
  EXPECT_EQ(props.Get("\xC4nderung_Ber\xFChrtBild"), "zwei");
  EXPECT_EQ(props.Size(), 1u);
  EXPECT_EQ(props.Get("andere_BerührtBild"), "");
  props.Clear();
  EXPECT_EQ(props.Get("\xC4nderung_Ber\xFChrtBild"), "");
}

TEST(ExtraCtlProps, MissingWindowReadsEmptyAndWritesNothing) {
  SetExtraCtlProp(nullptr, "ID", "AutoResizeTyp", "3");
  EXPECT_EQ(GetExtraCtlProp(nullptr, "ID", "AutoResizeTyp"), "");
}

}  // namespace
}  // namespace qz
