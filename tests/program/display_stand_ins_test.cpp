// The program registers the parts below the display at start and the display's
// parts on first need. Until then stand-ins hold the entries the display's parts
// fill: these tests check that the stand-ins know every such entry, that a call
// to one loads the display's parts once and goes on in what they registered,
// and that the parts registered late end up exactly as if registered at once.
#include "program/display_stand_ins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/run/run_preparation.h"
#include "core/writers/writer_table.h"
#include "model/script/command_numbers.h"
#include "platform/app/display_gate.h"
#include "platform/runtime.h"
#include "program/display_parts.h"
#include "program/register_all.h"
#include "services/media_service.h"
#include "services/window_service.h"
#include "support/run_fixture.h"
#include "sysvars/desktop_hooks.h"

namespace qz::test {
namespace {

using Names = std::set<std::string>;

struct FilledEntries {
  std::set<size_t> commands;
  Names categories;
  Names writerCategories;
  Names writerKeywords;
  bool windowSetting = false;
  bool element = false;
  bool shape = false;
};

FilledEntries Filled() {
  FilledEntries filled;
  const DispatchTables& dispatch = Dispatch();
  for (size_t number = 0; number < dispatch.commands.size(); ++number) {
    if (dispatch.commands[number]) filled.commands.insert(number);
  }
  for (const auto& [name, reader] : dispatch.categories) filled.categories.insert(name);
  const SysVarWriterTable& writers = SysVarWriters();
  for (size_t row = 0; row < kCategoryRows.size(); ++row) {
    if (writers.categories[row]) filled.writerCategories.emplace(kCategoryRows[row]);
  }
  for (size_t row = 0; row < kKeywordRows.size(); ++row) {
    if (writers.keywords[row]) filled.writerKeywords.emplace(kKeywordRows[row]);
  }
  filled.windowSetting = static_cast<bool>(writers.windowSetting);
  filled.element = static_cast<bool>(writers.element);
  filled.shape = static_cast<bool>(writers.shape);
  return filled;
}

template <class Set>
Set Minus(const Set& all, const Set& taken) {
  Set rest;
  std::set_difference(all.begin(), all.end(), taken.begin(), taken.end(),
                      std::inserter(rest, rest.end()));
  return rest;
}

template <class Set>
Set Common(const Set& one, const Set& other) {
  Set both;
  std::set_intersection(one.begin(), one.end(), other.begin(), other.end(),
                        std::inserter(both, both.end()));
  return both;
}

Names NamesOf(std::span<const std::string_view> names) { return Names(names.begin(), names.end()); }

std::string Listed(const Names& names) {
  std::string text;
  for (const std::string& name : names) text += "\"" + name + "\", ";
  return text;
}

TEST(DisplayStandIns, KnowEveryEntryTheDisplaysPartsFillAndNoneBelowFills) {
  Runtime runtime;
  ScopedRuntime use{runtime};
  RegisterBase();
  const FilledEntries base = Filled();
  AddDisplayParts(RegisterDisplayProgram);
  const FilledEntries all = Filled();

  const DisplayEntryNames& known = DisplayOnlyEntries();
  std::string commandList;
  for (const size_t number : Minus(all.commands, base.commands)) {
    commandList += std::to_string(number) + ", ";
  }
  EXPECT_EQ(std::set<size_t>(known.commands.begin(), known.commands.end()),
            Minus(all.commands, base.commands))
      << "the display's commands: " << commandList;
  EXPECT_EQ(NamesOf(known.categoryReaders), Minus(all.categories, base.categories))
      << "the display's category readers: " << Listed(Minus(all.categories, base.categories));
  EXPECT_EQ(NamesOf(known.writerCategories), Minus(all.writerCategories, base.writerCategories))
      << "the display's writer categories: "
      << Listed(Minus(all.writerCategories, base.writerCategories));
  EXPECT_EQ(NamesOf(known.writerKeywords), Minus(all.writerKeywords, base.writerKeywords))
      << "the display's writer keywords: "
      << Listed(Minus(all.writerKeywords, base.writerKeywords));
  EXPECT_TRUE(Common(NamesOf(known.categoryReaders), base.categories).empty());
  EXPECT_TRUE(Common(NamesOf(known.writerCategories), base.writerCategories).empty());
  EXPECT_TRUE(Common(NamesOf(known.writerKeywords), base.writerKeywords).empty());
  EXPECT_FALSE(base.windowSetting || base.element || base.shape);
  EXPECT_TRUE(all.windowSetting && all.element && all.shape);
}

// An entry the parts below fill gets no stand-in: the display's parts must not
// fill it again, or it would change when they are loaded.
TEST(DisplayStandIns, NoEntryIsFilledBelowAndAgainByTheDisplaysParts) {
  Runtime runtime;
  ScopedRuntime use{runtime};
  RegisterBase();
  const DispatchTables& dispatch = Dispatch();
  std::vector<std::string> commandTypes(dispatch.commands.size());
  for (size_t number = 0; number < dispatch.commands.size(); ++number) {
    if (dispatch.commands[number])
      commandTypes[number] = dispatch.commands[number].target_type().name();
  }
  std::map<std::string, std::string> categoryTypes;
  for (const auto& [name, reader] : dispatch.categories)
    categoryTypes[name] = reader.target_type().name();
  AddDisplayParts(RegisterDisplayProgram);
  for (size_t number = 0; number < dispatch.commands.size(); ++number) {
    if (commandTypes[number].empty()) continue;
    EXPECT_EQ(dispatch.commands[number].target_type().name(), commandTypes[number])
        << "command " << number << " is filled below the display and by it";
  }
  for (const auto& [name, type] : categoryTypes) {
    EXPECT_EQ(dispatch.categories.at(name).target_type().name(), type)
        << "category " << name << " is filled below the display and by it";
  }
}

// The step types in order: what tells the steps apart without running them.
std::vector<std::string> StepTypes(const std::vector<std::function<void()>>& steps) {
  std::vector<std::string> types;
  for (const auto& step : steps) types.emplace_back(step.target_type().name());
  return types;
}

TEST(DisplayStandIns, PartsLoadedLaterTakeTheEndStepsPlaceTheyTakeAtOnce) {
  Runtime atOnce;
  std::vector<std::string> quit;
  std::vector<std::string> end;
  {
    ScopedRuntime use{atOnce};
    RegisterAll();
    quit = StepTypes(Lifecycle().onQuitProgram);
    end = StepTypes(Lifecycle().onEndProgram);
  }
  Runtime later;
  ScopedRuntime use{later};
  RegisterBase();
  InstallDisplayStandIns();
  const size_t quitBefore = Lifecycle().onQuitProgram.size();
  AddDisplayParts(RegisterDisplayProgram);
  EXPECT_GT(Lifecycle().onQuitProgram.size(), quitBefore);
  EXPECT_EQ(StepTypes(Lifecycle().onQuitProgram), quit);
  EXPECT_EQ(StepTypes(Lifecycle().onEndProgram), end);
}

// A loader that registers the display's parts, as the module's entry does, and
// counts its calls; `loads` false: the module cannot be opened.
struct CountingLoader {
  int calls = 0;
  bool loads = true;
};

void UseLoader(CountingLoader& loader) {
  SetDisplayPartsLoader([&loader] {
    ++loader.calls;
    if (loader.loads) AddDisplayParts(RegisterDisplayProgram);
    return loader.loads;
  });
}

class DisplayStandInCalls : public ::testing::Test {
 protected:
  DisplayStandInCalls() {
    RegisterBase();
    InstallDisplayStandIns();
  }
  ~DisplayStandInCalls() override { SetDisplayPartsLoader({}); }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(DisplayStandInCalls, TheFirstCallLoadsThePartsOnceAndGoesOnInWhatTheyRegistered) {
  CountingLoader loader;
  UseLoader(loader);
  const std::string text = "breit";
  // The stand-in answers what the display's text measure answers, not the
  // default's eight pixels a character.
  const double width = SysVarDesktopHooks().textWidthPixels(text);
  EXPECT_EQ(loader.calls, 1);
  EXPECT_TRUE(DisplayPartsLoaded());
  EXPECT_EQ(width, SysVarDesktopHooks().textWidthPixels(text));
  Windows().DdeTopicName();
  EXPECT_EQ(loader.calls, 1);
}

// A category's stand-in loads the parts and answers what their reader answers.
TEST_F(DisplayStandInCalls, ACategorysStandInGoesOnInTheLoadedReader) {
  CountingLoader loader;
  UseLoader(loader);
  CategoryQuery query;
  query.category = "BILDSCHIRM";
  query.property = query.reference = query.upperReference = "BREITE";
  const std::string width = Dispatch().categories["BILDSCHIRM"](query);
  EXPECT_EQ(loader.calls, 1);
  EXPECT_FALSE(width.empty());
  EXPECT_EQ(Dispatch().categories["BILDSCHIRM"](query), width);
  EXPECT_EQ(loader.calls, 1);
}

TEST_F(DisplayStandInCalls, WithoutTheModuleEachAnswersAsItsDefaultAndLoadingIsTriedOnce) {
  CountingLoader loader;
  loader.loads = false;
  UseLoader(loader);
  EXPECT_EQ(SysVarDesktopHooks().textWidthPixels("abc"), 24.0);
  EXPECT_FALSE(SysVarDesktopHooks().writeSystemKey("X", "", "1"));
  std::string value = "50";
  std::string original = value;
  // The display's keyword writer is not there: its stand-in does nothing.
  const SysVarWriter* animation = FindKeywordWriter("ANIMATIONSINTERVALL");
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(RunWriter(*animation, SysVarName{}, value, original));
  // A category the display reads answers nothing.
  CategoryQuery query;
  query.category = "BILDSCHIRM";
  query.property = "BREITE";
  EXPECT_EQ(Dispatch().categories["BILDSCHIRM"](query), "");
  EXPECT_EQ(loader.calls, 1);
  EXPECT_FALSE(DisplayPartsLoaded());
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

// A script with the label of the power messages has the display's parts, which
// watch for them, from its run's start; their own start steps run in the same
// round. A script without it starts without them.
class PowerLabelStart : public RunFixture {
 protected:
  PowerLabelStart() {
    RegisterBase();
    InstallDisplayStandIns();
    UseLoader(loader_);
  }
  ~PowerLabelStart() override { SetDisplayPartsLoader({}); }

  CountingLoader loader_;
};

TEST_F(PowerLabelStart, TheLabelLoadsTheDisplaysPartsAndTheirStartStepsRun) {
  int displayStepRuns = 0;
  const auto countTheDisplaysStep = [&displayStepRuns] {
    Lifecycle().onPrepareRun.push_back([&displayStepRuns] { ++displayStepRuns; });
  };
  SetDisplayPartsLoader([this, countTheDisplaysStep] {
    ++loader_.calls;
    AddDisplayParts([countTheDisplaysStep] {
      RegisterDisplayProgram();
      countTheDisplaysStep();
    });
    return true;
  });
  AddLine(kLabelCommand, 0, "PowerMeldung");
  AddLine(kReturnCommand);
  PrepareRun();
  EXPECT_EQ(loader_.calls, 1);
  EXPECT_EQ(displayStepRuns, 1);
}

TEST_F(PowerLabelStart, WithoutTheLabelTheRunStartsWithoutThem) {
  AddLine(kLabelCommand, 0, "Anfang");
  AddLine(kReturnCommand);
  PrepareRun();
  EXPECT_EQ(loader_.calls, 0);
}

// A script that plays MIDI (a sound line with T or N) has the display's parts,
// which hold the MIDI output, from its run's start, and the output starts
// loading its sound font then; other sound lines load nothing.
class MidiScriptStart : public RunFixture {};

TEST_F(MidiScriptStart, APlayedNoteOrTypePreparesTheOutputAtTheStart) {
  struct Case {
    const char* option;
    const char* value;
    int prepared;
  };
  for (const Case& c : {Case{"N", "60", 1}, Case{"T", "16", 1}, Case{"F", "", 0}}) {
    FreshRuntime();
    RegisterBase();
    InstallDisplayStandIns();
    int loads = 0;
    int prepared = 0;
    SetDisplayPartsLoader([&loads, &prepared] {
      ++loads;
      AddDisplayParts([&prepared] {
        RegisterDisplayProgram();
        Media().PrepareMidi = [&prepared] { ++prepared; };
      });
      return true;
    });
    AddLine(kSoundCommand).SetOption(c.option, c.value);
    AddLine(kReturnCommand);
    PrepareRun();
    EXPECT_EQ(loads, c.prepared) << c.option;
    EXPECT_EQ(prepared, c.prepared) << c.option;
    SetDisplayPartsLoader({});
  }
}

}  // namespace
}  // namespace qz::test
