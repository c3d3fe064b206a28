#include "pictures/drawing/themed_drawing.h"

#include <QApplication>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/errors/error_report.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::array<int32_t, 16> kHighestPart = {5,  37, 12, 3, 10, 5, 10, 11,
                                                  10, 4,  1,  4, 3,  4, 6,  2};
constexpr std::string_view kErrorTitle = "%ThemenElement%";

enum ThemeClass {
  kButton,
  kWindow,
  kExplorerBar,
  kStatus,
  kTab,
  kToolTip,
  kTrackBar,
  kStartPanel,
  kScrollBar,
  kProgress,
  kComboBox,
  kSpin,
  kTaskBand,
  kHeader,
  kMenu,
  kMenuBand,
};

QStyle& AppStyle() { return *QApplication::style(); }

// The classic style, made once: the look of the classic frame controls.
QStyle& ClassicStyle() {
  static const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Windows")));
  return style ? *style : AppStyle();
}

// Where the picture is drawn: the rectangle, the object's colours and font.
struct Canvas {
  QPainter& painter;
  const QWidget* widget;
  QRect rect;
};

template <class Option>
Option OptionFor(const Canvas& canvas, QStyle::State state) {
  Option option;
  option.rect = canvas.rect;
  option.state = state;
  option.palette = canvas.widget ? canvas.widget->palette() : QApplication::palette();
  option.fontMetrics = canvas.painter.fontMetrics();
  return option;
}

void Primitive(QStyle& style, const Canvas& canvas, QStyle::PrimitiveElement element,
               QStyle::State state) {
  const auto option = OptionFor<QStyleOption>(canvas, state);
  style.drawPrimitive(element, &option, &canvas.painter, canvas.widget);
}

void Frame(QStyle& style, const Canvas& canvas, QStyle::PrimitiveElement element,
           QStyle::State state) {
  auto option = OptionFor<QStyleOptionFrame>(canvas, state);
  option.lineWidth = 1;
  style.drawPrimitive(element, &option, &canvas.painter, canvas.widget);
}

void PushButton(QStyle& style, const Canvas& canvas, QStyle::State state) {
  const auto option = OptionFor<QStyleOptionButton>(canvas, state);
  style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &canvas.painter, canvas.widget);
}

void Indicator(QStyle& style, const Canvas& canvas, QStyle::PrimitiveElement element,
               QStyle::State state) {
  const auto option = OptionFor<QStyleOptionButton>(canvas, state);
  style.drawPrimitive(element, &option, &canvas.painter, canvas.widget);
}

void TitleButton(QStyle& style, const Canvas& canvas, QStyle::StandardPixmap which,
                 QStyle::State state) {
  PushButton(style, canvas, state);
  const QIcon icon = style.standardIcon(which, nullptr, canvas.widget);
  const int side = std::max(1, std::min(canvas.rect.width(), canvas.rect.height()) - 4);
  const QRect place(canvas.rect.center() - QPoint(side / 2, side / 2), QSize(side, side));
  icon.paint(&canvas.painter, place, Qt::AlignCenter,
             (state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled);
}

void ArrowButton(QStyle& style, const Canvas& canvas, QStyle::PrimitiveElement arrow,
                 QStyle::State state) {
  PushButton(style, canvas, state);
  Primitive(style, canvas, arrow, state);
}

void Slider(QStyle& style, const Canvas& canvas, QStyle::ComplexControl control,
            Qt::Orientation orientation, QStyle::State state) {
  auto option = OptionFor<QStyleOptionSlider>(canvas, state);
  option.orientation = orientation;
  if (orientation == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.minimum = 0;
  option.maximum = 100;
  option.sliderPosition = option.sliderValue = 50;
  option.pageStep = 20;
  option.tickPosition = QSlider::TicksBelow;
  style.drawComplexControl(control, &option, &canvas.painter, canvas.widget);
}

void ControlElement(QStyle& style, const Canvas& canvas, QStyle::ControlElement element,
                    QStyleOption& option) {
  style.drawControl(element, &option, &canvas.painter, canvas.widget);
}

void Tab(QStyle& style, const Canvas& canvas, QStyle::State state) {
  auto option = OptionFor<QStyleOptionTab>(canvas, state);
  ControlElement(style, canvas, QStyle::CE_TabBarTabShape, option);
}

void HeaderSection(QStyle& style, const Canvas& canvas, QStyle::State state) {
  auto option = OptionFor<QStyleOptionHeader>(canvas, state);
  ControlElement(style, canvas, QStyle::CE_HeaderSection, option);
}

void Progress(QStyle& style, const Canvas& canvas, bool chunk, bool vertical, QStyle::State state) {
  auto option = OptionFor<QStyleOptionProgressBar>(canvas, state);
  option.minimum = 0;
  option.maximum = 100;
  option.progress = chunk ? 100 : 0;
  if (!vertical) option.state |= QStyle::State_Horizontal;
  ControlElement(style, canvas,
                 chunk ? QStyle::CE_ProgressBarContents : QStyle::CE_ProgressBarGroove, option);
}

void TitleBar(QStyle& style, const Canvas& canvas, QStyle::State state) {
  auto option = OptionFor<QStyleOptionTitleBar>(canvas, state | QStyle::State_Active);
  option.titleBarState = Qt::WindowActive;
  option.subControls = QStyle::SC_TitleBarLabel;
  style.drawComplexControl(QStyle::CC_TitleBar, &option, &canvas.painter, canvas.widget);
}

// The common meaning of the state numbers: 1 normal, 2 hot, 3 pressed, 4
// disabled, 5 default or focused.
QStyle::State CommonState(int32_t state) {
  switch (state) {
    case 2:
      return QStyle::State_Enabled | QStyle::State_MouseOver;
    case 3:
      return QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken;
    case 4:
      return QStyle::State_None;
    case 5:
      return QStyle::State_Enabled | QStyle::State_HasFocus;
    default:
      return QStyle::State_Enabled;
  }
}

// Radio buttons and check boxes count four states each for unchecked, checked
// and mixed.
QStyle::State CheckState(int32_t state) {
  const int32_t group = state >= 1 ? (state - 1) / 4 : 0;
  QStyle::State result = CommonState(state >= 1 ? (state - 1) % 4 + 1 : 1);
  result |= group == 1 ? QStyle::State_On : group == 2 ? QStyle::State_NoChange : QStyle::State_Off;
  return result;
}

void DrawButtonPart(QStyle& style, const Canvas& canvas, int32_t part, int32_t state) {
  switch (part) {
    case 2:
      return Indicator(style, canvas, QStyle::PE_IndicatorRadioButton, CheckState(state));
    case 3:
      return Indicator(style, canvas, QStyle::PE_IndicatorCheckBox, CheckState(state));
    case 4:
      return Frame(style, canvas, QStyle::PE_FrameGroupBox, CommonState(state));
    default:
      return PushButton(style, canvas, CommonState(state));
  }
}

void DrawWindowPart(QStyle& style, const Canvas& canvas, int32_t part, QStyle::State state) {
  if (part <= 6) return TitleBar(style, canvas, state);
  if (part <= 12) return Frame(style, canvas, QStyle::PE_FrameWindow, state);
  if (part <= 24) {
    static constexpr std::array<QStyle::StandardPixmap, 12> kButtons = {
        QStyle::SP_TitleBarMenuButton,        QStyle::SP_TitleBarMenuButton,
        QStyle::SP_TitleBarMinButton,         QStyle::SP_TitleBarMinButton,
        QStyle::SP_TitleBarMaxButton,         QStyle::SP_TitleBarCloseButton,
        QStyle::SP_TitleBarCloseButton,       QStyle::SP_TitleBarCloseButton,
        QStyle::SP_TitleBarNormalButton,      QStyle::SP_TitleBarNormalButton,
        QStyle::SP_TitleBarContextHelpButton, QStyle::SP_TitleBarContextHelpButton,
    };
    return TitleButton(style, canvas, kButtons[part - 13], state);
  }
  if (part <= 28) {
    const bool horizontal = part <= 26;
    return Slider(style, canvas, QStyle::CC_ScrollBar, horizontal ? Qt::Horizontal : Qt::Vertical,
                  state);
  }
  Primitive(style, canvas, QStyle::PE_Widget, state);
  Frame(style, canvas, QStyle::PE_FrameWindow, state);
}

void DrawScrollBarPart(QStyle& style, const Canvas& canvas, int32_t part, QStyle::State state) {
  switch (part) {
    case 1:
      return ArrowButton(style, canvas, QStyle::PE_IndicatorArrowUp, state);
    case 2:
    case 4:
    case 5:
    case 8:
      return Slider(style, canvas, QStyle::CC_ScrollBar, Qt::Horizontal, state);
    case 10: {
      auto option = OptionFor<QStyleOption>(canvas, state);
      return ControlElement(style, canvas, QStyle::CE_SizeGrip, option);
    }
    default:
      return Slider(style, canvas, QStyle::CC_ScrollBar, Qt::Vertical, state);
  }
}

void DrawThemedPart(const Canvas& canvas, int32_t classIndex, int32_t part, int32_t state) {
  QStyle& style = AppStyle();
  const QStyle::State common = CommonState(state);
  switch (classIndex) {
    case kButton:
      return DrawButtonPart(style, canvas, part, state);
    case kWindow:
      return DrawWindowPart(style, canvas, part, common);
    case kStatus:
      if (part == 3) {
        auto option = OptionFor<QStyleOption>(canvas, common);
        return ControlElement(style, canvas, QStyle::CE_SizeGrip, option);
      }
      return Frame(style, canvas, QStyle::PE_Frame, common | QStyle::State_Sunken);
    case kTab:
      return part >= 9 ? Frame(style, canvas, QStyle::PE_FrameTabWidget, common)
                       : Tab(style, canvas, common);
    case kToolTip:
      return Frame(style, canvas, QStyle::PE_PanelTipLabel, common);
    case kTrackBar:
      return Slider(style, canvas, QStyle::CC_Slider, part % 2 == 0 ? Qt::Vertical : Qt::Horizontal,
                    common);
    case kScrollBar:
      return DrawScrollBarPart(style, canvas, part, common);
    case kProgress:
      return Progress(style, canvas, part >= 3, part % 2 == 0, common);
    case kComboBox:
      return ArrowButton(style, canvas, QStyle::PE_IndicatorArrowDown, common);
    case kSpin: {
      static constexpr std::array<QStyle::PrimitiveElement, 4> kArrows = {
          QStyle::PE_IndicatorSpinUp, QStyle::PE_IndicatorSpinDown, QStyle::PE_IndicatorArrowRight,
          QStyle::PE_IndicatorArrowLeft};
      return ArrowButton(style, canvas, kArrows[part - 1], common);
    }
    case kHeader:
      if (part == 4) {
        auto option = OptionFor<QStyleOptionHeader>(canvas, common);
        option.sortIndicator = QStyleOptionHeader::SortDown;
        return style.drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, &canvas.painter,
                                   canvas.widget);
      }
      return HeaderSection(style, canvas, common);
    case kMenu:
      return Primitive(style, canvas, QStyle::PE_PanelMenu, common);
    case kMenuBand: {
      auto option = OptionFor<QStyleOptionMenuItem>(canvas, common);
      option.menuItemType = QStyleOptionMenuItem::EmptyArea;
      return ControlElement(style, canvas, QStyle::CE_MenuBarEmptyArea, option);
    }
    default: {
      // EXPLORERBAR, STARTPANEL, TASKBAND: panels of the shell.
      auto option = OptionFor<QStyleOption>(canvas, common);
      style.drawPrimitive(QStyle::PE_PanelButtonTool, &option, &canvas.painter, canvas.widget);
    }
  }
}

// The classic frame control: type, and part Or state * 256 as the state word.
void DrawClassicControl(const Canvas& canvas, int32_t type, int32_t word) {
  QStyle& style = ClassicStyle();
  const int32_t part = word & 0xFF;
  QStyle::State state = (word & 0x100) ? QStyle::State_None : QStyle::State_Enabled;
  if (word & 0x200) state |= QStyle::State_Sunken;
  state |= (word & 0x400) ? QStyle::State_On : QStyle::State_Off;
  if (word & 0x1000) state |= QStyle::State_MouseOver;
  switch (type) {
    case 1: {
      static constexpr std::array<QStyle::StandardPixmap, 5> kCaption = {
          QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarMinButton,
          QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarNormalButton,
          QStyle::SP_TitleBarContextHelpButton};
      if (part < 5) TitleButton(style, canvas, kCaption[part], state);
      return;
    }
    case 2:
    case 5:
      if (part == 1) return Primitive(style, canvas, QStyle::PE_IndicatorMenuCheckMark, state);
      if (part == 2)
        return Indicator(style, canvas, QStyle::PE_IndicatorRadioButton, state | QStyle::State_On);
      return Primitive(style, canvas, QStyle::PE_IndicatorArrowRight, state);
    case 3: {
      if (part == 8) {
        auto option = OptionFor<QStyleOption>(canvas, state);
        return ControlElement(style, canvas, QStyle::CE_SizeGrip, option);
      }
      static constexpr std::array<QStyle::PrimitiveElement, 6> kArrows = {
          QStyle::PE_IndicatorArrowUp,   QStyle::PE_IndicatorArrowDown,
          QStyle::PE_IndicatorArrowLeft, QStyle::PE_IndicatorArrowRight,
          QStyle::PE_IndicatorArrowDown, QStyle::PE_IndicatorArrowDown};
      if (part < 6) ArrowButton(style, canvas, kArrows[part], state);
      return;
    }
    case 4:
      if (part & 0x10) return PushButton(style, canvas, state);
      if (part & 0x05) return Indicator(style, canvas, QStyle::PE_IndicatorRadioButton, state);
      return Indicator(style, canvas, QStyle::PE_IndicatorCheckBox, state);
    default:
      return;
  }
}

std::string Decimal(int32_t number) { return FormatNumber(number); }

}  // namespace

bool ThemesEnabled() {
  return QApplication::style() &&
         QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0;
}

bool DrawThemedFrame(QImage& surface, const QWidget* object, int32_t x, int32_t top, int32_t width,
                     int32_t height, std::string_view caption) {
  if (!ThemesEnabled() || surface.isNull()) return false;
  QPainter painter(&surface);
  painter.setFont(object ? object->font() : QApplication::font());
  const QString text = AnsiToQString(caption);
  const QFontMetrics metrics = painter.fontMetrics();
  const int textWidth = metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
  const int textHeight = metrics.height();
  const Canvas frame{painter, object,
                     QRect(QPoint(x, top + static_cast<int>(std::nearbyint(textHeight / 2.0))),
                           QPoint(x + width - 1, top + height - 1))};
  Frame(AppStyle(), frame, QStyle::PE_FrameGroupBox, QStyle::State_Enabled);
  if (!text.isEmpty()) {
    const QPalette palette = object ? object->palette() : QApplication::palette();
    painter.fillRect(QRect(QPoint(x + 7, top), QPoint(x + textWidth + 9, top + textHeight)),
                     palette.color(QPalette::Window));
    const bool cues = AppStyle().styleHint(QStyle::SH_UnderlineShortcut, nullptr, object) != 0;
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(
        QRect(x + 9, top, textWidth + 1, textHeight),
        Qt::AlignLeft | Qt::AlignTop | (cues ? Qt::TextShowMnemonic : Qt::TextHideMnemonic), text);
  }
  return true;
}

void DrawThemeElement(QImage& surface, const QWidget* object, int32_t left, int32_t top,
                      int32_t right, int32_t bottom, int32_t classIndex, int32_t part,
                      int32_t state, int16_t classic) {
  if (surface.isNull()) return;
  const bool themed = ThemesEnabled() && classic == 0;
  if (themed && (classIndex < 0 || classIndex >= static_cast<int32_t>(kHighestPart.size()))) {
    ReportScriptError("Ung\xFCltiges Themenelement " + Decimal(classIndex),
                      std::string(kErrorTitle));
    return;
  }
  if (themed && (part < 1 || part > kHighestPart[classIndex])) {
    ReportScriptError(
        "Ung\xFCltiges Themen-Unterelement " + Decimal(classIndex) + "," + Decimal(part),
        std::string(kErrorTitle));
    return;
  }
  QPainter painter(&surface);
  if (object) painter.setFont(object->font());
  const Canvas canvas{painter, object, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))};
  if (themed) {
    DrawThemedPart(canvas, classIndex, part, state);
  } else {
    DrawClassicControl(canvas, classIndex, part | (state * 256));
  }
}

}  // namespace qz
