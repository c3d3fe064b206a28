// Drags that other programs or elements bring over a script window, sent as the
// toolkit's drag events with text and file data: which labels run for the
// window, a text element, a list and a drive list, what the record holds while
// they run (ButtonID, STATUS, the mouse values, the data), which effect goes
// back to the drag (file mask, labels setting AKTION), and the file mask check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "core/writers/sysvar_name.h"
#include "support/view_fixture.h"
#include "window_sysvars/windows/drag_drop_category.h"
#include "windows/drag_drop/drag_drop_record.h"
#include "windows/forms/form_units.h"

namespace qz::test {
namespace {

using forms::Control;
using forms::ControlKind;

std::unique_ptr<QMimeData> FileData(const std::vector<QString>& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
  data->setUrls(urls);
  return data;
}

std::unique_ptr<QMimeData> TextData(const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  return data;
}

struct DropAnswer {
  bool accepted = false;
  Qt::DropAction action = Qt::IgnoreAction;
};

class DragDrop : public ViewFixture {
 protected:
  DragDrop() { StartRun(); }

  static Control* Add(F_View& view, ControlKind kind, const std::string& id) {
    Control* control = view.Form().Load(kind);
    control->SetTag(id);
    control->SetGeometry({10, 10, 40, 20});
    control->SetVisible(true);
    EXPECT_EQ(control->Set("OLEDropMode", "1"), forms::PropResult::kOk);
    return control;
  }
  // Sends the drag event to the window, at a point of the widget, as the
  // platform's drag delivers it; the window hands it to the widget under it.
  static DropAnswer Send(QWidget* widget, QEvent::Type type, const QMimeData* data,
                         QPoint at = {20, 10},
                         Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction,
                         Qt::MouseButtons buttons = Qt::LeftButton,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = widget->window()->windowHandle();
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    if (type == QEvent::DragLeave) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(window, &leave);
      return {};
    }
    if (type == QEvent::Drop) {
      QDropEvent drop(QPointF(inWindow), actions, data, buttons, modifiers);
      QApplication::sendEvent(window, &drop);
      return {drop.isAccepted(), drop.dropAction()};
    }
    if (type == QEvent::DragEnter) {
      QDragEnterEvent enter(inWindow, actions, data, buttons, modifiers);
      QApplication::sendEvent(window, &enter);
      return {enter.isAccepted(), enter.dropAction()};
    }
    QDragMoveEvent move(inWindow, actions, data, buttons, modifiers);
    QApplication::sendEvent(window, &move);
    return {move.isAccepted(), move.dropAction()};
  }
  static void Write(const std::string& key, std::string value) {
    std::string original = value;
    SetDragDropProps(ParseSysVarName("DRAGDROP." + key, ""), value, original);
  }
  static std::string Read(const std::string& key) {
    CategoryQuery query;
    query.category = "DRAGDROP";
    query.property = key;
    return SubstDragDropProps(query);
  }
};

TEST_F(DragDrop, EachSourceFiresItsFamilyOfLabels) {
  const struct {
    ControlKind kind;  // kPicHolder: the window itself
    QEvent::Type event;
    std::vector<std::string> defined;
    std::string runs;
  } cases[] = {
      {ControlKind::kText, QEvent::DragEnter, {"Anzeige_Element_E_Drag"}, "Anzeige_Element_E_Drag"},
      {ControlKind::kText, QEvent::Drop, {"Anzeige_Element(E)_Drop"}, "Anzeige_Element(E)_Drop"},
      {ControlKind::kText, QEvent::DragEnter, {"Anzeige_Liste_E_Drag"}, ""},
      {ControlKind::kText, QEvent::DragEnter, {"Anzeige_Element_E"}, ""},  // no empty suffix
      {ControlKind::kList, QEvent::DragEnter, {"Anzeige_Liste_E_Drag"}, "Anzeige_Liste_E_Drag"},
      {ControlKind::kList, QEvent::Drop, {"Anzeige_Liste_Drop"}, "Anzeige_Liste_Drop"},
      {ControlKind::kList,
       QEvent::DragEnter,
       {"Anzeige_Element_E_Drag", "Anzeige_Liste_E_Drag"},
       "Anzeige_Element_E_Drag"},
      {ControlKind::kDriveList,
       QEvent::DragEnter,
       {"Anzeige_Liste_E_Drag"},
       "Anzeige_Liste_E_Drag"},
      {ControlKind::kDriveList, QEvent::Drop, {"Anzeige_Liste(E)_Drop"}, "Anzeige_Liste(E)_Drop"},
      {ControlKind::kDirList, QEvent::DragEnter, {"Anzeige_Liste_E_Drag"}, ""},
      {ControlKind::kPicHolder, QEvent::DragEnter, {"Anzeige(W)_Drag"}, "Anzeige(W)_Drag"},
      {ControlKind::kPicHolder, QEvent::Drop, {"Anzeige_Drop"}, "Anzeige_Drop"},
  };
  for (const auto& c : cases) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    StartRun();
    for (const std::string& name : c.defined) AddRoutine(name);
    auto view = NewView("W");
    QWidget* widget = view->Form().Widget();
    if (c.kind == ControlKind::kPicHolder) {
      ASSERT_EQ(view->Form().Set("OLEDropMode", "1"), forms::PropResult::kOk);
    } else {
      widget = Add(*view, c.kind, "E")->Widget();
    }
    const auto data = FileData({"/tmp/a.txt"});
    // A drop follows the drag's arrival over the element.
    if (c.event == QEvent::Drop) Send(widget, QEvent::DragEnter, data.get());
    Send(widget, c.event, data.get());
    const std::vector<std::string> expected =
        c.runs.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.runs};
    EXPECT_EQ(ran_, expected) << c.runs << " " << c.defined.front();
    EXPECT_EQ(view->ButtonID, c.kind == ControlKind::kPicHolder ? "W" : "E") << c.runs;
  }
}

TEST_F(DragDrop, StatusFollowsEnterMoveLeaveAndDrop) {
  AddRoutine("Anzeige_Element_E_Drag");
  AddRoutine("Anzeige_Element_E_Drop");
  std::vector<std::string> states;
  const auto note = [&] { states.push_back(Read("STATUS")); };
  OnWork("Anzeige_Element_E_Drag", note);
  OnWork("Anzeige_Element_E_Drop", note);
  auto view = NewView("W");
  QWidget* text = Add(*view, ControlKind::kText, "E")->Widget();
  const auto data = TextData("Hallo");
  // The leave comes with the pointer off the element; it is back for the enter.
  const QPoint inside = text->mapToGlobal(text->rect().center());
  const QPoint outside = text->mapToGlobal(QPoint(-50, -50));
  const struct {
    QEvent::Type type;
    QPoint pointer;
  } steps[] = {{QEvent::DragEnter, inside},
               {QEvent::DragMove, inside},
               {QEvent::DragLeave, outside},
               {QEvent::DragEnter, inside},
               {QEvent::Drop, inside}};
  for (const auto& step : steps) {
    QCursor::setPos(step.pointer);
    Send(text, step.type, data.get());
  }
  EXPECT_EQ(states, (std::vector<std::string>{"0", "2", "1", "0", "0"}));
}

TEST_F(DragDrop, TheEffectComesFromTheFileMaskOrTheLabel) {
  const struct {
    std::string mask;
    std::vector<QString> files;
    std::string labelEffect;  // "" no label
    Qt::DropActions offered;
    bool accepted;
    Qt::DropAction action;
    std::string allowed;
  } cases[] = {
      {"*.TXT;*.md",
       {"/tmp/a.txt", "/tmp/B.MD"},
       "",
       Qt::CopyAction | Qt::MoveAction,
       true,
       Qt::CopyAction,
       "3"},
      {"*.TXT;*.md",
       {"/tmp/a.txt", "/tmp/b.md", "/tmp/c.png"},
       "",
       Qt::CopyAction,
       false,
       Qt::IgnoreAction,
       "1"},
      {"", {"/tmp/a.txt"}, "", Qt::CopyAction, false, Qt::IgnoreAction, "1"},
      {"", {"/tmp/a.txt"}, "2", Qt::CopyAction | Qt::MoveAction, true, Qt::MoveAction, "3"},
      {"", {"/tmp/a.txt"}, "1", Qt::CopyAction | Qt::MoveAction, true, Qt::CopyAction, "3"},
      {"*.txt", {"/tmp/a.txt"}, "0", Qt::CopyAction, false, Qt::IgnoreAction, "1"},
      {"*", {}, "", Qt::CopyAction, false, Qt::IgnoreAction, "1"},  // no file list
      {"[a-", {"/tmp/a"}, "", Qt::CopyAction, false, Qt::IgnoreAction, "1"},
      {"/TMP/DATEI##.TXT", {"/tmp/datei07.txt"}, "", Qt::CopyAction, true, Qt::CopyAction, "1"},
      {"", {"/tmp/a.txt"}, "2", Qt::CopyAction, false, Qt::IgnoreAction, "1"},  // not offered
  };
  for (const auto& c : cases) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    StartRun();
    if (!c.labelEffect.empty()) {
      AddRoutine("Anzeige_Element_E_Drag");
      OnWork("Anzeige_Element_E_Drag", [&] { Write("AKTION", c.labelEffect); });
    }
    auto view = NewView("W");
    QWidget* text = Add(*view, ControlKind::kText, "E")->Widget();
    Write("DATEIMASKE", c.mask);
    const auto data = c.files.empty() ? TextData("x") : FileData(c.files);
    const DropAnswer dropAnswer = Send(text, QEvent::DragMove, data.get(), {20, 10}, c.offered);
    EXPECT_EQ(dropAnswer.accepted, c.accepted) << c.mask << " " << c.labelEffect;
    if (c.accepted) {
      EXPECT_EQ(dropAnswer.action, c.action) << c.mask << " " << c.labelEffect;
    }
    EXPECT_EQ(Read("ERLAUBTEAKTION"), c.allowed) << c.mask;
  }
}

TEST_F(DragDrop, TheDropLabelReadsTheMouseValuesAndTheFiles) {
  AddRoutine("Anzeige_Liste_L_Drop");
  std::vector<std::string> seen;
  OnWork("Anzeige_Liste_L_Drop", [&] {
    for (const char* key :
         {"MAUSTASTE", "UMSCHALTTASTE", "STATUS", "AKTION", "DATEIANZAHL", "DATEI(2)", "DATEI",
          "DATEI(0)", "DATEI(99)", "FORMATDA(5)", "FORMATDA(1)", "FORMATDA(ABC)"}) {
      seen.push_back(Read(key));
    }
    seen.push_back(Read("DATEILISTE"));
  });
  auto view = NewView("W");
  Control* list = Add(*view, ControlKind::kList, "L");
  Write("DD.DATEIEN", std::string("x\0y\0z", 5));  // the drop ends the script's list
  const auto data = FileData({"/tmp/eins.txt", "/tmp/zw\u00f6lf.txt"});
  const QPoint at(forms::MmToPxX(7), forms::MmToPxY(4));
  Send(list->Widget(), QEvent::DragEnter, data.get(), at, Qt::CopyAction);
  const DropAnswer dropAnswer = Send(list->Widget(), QEvent::Drop, data.get(), at, Qt::CopyAction,
                                     Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_TRUE(dropAnswer.accepted);
  EXPECT_EQ(view->ButtonID, "L");
  EXPECT_EQ(seen, (std::vector<std::string>{"2", "3", "0", "1", "2", "/tmp/zw\xF6lf.txt",
                                            "/tmp/eins.txt", "/tmp/eins.txt", "", "1", "0", "",
                                            "/tmp/eins.txt\r\n/tmp/zw\xF6lf.txt"}));
  EXPECT_NEAR(std::stod(Read("X")), 7, 0.3);
  EXPECT_NEAR(std::stod(Read("Y")), 4, 0.3);
  // The data object outlives the drag.
  EXPECT_EQ(Read("DATEIANZAHL"), "2");
}

TEST_F(DragDrop, ADropWithoutLabelKeepsTheIncomingEffect) {
  auto view = NewView("W");
  Control* text = Add(*view, ControlKind::kText, "E");
  const auto data = TextData("Hallo");
  Send(text->Widget(), QEvent::DragEnter, data.get(), {20, 10}, Qt::MoveAction);
  const DropAnswer dropAnswer =
      Send(text->Widget(), QEvent::Drop, data.get(), {20, 10}, Qt::MoveAction);
  EXPECT_TRUE(dropAnswer.accepted);
  EXPECT_EQ(dropAnswer.action, Qt::MoveAction);
  std::string taken;
  text->Get("Text", taken);
  EXPECT_EQ(taken, "");  // drop mode 1: the element takes nothing itself
  EXPECT_EQ(Read("DATEN"), "Hallo");
  EXPECT_EQ(Read("DATEIANZAHL"), "0");  // a drop without a file list
  EXPECT_EQ(Read("DATEILISTE"), "");
}

TEST_F(DragDrop, DropModeTwoLetsATextElementTakeTheText) {
  AddRoutine("Anzeige_Element_E_Drop");
  auto view = NewView("W");
  Control* text = Add(*view, ControlKind::kText, "E");
  ASSERT_EQ(text->Set("OLEDropMode", "2"), forms::PropResult::kOk);
  std::string mode;
  text->Get("OLEDropMode", mode);
  EXPECT_EQ(mode, "2");
  const auto data = TextData("Hallo");
  Send(text->Widget(), QEvent::DragEnter, data.get());
  Send(text->Widget(), QEvent::DragMove, data.get());
  Send(text->Widget(), QEvent::Drop, data.get(), {20, 10}, Qt::CopyAction);
  std::string taken;
  text->Get("Text", taken);
  EXPECT_EQ(taken, "Hallo");
  EXPECT_TRUE(ran_.empty());
}

TEST_F(DragDrop, TheModesTakeOnlyTheirValues) {
  auto view = NewView("W");
  Control* button = view->Form().Load(ControlKind::kButton);
  const struct {
    std::string name, value;
    forms::PropResult result;
  } cases[] = {
      {"OLEDragMode", "1", forms::PropResult::kOk},
      {"OLEDragMode", "2", forms::PropResult::kBadValue},
      {"oledropmode", "2", forms::PropResult::kOk},
      {"OLEDropMode", "3", forms::PropResult::kBadValue},
      {"OLEDropMode", "x", forms::PropResult::kBadValue},
      {"OLEDropMode", "0", forms::PropResult::kOk},
  };
  for (const auto& c : cases)
    EXPECT_EQ(button->Set(c.name, c.value), c.result) << c.name << c.value;
}

TEST_F(DragDrop, CheckDropFilesWantsEveryFileToMatchOneMask) {
  const struct {
    std::string mask;
    std::vector<QString> files;
    bool accepted;
  } cases[] = {
      {"*.txt", {"/tmp/a.TXT", "/tmp/b.txt"}, true},
      {"*.txt", {"/tmp/a.txt", "/tmp/b.doc"}, false},
      {"*.txt;*.doc", {"/tmp/a.txt", "/tmp/b.doc"}, true},
      {"", {"/tmp/a.txt"}, false},
      {"*", {}, false},
      {"/tmp/?.txt", {"/tmp/a.txt"}, true},
      {"/tmp/?.txt", {"/tmp/ab.txt"}, false},
      {"/tmp/#.txt", {"/tmp/5.txt"}, true},
      {"/tmp/#.txt", {"/tmp/x.txt"}, false},
      {"/tmp/[ab].txt", {"/tmp/B.txt"}, true},
      {"/tmp/[ab.txt", {"/tmp/a.txt"}, false},  // an unbalanced "["
      {"*\xC4*", {"/tmp/\u00e4rger"}, true},    // upper-cased in Windows-1252
      {"*?*", {"/tmp/\u4e2d"}, true},           // not Windows-1252: "?"
  };
  for (const auto& c : cases) {
    gDragDrop().FileMask = c.mask;
    const auto data = FileData(c.files);
    EXPECT_EQ(CheckDropFiles(data.get()), c.accepted) << c.mask;
  }
}

TEST_F(DragDrop, AListOfTenThousandFilesIsCountedAndChecked) {
  std::vector<QString> paths;
  for (int i = 0; i < 10000; ++i) paths.push_back(QString("/tmp/f%1.dat").arg(i));
  const auto data = FileData(paths);
  gDragDrop().FileMask = "*.DAT";
  EXPECT_TRUE(CheckDropFiles(data.get()));
  TakeDataObject(data.get());
  EXPECT_EQ(Read("DATEIANZAHL"), "10000");
  EXPECT_EQ(Read("DATEI(10000)"), "/tmp/f9999.dat");
}

}  // namespace
}  // namespace qz::test
