// The script window's template, loading, activation, resizing and moving, and
// the rounded outline.
#include "windows/view/f_view.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <algorithm>

#include "core/calls/label_calls.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/substitution/substitution.h"
#include "platform/process/raw_command_line.h"
#include "windows/events/event_dispatch.h"
#include "windows/forms/form_units.h"
#include "windows/forms/state/form_style.h"
#include "windows/view/view_functions.h"

namespace qz {
namespace {

// The template's size in twips, until the window command sets another.
constexpr double kTemplateWidthTwips = 7245;
constexpr double kTemplateHeightTwips = 6060;
constexpr double kTemplateFontPoints = 8.25;

// The offset in twips an anchor gives (millimetres whatever the script's unit);
// an anchor that does not evaluate gives what the evaluator makes of it.
double AnchorTwips(const std::string& anchor) { return CalcExpr(SubstVars(anchor)) * kTwipsPerMm; }

}  // namespace

bool HookDeclined() {
  return RawCommandLine().find("/++") != std::string::npos &&
         QGuiApplication::queryKeyboardModifiers() != Qt::ControlModifier;
}

F_View::F_View() : form_(*this) {
  ApplyTemplate();
  objExtW.ObjectEvent = [this](const std::string& id, const ObjectEventInfo& info) {
    objExtW_ObjectEvent(id, info);
  };
  objExtW.GotFocus = [this](const std::string& id) { objExtW_GotFocus(id); };
  objExtW.LostFocus = [this](const std::string& id) { objExtW_LostFocus(id); };
}

F_View::~F_View() = default;

void F_View::ApplyTemplate() {
  form_.SetStyle(forms::style::kFixedSingle, 0);
  form_.SetCaption("Ansicht");
  if (QWidget* window = form_.Widget()) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kTemplateFontPoints);
    window->setFont(font);
  }
  form_.SetOuterTwips({0, 0, kTemplateWidthTwips, kTemplateHeightTwips});
}

QPoint F_View::MapFromGlobal(QPoint screen) const {
  const QWidget* window = form_.Widget();
  return window ? window->mapFromGlobal(screen) - QPoint(0, form_.ClientTop()) : screen;
}

void F_View::Form_Load() {
  CenterForm(form_);
  colExtraCtlProps.Clear();
  CurrentDesignerImage = 0;
  CurrentDesignerAction = 0;
  IsClosing = false;
  IsChild.clear();
  AnchorX.clear();
  AnchorY.clear();
  TouchedMenu.clear();
  MinWidth = MaxWidth = MinHeight = MaxHeight = 0;
  AnzeigeKey.clear();
  AnzeigeKeyCode = 0;
  AnzeigeShift = 0;
  const std::vector<forms::Control*> controls = form_.Controls();
  const size_t moved = std::min<size_t>(controls.size(), forms::kTemplatesMovedAtLoad);
  for (size_t i = 0; i < moved; ++i) {
    controls[i]->Set("Left", "-100");
    controls[i]->Set("Top", "0");
  }
  form_.SetCaption("Quazor 4.0");
  cFormResizer.Initialize(*this);
  cFormResizer.SetAutoResize(false);
  selStartX_ = -1;
  Auswahl_X.clear();
  Auswahl_Y.clear();
  Auswahl_Breite.clear();
  Auswahl_Höhe.clear();
  Auswahl_Stopp = 0;
  hasMoveLabel_ = FindLabel("Anzeige*_Mausbewegung") >= 0;
  hasMessageLabel_ = FindLabel("Anzeige*_Message_Empfang_*") >= 0;
  hooked_ = !HookDeclined();
}

void F_View::OnActivate(bool active) {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  if (active) {
    ViewState& views = Views();
    views.gCurrentView = keep;
    views.SetCurrForm(this);
    if (Open()) FireViewEvent(*this, "Aktiviert", 1);
  } else {
    FireViewEvent(*this, "Deaktiviert", 1);
  }
}

void F_View::OnResize() {
  if (IsClosing) return;
  const std::shared_ptr<F_View> keep = shared_from_this();
  Form_Move();
  cFormResizer.OnResize();
  FireViewEvent(*this,
                "Gr\xF6\xDF"
                "e",
                kDeferredEvent);
  CheckWindowForm();
}

void F_View::Form_Move() {
  const std::string tag = Tag();
  if (tag.empty()) return;
  const QRectF outer = form_.OuterTwips();
  for (const std::shared_ptr<F_View>& child : OpenViews()) {
    if (child.get() == this || child->IsChild != tag) continue;
    if (child->AnchorX.empty() && child->AnchorY.empty()) continue;
    const QRectF place = child->Form().OuterTwips();
    const double x = child->AnchorX.empty() ? place.x() : AnchorTwips(child->AnchorX) + outer.x();
    const double y = child->AnchorY.empty() ? place.y() : AnchorTwips(child->AnchorY) + outer.y();
    child->Form().MoveTwips(x, y);
  }
}

void F_View::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight) {
  MinWidth = minWidth;
  MaxWidth = maxWidth;
  MinHeight = minHeight;
  MaxHeight = maxHeight;
  form_.RefreshSizeLimits();
}

void F_View::CheckWindowForm() {
  windowRegion_ = QRegion();
  if (Elliptic == 0) return;
  const int clientWidth = forms::MmToPxX(ScaleWidth());
  const int clientHeight = forms::MmToPxY(ScaleHeight());
  const int border = forms::TwipsToPxX(form_.OuterTwips().width()) - clientWidth;
  QPainterPath outline;
  outline.addRoundedRect(QRectF(border, border, clientWidth - border, clientHeight - border),
                         forms::MmToPxX(Elliptic) / 2.0, forms::MmToPxY(Elliptic) / 2.0);
  windowRegion_ = QRegion(outline.toFillPolygon().toPolygon());
  form_.SetRegion(windowRegion_);
}

void F_View::SetShapeRegion(const QRegion& clientRegion) {
  windowRegion_ = clientRegion;
  const QMargins frame = form_.FrameMargins();
  form_.SetRegion(clientRegion.translated(frame.left(), frame.top()));
}

void F_View::OnClosed() {
  objExtW.Clear();
  Menus.cImgCache.Dispose();
  ViewState& views = Views();
  std::erase_if(views.gViews, [this](const auto& view) { return view.get() == this; });
  if (views.gCurrentView.get() == this) views.gCurrentView = nullptr;
}

}  // namespace qz
