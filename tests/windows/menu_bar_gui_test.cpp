// The menu command on the offscreen platform: lines of command 50 run against a
// script window, and what they made is read back from the window's item controls
// (their tags), its menu bar (menus, entries, marks, pictures) and its client
// area, which keeps its size and its elements' places when the bar appears.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "platform/text/text.h"
#include "support/view_fixture.h"
#include "window_commands/menus/menu_cmd.h"
#include "windows/forms/form_units.h"

namespace qz::test {
namespace {

using forms::ControlKind;

class MenuBar : public ViewFixture {
 protected:
  MenuBar() {
    view_ = NewView("Haupt");
    view_->Form().SetInnerMm(100, 60);
    Views().gCurrentView = view_;
  }

  // One menu line; each text is an option: its name, then its value ("®"
  // caption, "¯" item ID, " " the menu). Texts are Windows-1252.
  static void Menu(std::initializer_list<std::string> options) {
    clScriptLine line;
    line.Command = kMenuCommand;
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    MenuCmd(line);
  }

  std::vector<std::string> Tags() const {
    std::vector<std::string> tags;
    const forms::Form& form = view_->Form();
    for (int item = 1; item <= form.MaxIndex(ControlKind::kMenuItem); ++item) {
      tags.push_back(form.Find(ControlKind::kMenuItem, item)->Tag());
    }
    return tags;
  }
  QMenuBar& Bar() const { return *view_->Form().MenuBar(); }
  std::vector<std::string> Titles() const { return Texts(Bar().actions()); }
  QMenu& TopMenu(int m) const { return *Bar().actions().at(m - 1)->menu(); }
  // The captions of entries, "-" for a separator.
  static std::vector<std::string> Texts(const QList<QAction*>& entries) {
    std::vector<std::string> texts;
    for (const QAction* entry : entries) {
      texts.push_back(entry->isSeparator() ? "-" : QStringToAnsi(entry->text()));
    }
    return texts;
  }

  // The three lines of a small menu: Datei with Öffnen and a separator, Hilfe with Info.
  static void ThreeLines() {
    Menu({" &Datei",
          "\xAE&\xD6"
          "ffnen",
          "\xAF"
          "open"});
    Menu({" &Datei", "\xAE-"});
    Menu({" &Hilfe", "\xAEInfo"});
  }

  std::shared_ptr<F_View> view_;
};

using Strings = std::vector<std::string>;

TEST_F(MenuBar, ThreeLinesMakeTwoMenusAndTagTheirItems) {
  ThreeLines();
  EXPECT_EQ(Tags(), (Strings{"open|1", "2|1", "3|2"}));
  EXPECT_EQ(Titles(), (Strings{"&Datei", "&Hilfe"}));
  EXPECT_EQ(Texts(TopMenu(1).actions()), (Strings{"&\xD6"
                                                  "ffnen",
                                                  "-"}));
  EXPECT_EQ(Texts(TopMenu(2).actions()), (Strings{"Info"}));
  QMenu& datei = TopMenu(1);
  datei.popup(QPoint(0, 0));
  Pump();
  EXPECT_GT(datei.actionGeometry(datei.actions().at(1)).height(), 0) << "the separator shows";
  datei.hide();
}

TEST_F(MenuBar, RepeatedLineChangesTheItemInsteadOfAddingOne) {
  ThreeLines();
  Menu({" &Datei",
        "\xAE\xD6&"
        "ffnen",
        "\xAF"
        "open",
        "C1"});
  QAction* open = TopMenu(1).actions().at(0);
  EXPECT_EQ(QStringToAnsi(open->text()),
            "\xD6&"
            "ffnen");
  EXPECT_TRUE(open->isChecked());
  EXPECT_EQ(Tags().size(), 3u);
  Menu({" &Datei",
        "\xAF"
        "open",
        "D1"});
  EXPECT_FALSE(open->isChecked());
  EXPECT_FALSE(open->isEnabled());
  EXPECT_EQ(QStringToAnsi(open->text()),
            "\xD6&"
            "ffnen")
      << "an empty caption keeps the caption";
  Menu({" &Datei",
        "\xAF"
        "open",
        "C"});
  EXPECT_FALSE(open->isChecked()) << "C without a value counts as 0";
  EXPECT_TRUE(open->isEnabled());
}

TEST_F(MenuBar, MainParameterIsAMenuNumberOnlyWhenShortAndAboveZero) {
  struct Case {
    std::string menu;
    std::string tag;    // of the item the line adds
    std::string title;  // of the menu that holds it
  };
  const std::vector<Case> cases = {
      {"1", "x1|1", "&Datei"},
      {"2", "x2|2", "&Hilfe"},
      {"A1", "x3|3", "A1"},
      {"100", "x4|4", "100"},
      // Past the next free menu: the next free one, named by the text.
      {"10", "x5|5", "10"},
      {"A1", "x6|3", "A1"},
      {"0", "x7|6", "0"},
  };
  ThreeLines();
  for (size_t index = 0; index < cases.size(); ++index) {
    const Case& c = cases[index];
    const std::string id = "x" + std::to_string(index + 1);
    Menu({" " + c.menu,
          "\xAE"
          "Eintrag " +
              id,
          "\xAF" + id});
    EXPECT_EQ(Tags().back(), c.tag) << c.menu;
    const int m = std::stoi(c.tag.substr(c.tag.find('|') + 1));
    ASSERT_LE(m, Bar().actions().size()) << c.menu;
    EXPECT_EQ(Titles().at(m - 1), c.title) << c.menu;
    EXPECT_EQ(Texts(TopMenu(m).actions()).back(), "Eintrag " + id) << c.menu;
  }
}

TEST_F(MenuBar, SubmenuTakesTheItemsOfLinesThatNameIt) {
  ThreeLines();
  Menu({" &Datei",
        "\xAE"
        "Mehr",
        "\xAF"
        "more",
        "S"});
  Menu({" more",
        "\xAE"
        "Eins",
        "\xAF"
        "eins"});
  Menu({" more",
        "\xAE"
        "Zwei"});
  EXPECT_EQ(Tags(), (Strings{"open|1", "2|1", "3|2", "more|1", "eins|0", "6|0"}));
  QAction* opener = TopMenu(1).actions().back();
  ASSERT_NE(opener->menu(), nullptr);
  EXPECT_EQ(Texts(opener->menu()->actions()), (Strings{"Eins", "Zwei"}));
  // C, D, a caption and a picture do not reach the entry that opens a submenu.
  Menu({" &Datei",
        "\xAE"
        "Anders",
        "\xAF"
        "more",
        "C1", "D1", "I%ICON_INFO%"});
  EXPECT_EQ(QStringToAnsi(opener->text()), "Mehr");
  EXPECT_TRUE(opener->isEnabled());
  EXPECT_TRUE(opener->icon().isNull());
  // An item in the submenu is changed by a line that names the submenu.
  Menu({" more",
        "\xAF"
        "eins",
        "C1"});
  EXPECT_TRUE(opener->menu()->actions().at(0)->isChecked());
}

TEST_F(MenuBar, ItemWithoutMenuIsLoadedWithoutEntryAndSeparatorStaysOne) {
  ThreeLines();
  Menu(
      {"\xAE"
       "Versteckt",
       "\xAF"
       "hidden"});
  EXPECT_EQ(Tags().back(), "hidden|0");
  EXPECT_EQ(Texts(TopMenu(1).actions()).size(), 2u);
  EXPECT_EQ(Texts(TopMenu(2).actions()).size(), 1u);
  Menu({" &Datei",
        "\xAE"
        "Wieder",
        "\xAF"
        "2"});
  EXPECT_EQ(Texts(TopMenu(1).actions()), (Strings{"&\xD6"
                                                  "ffnen",
                                                  "-"}));
}

TEST_F(MenuBar, PicturesAreCachedPerWindowAndRemovedByDash) {
  ThreeLines();
  Menu({" &Datei",
        "\xAF"
        "open",
        "I%icon_info%"});
  Menu({" &Hilfe",
        "\xAF"
        "3",
        "I%ICON_INFO%"});
  Menu({" &Hilfe",
        "\xAE"
        "Kaputt",
        "\xAF"
        "broken",
        "I/gibt/es/nicht.bmp"});
  QAction* open = TopMenu(1).actions().at(0);
  EXPECT_FALSE(open->icon().isNull());
  EXPECT_FALSE(TopMenu(2).actions().at(0)->icon().isNull());
  EXPECT_TRUE(TopMenu(2).actions().at(1)->icon().isNull());
  EXPECT_EQ(view_->Menus.cImgCache.Count(), 1u);
  Menu({" &Datei",
        "\xAF"
        "open",
        "I-"});
  EXPECT_TRUE(open->icon().isNull());
  view_->Form().Close(forms::unload::kProgram);
  EXPECT_EQ(view_->Menus.cImgCache.Count(), 0u) << "the cache goes with the window";
}

TEST_F(MenuBar, BarLiesInsideTheOuterRectangleAndTakesItsRoomFromTheClientArea) {
  forms::Control* element = view_->Form().Load(ControlKind::kButton);
  element->SetGeometry({5, 0, 20, 8});
  element->SetVisible(true);
  const double inner = view_->Form().ScaleHeight();
  const QRectF outer = view_->Form().OuterTwips();
  ThreeLines();
  QApplication::processEvents();
  const int bar = Bar().height();
  ASSERT_GT(bar, 0);
  EXPECT_EQ(view_->Form().ClientTop(), bar);
  EXPECT_NEAR(view_->Form().ScaleHeight(), inner - forms::PxToMmY(bar), 0.01);
  EXPECT_EQ(view_->Form().OuterTwips(), outer);
  // An outer rectangle set again with the bar stays as it was set.
  view_->Form().SetOuterTwips(outer);
  EXPECT_EQ(view_->Form().OuterTwips(), outer);
  EXPECT_EQ(element->Widget()->y(), bar) << "the element lies below the bar";
  EXPECT_DOUBLE_EQ(element->Geometry().y(), 0);
  EXPECT_EQ(Bar().width(), view_->Form().Widget()->width());
}

TEST_F(MenuBar, ChoosingAndTouchingAnEntryReachTheWindow) {
  ThreeLines();
  QAction* open = TopMenu(1).actions().at(0);
  open->hover();
  EXPECT_EQ(view_->TouchedMenu, "open");
  TopMenu(2).actions().at(0)->hover();
  EXPECT_EQ(view_->TouchedMenu, "3");
  open->trigger();
  Pump();
  EXPECT_EQ(view_->ButtonID, "open");
}

TEST_F(MenuBar, TargetWindowByName) {
  auto other = NewView("Zweit");
  Menu({"7zweit", " Extra",
        "\xAE"
        "Eins"});
  ASSERT_NE(other->Form().MenuBar(), nullptr);
  EXPECT_EQ(view_->Form().MenuBar(), nullptr);
  EXPECT_EQ(Views().gCurrentView, other) << "the selection stays after the command";
}

TEST_F(MenuBar, ManyLinesInALoop) {
  for (int line = 1; line <= 200; ++line) {
    Menu({" &Datei",
          "\xAE"
          "Eintrag " +
              std::to_string(line)});
  }
  EXPECT_EQ(Tags().size(), 200u);
  EXPECT_EQ(Tags().back(), "200|1");
  EXPECT_EQ(TopMenu(1).actions().size(), 200);
}

}  // namespace
}  // namespace qz::test
