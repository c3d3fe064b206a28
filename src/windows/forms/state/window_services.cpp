#include "windows/forms/state/window_services.h"

#include <QBitmap>
#include <QChildEvent>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "pictures/printing/current_printer.h"
#include "platform/system_colors.h"
#include "platform/text/number.h"
#include "windows/forms/form.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/form_style.h"

namespace qz::forms {
namespace {

constexpr int kOpaque = 255;
constexpr int32_t kNoColourKey = -1;
constexpr double kTwipsPerInch = 1440.0;
const char* const kKeyFollowerName = "qzColourKeyFollower";

// The window's client image as it is drawn, elements included; with the mask
// ignored, so pixels cut out before count again.
QImage RenderedImage(QWidget& widget, QWidget::RenderFlags flags) {
  if (widget.width() <= 0 || widget.height() <= 0) return {};
  QImage image(widget.size(), QImage::Format_RGB32);
  image.fill(widget.palette().color(QPalette::Window));
  widget.render(&image, QPoint(), QRegion(), flags);
  return image;
}

// What stays of the window when the pixels of the key colour go.
QRegion KeptRegion(QWidget& widget, QRgb key) {
  const QImage image = RenderedImage(
      widget, QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
  if (image.isNull()) return {};
  // The mask's set bits are the key's pixels, and a bitmap's region is made of
  // its cleared (color1) bits: the region is what does not match.
  const QImage matches = image.createMaskFromColor(key | 0xFF000000u, Qt::MaskInColor);
  return QRegion(QBitmap::fromImage(matches));
}

// Keeps the colour-key cut-out of a window in step with what it shows: the
// window is cut again, once the event loop comes round, after it was resized,
// shown or painted (a drawing), and after one of its elements was added, moved,
// sized, shown or hidden.
class KeyFollower : public QObject {
 public:
  KeyFollower(int64_t formHandle, QWidget* widget) : QObject(widget), formHandle_(formHandle) {
    setObjectName(QLatin1String(kKeyFollowerName));
    widget->installEventFilter(this);
    for (QWidget* element : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      element->installEventFilter(this);
    }
  }

  void SetKey(QRgb key) {
    key_ = key;
    Cut();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent()) {
      WindowEvent(event);
    } else if (ElementChange(event->type())) {
      CutLater();
    }
    return false;
  }

 private:
  static bool ElementChange(QEvent::Type type) {
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
           type == QEvent::Hide;
  }

  void WindowEvent(QEvent* event) {
    switch (event->type()) {
      case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
        return;
      }
      case QEvent::Paint:
        // Rendering the window for the cut paints it too: that is no change.
        if (!cutting_) CutLater();
        return;
      case QEvent::Resize:
      case QEvent::Show:
        CutLater();
        return;
      default:
        return;
    }
  }

  void CutLater() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      Cut();
    });
  }

  void Cut() {
    Form* form = FormByHandle(formHandle_);
    if (!form || !form->Widget()) return;
    cutting_ = true;
    QRegion kept = KeptRegion(*form->Widget(), key_);
    cutting_ = false;
    form->SetKeyMask(std::move(kept));
  }

  int64_t formHandle_;
  QRgb key_ = 0;
  bool pending_ = false;
  bool cutting_ = false;
};

KeyFollower* FindKeyFollower(QWidget& widget) {
  return dynamic_cast<KeyFollower*>(
      widget.findChild<QObject*>(QLatin1String(kKeyFollowerName), Qt::FindDirectChildrenOnly));
}

QRgb PixelOfColourNumber(int32_t colour) {
  return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The form's handle in the registry (the synthetic one: it stays when Qt
// re-creates the native window).
int64_t RegisteredHandle(const Form& form) {
  for (const auto& [handle, registered] : Handles().forms) {
    if (registered == &form) return handle;
  }
  return 0;
}

void SetColourKey(Form& form, int32_t colourKey) {
  QWidget& widget = *form.Widget();
  KeyFollower* follower = FindKeyFollower(widget);
  if (colourKey == kNoColourKey) {
    delete follower;
    form.SetKeyMask(std::nullopt);
    return;
  }
  if (!follower) follower = new KeyFollower(RegisteredHandle(form), &widget);
  follower->SetKey(PixelOfColourNumber(ResolvedColourKey(colourKey)));
}

}  // namespace

void SetTopmost(Form& form, bool topmost) {
  const uint32_t exStyle =
      topmost ? form.ExStyle() | style::kExTopmost : form.ExStyle() & ~style::kExTopmost;
  form.SetStyle(form.Style(), exStyle);
}

bool IsTopmost(const Form& form) { return form.Topmost(); }

void SetShowInTaskbar(Form& form, bool show) { form.SetSkipsTaskbar(!show); }

bool ShowsInTaskbar(const Form& form) { return !form.SkipsTaskbar(); }

int TransparencyAlpha(int percent) {
  const double alpha = kOpaque - percent / 100.0 * kOpaque;
  const std::optional<int32_t> rounded = RoundToInt32(std::clamp(alpha, -1.0, 256.0));
  return std::clamp(rounded.value_or(kOpaque), 0, kOpaque);
}

int32_t ResolvedColourKey(int32_t colourKey) {
  return colourKey < 0 ? GetSysColor(colourKey & 0xFF) : colourKey & 0xFFFFFF;
}

void SetWindowTransparency(Form& form, int percent, int32_t colourKey) {
  QWidget* widget = form.Widget();
  if (!widget) return;
  widget->setWindowOpacity(TransparencyAlpha(percent) / static_cast<double>(kOpaque));
  form.ApplyWindowStates();
  SetColourKey(form, colourKey);
}

int WindowAlpha(const Form& form) {
  const QWidget* widget = form.Widget();
  return widget ? static_cast<int>(std::lround(widget->windowOpacity() * kOpaque)) : kOpaque;
}

void DragFormByClient(Form& form) {
  QWidget* widget = form.Widget();
  if (!widget) return;
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (QWindow* window = widget->windowHandle()) window->startSystemMove();
  widget->update();
}

bool PrintFormImage(Form& form) {
  QWidget* widget = form.Widget();
  if (!widget) return false;
  const QImage image =
      RenderedImage(*widget, QWidget::DrawWindowBackground | QWidget::DrawChildren);
  if (image.isNull()) return false;
  QPrinter* printer = CurrentPrinter();
  if (!printer) return false;
  QPainter painter;
  if (!painter.begin(printer)) return false;
  // The image keeps its size on screen: a pixel covers the screen's twips.
  const double dotsPerPixelX = printer->resolution() * PxToTwipsX(1) / kTwipsPerInch;
  const double dotsPerPixelY = printer->resolution() * PxToTwipsY(1) / kTwipsPerInch;
  QSizeF size(image.width() * dotsPerPixelX, image.height() * dotsPerPixelY);
  const QSizeF page = printer->pageLayout().paintRectPixels(printer->resolution()).size();
  if (size.width() > page.width() || size.height() > page.height()) {
    size.scale(page, Qt::KeepAspectRatio);
  }
  painter.drawImage(QRectF(QPointF(0, 0), size), image);
  return painter.end();
}

void SetInjectedFrameMargins(Form& form, std::optional<QMargins> margins) {
  form.InjectFrameMargins(margins);
}

}  // namespace qz::forms
