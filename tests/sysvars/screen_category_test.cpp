// The BILDSCHIRM reader over a fake pair of monitors (96 dpi: 15 twips a pixel),
// read as a script reads it; and the writer's refusal of a mode no device has.
#include <gtest/gtest.h>

#include <cmath>

#include "core/expressions/units.h"
#include "display/screens/monitors.h"
#include "support/category_fixture.h"

namespace qz::test {
namespace {

std::string Mm(double pixels) {
  return FormatNumber(std::round(pixels * 15 / kTwipsPerMm * 100) / 100);
}

class ScreenCategory : public CategoryTest {
 protected:
  ScreenCategory() {
    SetMonitorSource([] {
      return std::vector<MonitorRecord>{
          {"DP-1", {0, 0, 1280, 1024}, {0, 0, 1280, 990}, 1, 32},
          {"HDMI-1", {1280, 100, 1024, 768}, {1280, 100, 1024, 740}, 0, 32}};
    });
  }
  ~ScreenCategory() override { SetMonitorSource(nullptr); }
};

TEST_F(ScreenCategory, MonitorKeys) {
  ExpectReads({
      {"[Qz.BILDSCHIRM.ANZAHL]", "2"},
      {"[Qz.BILDSCHIRM.ANZAHLGES]", "3"},
      {"[Qz.BILDSCHIRM.PRIM\xC4R]", "1"},
      {"[Qz.BILDSCHIRM.GLEICHEFORMATE]", "1"},
      {"[Qz.BILDSCHIRM(2).NAME]", "HDMI-1"},
      {"[Qz.BILDSCHIRM.NAME(2)]", "HDMI-1"},
      {"[Qz.BILDSCHIRM(0).BREITEP]", "1280"},
      {"[Qz.BILDSCHIRM(-1).BREITEP]", "1280"},
      {"[Qz.BILDSCHIRM.BREITEP]", "1280"},
      {"[Qz.BILDSCHIRM(99).BREITEP]", "0"},
      {"[Qz.BILDSCHIRM(99).AKTIV]", "0"},
      {"[Qz.BILDSCHIRM(2).AKTIV]", "1"},
      {"[Qz.BILDSCHIRM(2).XP]", "1280"},
      {"[Qz.BILDSCHIRM(2).YP]", "100"},
      {"[Qz.BILDSCHIRM(2).X]", Mm(1280)},
      {"[Qz.BILDSCHIRM(2).FLAGS]", "0"},
      {"[Qz.BILDSCHIRM.FLAGS]", "1"},
      {"[Qz.BILDSCHIRM.BREITE]", Mm(1279)},
      {"[Qz.BILDSCHIRM.BREITE(1)]", Mm(1280)},
      {"[Qz.BILDSCHIRM.H\xD6HE(2)]", Mm(768)},
      {"[Qz.BILDSCHIRM(2).H\xD6HEP]", "768"},
      {"[Qz.BILDSCHIRM.INNENBREITEP]", "1279"},
      {"[Qz.BILDSCHIRM.INNENBREITEP(1)]", "1280"},
      {"[Qz.BILDSCHIRM.INNENH\xD6HEP(2)]", "740"},
      {"[Qz.BILDSCHIRM.INNENH\xD6HE]", Mm(989)},
      {"[Qz.BILDSCHIRM.DESKTOPBREITEP]", "2304"},
      {"[Qz.BILDSCHIRM.DESKTOPH\xD6HEP]", "1024"},
      {"[Qz.BILDSCHIRM.DESKTOPBREITE]", Mm(2304)},
      {"[Qz.BILDSCHIRM.ANPOSITION 10;10]", "1"},
      {"[Qz.BILDSCHIRM.ANPOSITION " + FormatNumber(1300 * 15 / kTwipsPerMm) + ";50]", "2"},
      {"[Qz.BILDSCHIRM.ANPOSITION 1000;1000]", "0"},
      {"[Qz.BILDSCHIRM.FARBEN]", "4294967296"},
      {"[Qz.BILDSCHIRM.MMPERPIXEL]", FormatNumber(15 / kTwipsPerMm)},
      {"[Qz.BILDSCHIRM.PIXELPERMM]", FormatNumber(kTwipsPerMm / 15)},
      {"[Qz.BILDSCHIRM.XYZ]", "BILDSCHIRM.XYZ"},
  });
}

TEST_F(ScreenCategory, DeviceKeysWithoutX11GiveNothing) {
  // The tests run on Qt's offscreen platform: there is no display device.
  ExpectReads({
      {"[Qz.BILDSCHIRM.GER\xC4TE]", "0"},
      {"[Qz.BILDSCHIRM.GER\xC4TENAME]", ""},
      {"[Qz.BILDSCHIRM.GER\xC4TENUMMER]", ""},
      {"[Qz.BILDSCHIRM.MONITORNUMMER]", ""},
      {"[Qz.BILDSCHIRM.AUFL\xD6SUNG]", "0;0;0;0"},
      {"[Qz.BILDSCHIRM.AUFL\xD6SUNGEN 0;0;32]", ""},
      {"[Qz.BILDSCHIRM.FREQUENZ]", "0"},
  });
}

}  // namespace
}  // namespace qz::test
