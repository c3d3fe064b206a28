// The list command on the offscreen platform: lines of command 52 run against a
// script window, and what they made is read back through the forms layer
// (kinds, tags, frames, tool tips, places, items, selection, tab stops and the
// sideways extent) or the list's own widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/script/script_line.h"
#include "platform/files/paths.h"
#include "support/script_lines.h"
#include "support/temp_tree.h"
#include "support/view_fixture.h"
#include "window_commands/element_props/element_slots.h"
#include "window_commands/lists/list_cmd.h"
#include "window_commands/lists/list_elements.h"
#include "windows/forms/controls/list_items.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"

namespace qz::test {
namespace {

using forms::Control;
using forms::ControlKind;

class ListCommand : public ViewFixture {
 protected:
  ListCommand() {
    StartRun();
    view_ = NewView("Haupt");
    view_->Form().SetInnerMm(100, 80);
    Views().gCurrentView = view_;
  }

  // Runs one line of the list command with the options given as name-and-value
  // fields (" " the main parameter).
  static void List(std::initializer_list<std::string> options) {
    clScriptLine line;
    line.Serialized(Line("52", options));
    ListCmd(line);
  }

  Control& Get(const std::string& id) const {
    Control* control = FindListElement(view_->Form(), id);
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }
  static std::vector<std::string> Items(const Control& list) {
    std::vector<std::string> items;
    for (int index = 0; index < forms::ItemCount(list); ++index) {
      items.push_back(*forms::ItemText(list, index));
    }
    return items;
  }
  static QListWidget& Box(const Control& list) {
    return *qobject_cast<QListWidget*>(list.Widget());
  }

  std::shared_ptr<F_View> view_;
};

TEST_F(ListCommand, KindLettersChooseTheList) {
  struct Case {
    std::vector<std::string> letters;
    ControlKind list;
  };
  const std::vector<Case> cases = {
      {{}, ControlKind::kList},         {{"R"}, ControlKind::kList},
      {{"C"}, ControlKind::kCombo},     {{"C", "F", "V", "R"}, ControlKind::kCombo},
      {{"V"}, ControlKind::kDirList},   {{"V", "R"}, ControlKind::kList},
      {{"F"}, ControlKind::kDriveList}, {{"F", "V", "R"}, ControlKind::kDriveList},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "L" + std::to_string(++n);
    clScriptLine line;
    line.Serialized(Line("52", {" " + id, "X1", "Y1", "W20", "H10"}));
    for (const std::string& letter : c.letters) line.SetOption(letter, "", true);
    ListCmd(line);
    const Control& made = Get(id);
    EXPECT_EQ(made.Kind(), c.list) << id;
    EXPECT_TRUE(made.Visible()) << id;
  }
}

TEST_F(ListCommand, FindListElementSearchesCombosFirstByTheIdPartWithoutCase) {
  List({" Doppelt", "Ia"});
  List({" Doppelt", "C", "Ib"});
  // The second line found the list box: the ID exists, the kind letter is only
  // for kind-dependent steps.
  EXPECT_EQ(Get("doppelt").Kind(), ControlKind::kList);
  EXPECT_EQ(Items(Get("DOPPELT")), (std::vector<std::string>{"a", "b"}));
  Control& combo = *view_->Form().Load(ControlKind::kCombo);
  combo.SetTag("Doppelt\xFFM");
  EXPECT_EQ(FindListElement(view_->Form(), "doppelt"), &combo);
  EXPECT_EQ(FindListElement(view_->Form(), ""), nullptr);
}

TEST_F(ListCommand, TagMarkLookAndToolTipMustBeRepeatedOnEveryLine) {
  List({" L", "M", "2", "?Hilfe", "D", "U", "X5", "Y5", "W30", "H20"});
  Control& list = Get("L");
  EXPECT_EQ(list.Tag(), "L\xFFM");
  EXPECT_EQ(Box(list).frameShape(), QFrame::NoFrame);
  EXPECT_EQ(Box(list).toolTip(), "Hilfe");
  EXPECT_FALSE(Box(list).isEnabled());
  EXPECT_FALSE(list.Visible());
  List({" L"});
  EXPECT_EQ(list.Tag(), "L");
  EXPECT_EQ(Box(list).toolTip(), "");
  EXPECT_TRUE(Box(list).isEnabled());
  EXPECT_TRUE(list.Visible());
  // Three-dimensional again, but the border that "2" took away stays away.
  EXPECT_EQ(Box(list).frameShape(), QFrame::NoFrame);
  List({" Neu", "X40", "Y5", "W30", "H20"});
  EXPECT_EQ(Box(Get("Neu")).frameShape(), QFrame::StyledPanel);
}

TEST_F(ListCommand, SizesPlacesAndCentring) {
  List({" Klein", "X10", "Y10", "W1", "H0.5"});
  EXPECT_DOUBLE_EQ(Get("Klein").Geometry().width(), 2);
  EXPECT_DOUBLE_EQ(Get("Klein").Geometry().height(), 2);
  List({" Rand", "X-30", "Y-20", "W20", "H10"});
  EXPECT_DOUBLE_EQ(Get("Rand").Geometry().left(), view_->ScaleWidth() - 30);
  EXPECT_DOUBLE_EQ(Get("Rand").Geometry().top(), view_->ScaleHeight() - 20);
  List({" Mitte", "W20", "H10", "Z"});
  EXPECT_DOUBLE_EQ(Get("Mitte").Geometry().left(), (view_->ScaleWidth() - 20) / 2);
  EXPECT_DOUBLE_EQ(Get("Mitte").Geometry().top(), (view_->ScaleHeight() - 10) / 2);
  // A combo box keeps the height of its font.
  List({" Combo", "C", "X5", "Y5", "W30", "H40"});
  const Control& combo = Get("Combo");
  EXPECT_LT(combo.Geometry().height(), 15);
  EXPECT_EQ(combo.Widget()->height(), combo.Widget()->sizeHint().height());
  // A negative width ends the command before the items.
  List({" Negativ", "X5", "W-500", "Ia"});
  EXPECT_EQ(forms::ItemCount(Get("Negativ")), 0);
}

TEST_F(ListCommand, TheFillingStopsCleanlyAtTheSixteenBitBound) {
  std::string items;
  for (int i = 0; i < 40000; ++i) {
    if (i > 0) items += "\r\n";
    items += std::to_string(i);
  }
  List({" Voll", "I" + items, "U"});
  const Control& list = Get("Voll");
  EXPECT_EQ(forms::ItemCount(list), forms::kMaxListItems);
  EXPECT_EQ(*forms::ItemText(list, forms::kMaxListItems - 1), "32766");
  // The command ended at the items: the list was not made visible.
  EXPECT_FALSE(list.Visible());
}

TEST_F(ListCommand, LinesSortIntoTheItemsAsTheyStandNow) {
  List({" L", "Ia\r\nc\r\ne", "S"});
  List({" L", "Ib", "S"});
  EXPECT_EQ(Items(Get("L")), (std::vector<std::string>{"a", "b", "c", "e"}));
  // A write leaves the items out of order: the next line scans them from the
  // top, as it finds them.
  ASSERT_TRUE(ElementSlots().WriteListElement(*view_, "L", "TEXT", "1", "z"));
  List({" L", "Id", "S"});
  EXPECT_EQ(Items(Get("L")), (std::vector<std::string>{"d", "z", "b", "c", "e"}));
  // Another rule keys the items anew.
  List({" Zahlen", "I10\r\n9", "S"});
  List({" Zahlen", "I8", "T"});
  EXPECT_EQ(Items(Get("Zahlen")), (std::vector<std::string>{"8", "10", "9"}));
}

TEST_F(ListCommand, SelectingChangesRaiseNoEventsAndKeepOneItemWithoutM) {
  List({" L", "Ia\r\nb\r\nc\r\nd", "X5", "Y5", "W30", "H20"});
  QSignalSpy clicks(&Box(Get("L")), &QListWidget::itemSelectionChanged);
  List({" L", "A1;3"});
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_FALSE(*forms::IsItemSelected(Get("L"), 0));
  EXPECT_FALSE(*forms::IsItemSelected(Get("L"), 1));
  EXPECT_TRUE(*forms::IsItemSelected(Get("L"), 2));
  EXPECT_EQ(forms::CurrentIndex(Get("L")), 2);
  List({" L", "N"});
  EXPECT_EQ(forms::CurrentIndex(Get("L")), -1);
  // N without M clears only the current item.
  EXPECT_TRUE(*forms::IsItemSelected(Get("L"), 2));
  // With M the entries add up.
  List({" L", "M", "A1;2"});
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_TRUE(*forms::IsItemSelected(Get("L"), 0));
  EXPECT_TRUE(*forms::IsItemSelected(Get("L"), 1));
  EXPECT_TRUE(*forms::IsItemSelected(Get("L"), 2));
}

TEST_F(ListCommand, SelectListItemTakesTheFirstEntryThatBeginsWithTheText) {
  List({" L", "IApfel\r\nBirne\r\nBanane"});
  Control& list = Get("L");
  EXPECT_TRUE(SelectListItem(list, "ba"));
  EXPECT_EQ(forms::CurrentIndex(list), 2);
  EXPECT_TRUE(SelectListItem(list, ""));
  EXPECT_EQ(forms::CurrentIndex(list), 0);
  // Without M the entry is the only one selected.
  EXPECT_FALSE(*forms::IsItemSelected(list, 2));
  EXPECT_FALSE(SelectListItem(list, "Kirsche"));
  EXPECT_EQ(forms::CurrentIndex(list), 0);
  List({" Leer"});
  EXPECT_FALSE(SelectListItem(Get("Leer"), ""));
  List({" K", "C", "Irot\r\ngelb"});
  EXPECT_TRUE(SelectListItem(Get("K"), "GE"));
  EXPECT_EQ(qobject_cast<QComboBox*>(Get("K").Widget())->currentText(), "gelb");
}

// The first column of dark pixels at or after x in the middle row of an item.
int DarkColumnFrom(const QImage& image, int x, int y) {
  for (; x < image.width(); ++x) {
    if (qGray(image.pixel(x, y)) < 100) return x;
  }
  return -1;
}

TEST_F(ListCommand, TabStopsPlaceTheTextAfterATabAtTheStop) {
  List({" Tabs", "Ia^Tb", "J30", "X5", "Y5", "W80", "H30", "2"});
  List({" Ohne", "Ia^Tb", "X5", "Y40", "W80", "H30", "2"});
  QApplication::processEvents();
  const QImage withStops = Box(Get("Tabs")).viewport()->grab().toImage();
  const QImage without = Box(Get("Ohne")).viewport()->grab().toImage();
  const QRect row = Box(Get("Tabs")).visualItemRect(Box(Get("Tabs")).item(0));
  const int y = row.center().y();
  // The "b" starts at the stop, 30 mm from the text's left edge (within the
  // rounding of the classic units), far beyond where a plain TAB puts it.
  const int textLeft = DarkColumnFrom(withStops, 0, y);
  const int afterA = DarkColumnFrom(withStops, forms::MmToPxX(25), y);
  ASSERT_GT(textLeft, -1);
  EXPECT_NEAR(afterA - textLeft, forms::MmToPxX(30), forms::MmToPxX(1.5));
  EXPECT_EQ(DarkColumnFrom(without, forms::MmToPxX(25), y), -1);
}

TEST_F(ListCommand, TheExtentLetsTheListScrollSideways) {
  List({" Breit", "Ikurz", "X5", "Y5", "W30", "H30", "O200"});
  List({" Passend", "Ikurz", "X40", "Y5", "W30", "H30", "O-1"});
  QListWidget& wide = Box(Get("Breit"));
  QListWidget& fitting = Box(Get("Passend"));
  wide.doItemsLayout();
  fitting.doItemsLayout();
  QApplication::processEvents();
  EXPECT_GT(wide.horizontalScrollBar()->maximum(), forms::MmToPxX(150));
  EXPECT_EQ(fitting.horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(wide.sizeHintForColumn(0), forms::MmToPxX(200));
}

TEST_F(ListCommand, FolderListsShowTheFolderAndItsSubfolders) {
  TempTree tree;
  tree.MakeDir("b_ordner");
  tree.MakeDir("a_ordner");
  tree.Write("datei.txt", "x");
  const std::string folder = ToScriptPath(tree.Path());
  List({" Ordner", "V", "I" + folder, "X5", "Y5", "W40", "H30"});
  const Control& list = Get("Ordner");
  EXPECT_EQ(Items(list),
            (std::vector<std::string>{folder, folder + "/a_ordner", folder + "/b_ordner"}));
  std::string path;
  EXPECT_EQ(list.Get("Path", path), forms::PropResult::kOk);
  EXPECT_EQ(path, folder);
  // A folder that does not exist ends the command; the list stays as it was.
  List({" Ordner", "V", "I" + folder + "/fehlt"});
  EXPECT_EQ(forms::ItemCount(list), 3);
  // Folder lists are not filled item by item.
  List({" Ordner", "V", "L"});
  EXPECT_EQ(forms::ItemCount(list), 3);
}

TEST_F(ListCommand, DriveListsOfferTheMappedDrives) {
  List({" LW", "F", "Ic:\\daten"});
  const Control& drives = Get("LW");
  EXPECT_EQ(forms::CurrentIndex(drives), 0);
  EXPECT_EQ(*forms::ItemText(drives, 0), "c:");
  std::string drive;
  EXPECT_EQ(drives.Get("Drive", drive), forms::PropResult::kOk);
  EXPECT_EQ(drive, "c:");
  List({" LW2", "F", "IQ"});
  EXPECT_EQ(forms::ItemCount(Get("LW2")), 0);
}

TEST_F(ListCommand, RemovingTheElementAndAnUnknownId) {
  List({" Weg", "Ia"});
  Control* list = &Get("Weg");
  const int64_t handle = list->Handle();
  List({" Nie", "1", "Ia"});
  EXPECT_EQ(FindListElement(view_->Form(), "Nie"), nullptr);
  List({" Weg", "1"});
  EXPECT_EQ(FindListElement(view_->Form(), "Weg"), nullptr);
  QApplication::processEvents();
  EXPECT_EQ(forms::ControlByHandle(handle), nullptr);
}

TEST_F(ListCommand, TheWriterRouteTakesListIdsOnly) {
  List({" L", "Ia\r\nb"});
  ElementPropSlots& hooks = ElementSlots();
  EXPECT_FALSE(hooks.WriteListElement(*view_, "Fehlt", "TEXT", "1", "x"));
  EXPECT_TRUE(hooks.WriteListElement(*view_, "l", "text", "1", "x"));
  EXPECT_EQ(Items(Get("L")), (std::vector<std::string>{"x", "b"}));
  // A failing write is taken and skipped.
  EXPECT_TRUE(hooks.WriteListElement(*view_, "L", "EINTRAGENTFERNEN", "", "99"));
  EXPECT_EQ(forms::ItemCount(Get("L")), 2);
}

}  // namespace
}  // namespace qz::test
