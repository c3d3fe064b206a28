#include "core/expressions/units.h"

#include <gtest/gtest.h>

#include "model/script/script_state.h"
#include "platform/fault.h"
#include "platform/runtime.h"

namespace qz {
namespace {

class UnitsTest : public ::testing::Test {
 protected:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(UnitsTest, DefaultUnitInMillimetres) {
  EXPECT_FLOAT_EQ(ConvertUnits(1, scale::kUser, scale::kUser), 1);
  CurrentScript().DefaultMeasurement = scale::kCentimeters;
  EXPECT_FLOAT_EQ(ConvertUnits(1, scale::kUser, scale::kUser), 10);
  CurrentScript().DefaultMeasurement = scale::kInches;
  EXPECT_FLOAT_EQ(ConvertUnits(1, scale::kUser, scale::kUser), 25.4f);
  // A default unit that is itself the user scale counts as millimetres.
  CurrentScript().DefaultMeasurement = scale::kUser;
  EXPECT_FLOAT_EQ(ConvertUnits(1, scale::kUser, scale::kMillimeters), 1);
}

TEST_F(UnitsTest, ScaleModesOnTheScreen) {
  struct Case {
    float value;
    int32_t from;
    int32_t to;
    bool vertical;
    float expected;
  };
  const Case cases[] = {
      {25.4f, scale::kMillimeters, scale::kPixels, false, 96},
      {96, scale::kPixels, scale::kInches, true, 1},
      {1, scale::kInches, scale::kTwips, false, 1440},
      {1, scale::kInches, scale::kPoints, false, 72},
      {2, scale::kCentimeters, scale::kMillimeters, false, 20},
      {1, scale::kCharacters, scale::kTwips, false, 120},
      {1, scale::kCharacters, scale::kTwips, true, 240},
      {1, scale::kMillimeters, 8, false, 0},
      {1, -1, scale::kMillimeters, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ConvertUnits(c.value, c.from, c.to, c.vertical), c.expected)
        << c.value << " from " << c.from << " to " << c.to << (c.vertical ? " vertical" : "");
  }
}

TEST_F(UnitsTest, ScreenResolutionSetsThePixelSizes) {
  EXPECT_DOUBLE_EQ(Units().gMmPerPixelX, 15 / kTwipsPerMm);
  SetScreenResolution(192, 96);
  EXPECT_DOUBLE_EQ(Units().twipsPerPixelX, 7.5);
  EXPECT_DOUBLE_EQ(Units().gMmPerPixelX, 7.5 / kTwipsPerMm);
  EXPECT_DOUBLE_EQ(Units().gMmPerPixelY, 15 / kTwipsPerMm);
  EXPECT_FLOAT_EQ(ConvertUnits(1, scale::kInches, scale::kPixels), 192);
  EXPECT_FLOAT_EQ(ConvertUnits(1, scale::kInches, scale::kPixels, true), 96);
  SetScreenResolution(0, 96);  // no screen to measure: the sizes stay
  EXPECT_DOUBLE_EQ(Units().twipsPerPixelX, 7.5);
}

TEST_F(UnitsTest, SameModeNeedsNoDevice) {
  Units().PrinterScale = [](double, int32_t, int32_t, bool) -> double {
    ADD_FAILURE() << "the printer was asked";
    return 0;
  };
  EXPECT_FLOAT_EQ(ConvertUnits(7.5f, scale::kMillimeters, scale::kMillimeters, false, true), 7.5f);
  EXPECT_FLOAT_EQ(ConvertUnits(7.5f, 42, 42), 7.5f);
}

TEST_F(UnitsTest, LengthsBeyondSinglePrecisionGiveZero) {
  EXPECT_FLOAT_EQ(ConvertUnits(3e38f, scale::kInches, scale::kTwips), 0);
}

struct FakePrinter {
  int conversions = 0;
  int scaleModeReads = 0;
  int failuresLeft = 0;
  int failureNumber = err::kDivisionByZero;

  void Install() {
    Units().PrinterScale = [this](double value, int32_t from, int32_t to, bool vertical) {
      ++conversions;
      if (failuresLeft > 0) {
        --failuresLeft;
        RaiseError(failureNumber);
      }
      // A 600 dpi printer: 600 pixels an inch both ways.
      EXPECT_EQ(from, scale::kMillimeters);
      EXPECT_EQ(to, scale::kPixels);
      EXPECT_TRUE(vertical);
      return value / 25.4 * 600;
    };
    Units().PrinterScaleMode = [this] {
      ++scaleModeReads;
      return scale::kTwips;
    };
  }
};

TEST_F(UnitsTest, PrinterConvertsPixels) {
  FakePrinter printer;
  printer.Install();
  EXPECT_FLOAT_EQ(ConvertUnits(25.4f, scale::kMillimeters, scale::kPixels, true, true), 600);
  EXPECT_EQ(printer.conversions, 1);
  EXPECT_EQ(printer.scaleModeReads, 0);
}

TEST_F(UnitsTest, PrinterNotReadyIsRetriedOnce) {
  FakePrinter printer;
  printer.failuresLeft = 1;
  printer.Install();
  EXPECT_FLOAT_EQ(ConvertUnits(25.4f, scale::kMillimeters, scale::kPixels, true, true), 600);
  EXPECT_EQ(printer.conversions, 2);
  EXPECT_EQ(printer.scaleModeReads, 1);
}

TEST_F(UnitsTest, PrinterThatStaysNotReadyGivesZero) {
  FakePrinter printer;
  printer.failuresLeft = 1000;
  printer.Install();
  EXPECT_FLOAT_EQ(ConvertUnits(25.4f, scale::kMillimeters, scale::kPixels, true, true), 0);
  EXPECT_EQ(printer.conversions, 2);
}

TEST_F(UnitsTest, PrinterFailingOtherwiseGivesZeroAtOnce) {
  FakePrinter printer;
  printer.failuresLeft = 1;
  printer.failureNumber = err::kDeviceIo;
  printer.Install();
  EXPECT_FLOAT_EQ(ConvertUnits(25.4f, scale::kMillimeters, scale::kPixels, true, true), 0);
  EXPECT_EQ(printer.conversions, 1);
  EXPECT_EQ(printer.scaleModeReads, 0);
}

TEST_F(UnitsTest, NoPrinterGivesZero) {
  EXPECT_FLOAT_EQ(ConvertUnits(1, scale::kInches, scale::kPixels, false, true), 0);
}

}  // namespace
}  // namespace qz
