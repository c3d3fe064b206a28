// The forms layer on the offscreen platform: the control collection of a fresh
// form, per-kind lists with their templates, properties by name, handles, the
// close path and size limits, seen through a recording FormEvents.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "windows/forms/form.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/form_style.h"
#include "windows/forms/state/style_bits.h"

namespace qz::forms {
namespace {

class RecordingEvents : public FormEvents {
 public:
  void OnActivate(bool active) override { log.push_back(active ? "activate" : "deactivate"); }
  void OnResize() override { log.push_back("resize"); }
  bool OnQueryUnload(int mode) override {
    log.push_back("query " + std::to_string(mode));
    return cancelClose;
  }
  void OnClosed() override { log.push_back("closed"); }
  void OnMessage(FormMessage& message, bool& processed, int64_t&) override {
    messages.push_back(message.number);
    if (message.minMax) {
      SetMinMaxTrackSize(*message.minMax, limits.minWidth, limits.minHeight, limits.maxWidth,
                         limits.maxHeight);
      processed = true;
    }
  }
  void OnChange(Control&) override { log.push_back("change"); }
  void OnKeyPress(Control&, int& key) override {
    keys.push_back(key);
    if (key == 'x') key = 0;
  }
  void OnGotFocus(Control&) override { log.push_back("focus"); }
  void OnControlResize(Control&) override {}

  std::vector<std::string> log;
  std::vector<uint32_t> messages;
  std::vector<int> keys;
  MinMaxInfo limits;
  bool cancelClose = false;
};

class FormsTest : public ::testing::Test {
 protected:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  RecordingEvents events_;
  Form form_{events_};
};

TEST_F(FormsTest, FreshFormHoldsTheSixteenTemplatesInClassicOrder) {
  const std::vector<Control*> controls = form_.Controls();
  ASSERT_EQ(controls.size(), static_cast<size_t>(kControlKindCount));
  for (size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i]->Kind(), kTemplateOrder[i]);
    EXPECT_EQ(controls[i]->Index(), 0);
    EXPECT_FALSE(controls[i]->Visible());
    EXPECT_EQ(form_.MaxIndex(kTemplateOrder[i]), 0);
    EXPECT_EQ(form_.Find(kTemplateOrder[i], 0), controls[i]);
  }
  std::string caption;
  ASSERT_EQ(form_.Find(ControlKind::kButton, 0)->Get("Caption", caption), PropResult::kOk);
  EXPECT_EQ(caption, "Button");
  form_.Find(ControlKind::kLabel, 0)->Get("Caption", caption);
  EXPECT_EQ(caption, "Bezeichner");
  form_.Find(ControlKind::kOption, 0)->Get("Caption", caption);
  EXPECT_EQ(caption, "Option1");
  std::string max;
  form_.Find(ControlKind::kVScroll, 0)->Get("Max", max);
  EXPECT_EQ(max, "100");
}

TEST_F(FormsTest, LoadTakesTheNextFreeIndexAndAppendsToTheCollection) {
  Control* first = form_.Load(ControlKind::kButton);
  Control* second = form_.Load(ControlKind::kButton);
  Control* text = form_.Load(ControlKind::kText);
  ASSERT_TRUE(first && second && text);
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(second->Index(), 2);
  EXPECT_EQ(text->Index(), 1);
  EXPECT_EQ(form_.Controls().back(), text);
  EXPECT_EQ(form_.ControlCount(), kControlKindCount + 3u);

  EXPECT_TRUE(form_.Unload(*first));
  EXPECT_EQ(form_.Find(ControlKind::kButton, 1), nullptr);
  EXPECT_EQ(form_.MaxIndex(ControlKind::kButton), 2);
  EXPECT_EQ(form_.Load(ControlKind::kButton)->Index(), 1);
  EXPECT_TRUE(form_.Unload(*second));
  EXPECT_EQ(form_.MaxIndex(ControlKind::kButton), 1);

  EXPECT_FALSE(form_.Unload(*form_.Find(ControlKind::kText, 0)));
  EXPECT_EQ(form_.Load(ControlKind::kPicHolder), nullptr);
  EXPECT_EQ(form_.Load(ControlKind::kTopMenu), nullptr);
}

TEST_F(FormsTest, TenThousandElementsKeepTheirIndexesAndHandles) {
  std::set<int64_t> handles;
  for (int i = 1; i <= 10000; ++i) {
    Control* control = form_.Load(ControlKind::kLabel);
    ASSERT_EQ(control->Index(), i);
    handles.insert(control->Handle());
  }
  EXPECT_EQ(handles.size(), 10000u);
  EXPECT_EQ(form_.MaxIndex(ControlKind::kLabel), 10000);
  EXPECT_EQ(ControlByHandle(*handles.begin())->Owner().Handle(), form_.Handle());
  EXPECT_TRUE(form_.Close(unload::kProgram));
  EXPECT_EQ(ControlByHandle(*handles.begin()), nullptr);
  EXPECT_EQ(FormByHandle(form_.Handle()), nullptr);
  EXPECT_EQ(form_.Load(ControlKind::kLabel), nullptr);
  QApplication::processEvents();
}

struct PropertyCase {
  ControlKind kind;
  const char* name;
  const char* value;
  PropResult result;
  const char* readBack;  // nullptr: not readable
};

TEST_F(FormsTest, PropertiesByNameInMillimetres) {
  const PropertyCase cases[] = {
      {ControlKind::kButton, "Left", "10", PropResult::kOk, "10"},
      {ControlKind::kButton, "width", "25,5", PropResult::kOk, "25.5"},
      {ControlKind::kButton, "Height", "-3", PropResult::kBadValue, nullptr},
      {ControlKind::kButton, "Top", "abc", PropResult::kBadValue, nullptr},
      {ControlKind::kButton, "CAPTION", "\xC4nderung", PropResult::kOk, "\xC4nderung"},
      {ControlKind::kButton, "Text", "x", PropResult::kNoSuchProperty, nullptr},
      {ControlKind::kButton, "Ber\xFChrtBild", "x", PropResult::kNoSuchProperty, nullptr},
      {ControlKind::kText, "Text", "a\r\nb", PropResult::kOk, "a\r\nb"},
      {ControlKind::kText, "Tag", "ID\xFFZ", PropResult::kOk, "ID\xFFZ"},
      {ControlKind::kHScroll, "Value", "40", PropResult::kOk, "40"},
      {ControlKind::kHScroll, "Max", "70000", PropResult::kBadValue, nullptr},
      {ControlKind::kOption, "Value", "-1", PropResult::kOk, "-1"},
      {ControlKind::kLabel, "Index", "3", PropResult::kBadValue, nullptr},
      {ControlKind::kLabel, "Visible", "1", PropResult::kOk, "-1"},
  };
  for (const PropertyCase& c : cases) {
    Control* control = form_.Load(c.kind);
    EXPECT_EQ(control->Set(c.name, c.value), c.result) << c.name << "=" << c.value;
    std::string value;
    if (c.readBack) {
      EXPECT_EQ(control->Get(c.name, value), PropResult::kOk) << c.name;
      EXPECT_EQ(value, c.readBack) << c.name;
    }
  }
}

TEST_F(FormsTest, GeometryMapsMillimetresToPixels) {
  Control* button = form_.Load(ControlKind::kButton);
  button->SetGeometry({10, 20, 30, 5});
  const QRect px = button->Widget()->geometry();
  EXPECT_EQ(px, QRect(MmToPxX(10), MmToPxY(20), MmToPxX(30), MmToPxY(5)));
  form_.SetOuterTwips({1500, 3000, 7245, 6060});
  // The client area lies inside the frame the platform gives the window.
  EXPECT_EQ(form_.Widget()->geometry(),
            QRect(100, 200, 483, 404).marginsRemoved(form_.FrameMargins()));
  EXPECT_EQ(form_.OuterTwips(), QRectF(1500, 3000, 7245, 6060));
}

TEST_F(FormsTest, CloseAsksTheEventsAndCanBeCancelled) {
  form_.Show();
  events_.cancelClose = true;
  QCloseEvent closeBox;
  QApplication::sendEvent(form_.Widget(), &closeBox);
  EXPECT_TRUE(form_.Visible());
  EXPECT_FALSE(form_.Closed());
  events_.cancelClose = false;
  form_.Post(msg::kClose);
  EXPECT_FALSE(form_.Closed());
  QApplication::processEvents();
  EXPECT_TRUE(form_.Closed());
  EXPECT_FALSE(form_.Visible());
  const std::vector<std::string> tail(events_.log.end() - 3, events_.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"query 0", "query 0", "closed"}));
  const size_t count = events_.messages.size();
  form_.Send(1234);
  EXPECT_EQ(events_.messages.size(), count);
}

TEST_F(FormsTest, SizeLimitsComeFromTheMessageSinkOnlyForResizableForms) {
  form_.SetStyle(style::kFixedSingle | style::kThickFrame, 0);
  events_.limits = {200, 100, 0, 0};
  form_.RefreshSizeLimits();
  // The limits hold the outer size, frame included.
  EXPECT_EQ(form_.Widget()->minimumSize(),
            QRect(0, 0, 200, 100).marginsRemoved(form_.FrameMargins()).size());
  EXPECT_EQ(form_.Widget()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  form_.SetStyle(style::kFixedSingle, 0);
  EXPECT_EQ(form_.Widget()->minimumSize(), form_.Widget()->size());
  EXPECT_EQ(form_.Widget()->maximumSize(), form_.Widget()->size());
}

TEST_F(FormsTest, DrawingBeforeTheFirstShowIsKept) {
  // A script draws on a window and a picture box before it shows them: neither
  // widget has had a resize event yet.
  form_.SetOuterTwips({0, 0, 3000, 3000});
  Control* box = form_.Load(ControlKind::kPicture);
  box->SetGeometry({0, 0, 20, 20});
  QPainter(&form_.Widget()->Image()).fillRect(QRect(150, 150, 20, 20), Qt::red);
  QPainter(&box->GetSurface()->Image()).fillRect(QRect(5, 5, 10, 10), Qt::blue);
  box->SetVisible(true);
  form_.Show();
  QApplication::processEvents();
  form_.SetOuterTwips({0, 0, 6000, 6000});
  QApplication::processEvents();
  const QImage window = form_.Widget()->grab().toImage();
  EXPECT_EQ(window.pixelColor(160, 160), QColor(Qt::red));
  EXPECT_EQ(window.pixelColor(8, 8), QColor(Qt::blue));
  EXPECT_EQ(form_.Widget()->Image().size(), form_.Widget()->size());
}

TEST_F(FormsTest, TypedKeysReachTheEventsAndMayBeDropped) {
  // The paste below pastes nothing, whatever another test left on the clipboard.
  QApplication::clipboard()->clear();
  Control* text = form_.Load(ControlKind::kText);
  QPlainTextEdit* edit = static_cast<QPlainTextEdit*>(text->Widget());
  Control* next = form_.Load(ControlKind::kText);
  text->SetVisible(true);
  next->SetVisible(true);
  form_.Show();
  edit->setFocus();
  // What another test left on the clipboard must not be pasted here.
  QApplication::clipboard()->clear();
  for (const auto& [key, text] : {std::pair{Qt::Key_A, QString("a")},
                                  {Qt::Key_X, QString("x")},
                                  {Qt::Key_Tab, QString("\t")},
                                  {Qt::Key_Return, QString("\r")}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
  }
  // Ctrl+V pastes nothing whatever an earlier test left on the clipboard.
  QApplication::clipboard()->clear();
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString("v"));
  QApplication::sendEvent(edit, &paste);
  EXPECT_EQ(events_.keys, (std::vector<int>{'a', 'x', 13, 22}));
  EXPECT_EQ(edit->toPlainText(), "a\n");
  // Tab is no typed key: it moved the focus on.
  EXPECT_EQ(form_.Widget()->focusWidget(), next->Widget());
}

}  // namespace
}  // namespace qz::forms

namespace qz::forms {
namespace {

TEST(StyleBitsTest, CombineAddsClearsAndMasks) {
  struct Case {
    uint32_t word;
    int32_t bits;
    uint32_t mask;
    uint32_t expected;
  } const cases[] = {
      {style::kCaption, 0x10000, 0, style::kCaption | style::kMaximizeBox},
      {style::kCaption | style::kSysMenu, -0x80000, 0, style::kCaption},
      {style::kCaption, -0x80000, 0, style::kCaption},  // clearing an absent bit
      {style::kCaption | style::kThickFrame | style::kSysMenu, 0x800000, 0xC70000,
       style::kBorder | style::kSysMenu},
      {0xFFFFFFFF, 0, 0xC70000, 0xFFFFFFFF & ~0xC70000u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CombineStyleBits(c.word, c.bits, c.mask), c.expected) << std::hex << c.word;
  }
}

TEST_F(FormsTest, StyleBitsChangeTheFormAndTheScrollBarsOfATextField) {
  form_.SetStyle(style::kFixedSingle, 0);
  const uint32_t before = form_.Style();
  ASSERT_TRUE(SetWindowStyleBits(form_.Handle(), style::kMaximizeBox, 0, false));
  EXPECT_EQ(form_.Style(), before | style::kMaximizeBox);
  EXPECT_TRUE(form_.Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
  ASSERT_TRUE(SetWindowStyleBits(form_.Handle(), style::kExToolWindow, 0, true));
  EXPECT_EQ(WindowStyleBits(form_.Handle(), true) & style::kExToolWindow, style::kExToolWindow);

  Control* text = form_.Load(ControlKind::kText);
  ASSERT_NE(text, nullptr);
  const auto* edit = qobject_cast<QPlainTextEdit*>(text->Widget());
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(SetWindowStyleBits(text->Handle(), static_cast<int32_t>(style::kVScroll), 0, false));
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_TRUE(WindowStyleBits(text->Handle(), false) & style::kVScroll);
  ASSERT_TRUE(SetWindowStyleBits(text->Handle(), -static_cast<int32_t>(style::kVScroll), 0, false));
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  EXPECT_FALSE(SetWindowStyleBits(0x7FFFFFFF, 1, 0, false));
}

}  // namespace
}  // namespace qz::forms
