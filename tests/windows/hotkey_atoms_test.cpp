// The pieces of the hotkeys that need no X server: the script's modifier bits
// become the system's (Shift and Alt swap places), the system's bits become X
// modifier masks, the atom table hands out sign-extended numbers held per name
// in any case, and a hotkey that cannot be had keeps no atom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/x11/global_hotkeys.h"
#include "platform/runtime.h"
#include "windows/service/global_atoms.h"
#include "windows/service/hotkey.h"

namespace qz::test {
namespace {

class HotkeyAtoms : public ::testing::Test {
 protected:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(HotkeyAtoms, ScriptModifiersSwapShiftAndAlt) {
  const struct {
    int script;
    int system;
  } cases[] = {{0, 0}, {1, 4}, {2, 2}, {4, 1},  {5, 5}, {3, 6},
               {6, 3}, {7, 7}, {8, 8}, {9, 12}, {12, 9}};
  for (const auto& c : cases) EXPECT_EQ(ScriptToSystemModifiers(c.script), c.system) << c.script;
}

TEST_F(HotkeyAtoms, SystemModifiersBecomeXMasks) {
  // X: ShiftMask 1, ControlMask 4, Mod1Mask 8, Mod4Mask 64.
  const struct {
    int system;
    unsigned mask;
  } cases[] = {{0, 0u}, {1, 8u}, {2, 4u}, {4, 1u}, {8, 64u}, {15, 77u}, {16, 0u}};
  for (const auto& c : cases) EXPECT_EQ(XModifierMask(c.system), c.mask) << c.system;
  // A window's modifiers pass untranslated: 1 is Alt there.
  EXPECT_EQ(XModifierMask(1), XModifierMask(ScriptToSystemModifiers(4)));
}

TEST_F(HotkeyAtoms, AtomsAreHeldPerNameInAnyCase) {
  const int32_t first = AddGlobalAtom("QzHKA");
  EXPECT_EQ(first, static_cast<int16_t>(0xC000));
  EXPECT_LT(first, 0);
  EXPECT_EQ(AddGlobalAtom("qzhka"), first);  // a second hold
  const int32_t second = AddGlobalAtom("HotKeyAnzeige");
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(AddGlobalAtom(""), 0);
  EXPECT_EQ(GlobalAtomCount(), 2u);

  DeleteGlobalAtom(first);
  EXPECT_EQ(GlobalAtomCount(), 2u);  // still held once
  DeleteGlobalAtom(first);
  EXPECT_EQ(GlobalAtomCount(), 1u);
  DeleteGlobalAtom(first);  // no longer held: nothing
  DeleteGlobalAtom(0);
  EXPECT_EQ(GlobalAtomCount(), 1u);
  // The freed number is the lowest and is given out again.
  EXPECT_EQ(AddGlobalAtom("QzHKB"), first);
  DeleteGlobalAtom(second);
}

TEST_F(HotkeyAtoms, TheTableEndsAtTheLastNumber) {
  std::vector<int32_t> atoms;
  for (int i = 0; i < 0x4000; ++i) atoms.push_back(AddGlobalAtom("n" + std::to_string(i)));
  EXPECT_EQ(atoms.back(), -1);  // 0xFFFF
  EXPECT_EQ(AddGlobalAtom("eins zu viel"), 0);
  DeleteGlobalAtom(atoms[7]);
  EXPECT_EQ(AddGlobalAtom("eins zu viel"), atoms[7]);
}

// The unit tests run on Qt's offscreen platform: X11 grabs are not there, so
// every registration fails and leaves no atom behind.
TEST_F(HotkeyAtoms, AHotkeyThatCannotBeHadKeepsNoAtom) {
  for (const int key : {65, 0, 7, -5}) {
    clHotkey hotkey;
    hotkey.ID = "A";
    hotkey.Key = static_cast<int16_t>(key);
    EXPECT_EQ(hotkey.SetHK(), 0) << key;
    EXPECT_EQ(hotkey.Atom(), 0);
    EXPECT_EQ(GlobalAtomCount(), 0u);
  }
  EXPECT_FALSE(GrabGlobalHotkey(-16384, 65, 2));
  EXPECT_FALSE(AnyGlobalHotkeyGrabbed());
}

}  // namespace
}  // namespace qz::test
