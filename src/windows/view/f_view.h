#pragma once
// F_View: the script window. It carries the elements that the element, list,
// menu and shape commands place on its form, turns what happens to the form into
// label calls, keeps its anchored child windows in place, limits its size, gives
// itself a rounded outline on request, and decides what closing it means for the
// program. The core sees it as a ScriptView in gViews.
//
// Handlers run script labels, and a label may close this window or unload the
// element being handled: a handler keeps the window object alive for its own
// duration and looks the element up again by handle before touching it after a
// label ran.
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <string>

#include "core/views/view_registry.h"
#include "pictures/drawing/selection_rect.h"
#include "windows/forms/form.h"
#include "windows/hosting/hosted_controls.h"
#include "windows/menus/view_menus.h"
#include "windows/view/extra_ctl_props.h"
#include "windows/view/form_resizer.h"

namespace qz {

// The message sinks stay off when the command line holds "/++", unless Ctrl alone
// is held (a way to debug a script without its message handling).
bool HookDeclined();

class F_View : public ScriptView,
               public forms::FormEvents,
               public std::enable_shared_from_this<F_View> {
 public:
  F_View();
  ~F_View() override;

  // ScriptView
  std::string Tag() const override { return form_.Tag(); }
  void SetTag(const std::string& tag) override { form_.SetTag(tag); }
  bool Visible() const override { return form_.Visible(); }
  int64_t Handle() const override { return form_.Handle(); }
  double ScaleWidth() const override { return form_.ScaleWidth(); }
  double ScaleHeight() const override { return form_.ScaleHeight(); }
  QPoint MapFromGlobal(QPoint screen) const override;

  forms::Form& Form() { return form_; }
  const forms::Form& Form() const { return form_; }

  void Form_Load();
  // Moves the anchored child windows.
  void Form_Move();
  void Form_Message(uint32_t uMsg, int64_t wParam, int64_t lParam, bool& MsgProcessed,
                    int64_t& ReturnValue, forms::MinMaxInfo* minMax = nullptr);
  // Applies the rounded outline of Elliptic.
  void CheckWindowForm();
  // The proportional re-layout of the elements on resize; off after loading.
  bool AutoResize() const { return cFormResizer.AutoResize(); }
  void SetAutoResize(bool on) { cFormResizer.SetAutoResize(on); }
  // Sets the four size limits (mm, 0 = none) and applies them at once.
  void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
  // The region applied last; empty when none.
  const QRegion& WindowRegion() const { return windowRegion_; }
  // Clips the window to a region of its client area; an empty region gives the
  // window its whole area back.
  void SetShapeRegion(const QRegion& clientRegion);
  bool HasMessageLabel() const { return hasMessageLabel_; }
  bool HasMoveLabel() const { return hasMoveLabel_; }
  bool Hooked() const { return hooked_; }

  // Public fields, read and set by name by the commands and system variables.
  ExtraCtlProps colExtraCtlProps;
  clFormResizer cFormResizer;
  ViewMenus Menus;
  std::string IsChild;
  std::string AnchorX;
  std::string AnchorY;
  bool IsClosing = false;
  int16_t iAtom = 0;
  std::string ButtonID;
  std::string TouchedMenu;
  std::string AnzeigeKey;
  int16_t AnzeigeKeyCode = 0;
  int16_t AnzeigeShift = 0;
  bool EnableSelection = false;
  std::string Auswahl_X;
  std::string Auswahl_Y;
  std::string Auswahl_Breite;
  std::string Auswahl_Höhe;
  int32_t Auswahl_Stopp = 0;
  bool MoveDirect = false;
  float Elliptic = 0;
  int16_t CurrentDesignerImage = 0;
  int32_t CurrentDesignerAction = 0;
  float MinWidth = 0;
  float MaxWidth = 0;
  float MinHeight = 0;
  float MaxHeight = 0;
  std::string LastFocusID;
  // The hosted ActiveX elements of the window, under "AX__" + their ID.
  clCtlExtWrapper objExtW;

  // The dispatch operations of the window's events; each returns true when a
  // label ran or was armed.
  bool FireEnterLeave(const std::string& ID, bool IsList = false);
  // The scroll-bar event of ButtonID: its label runs without the run loop
  // yielding, so the bar's further changes wait until it ends.
  bool FireScrollEvent();
  // Reduces a list box's selection to its current item unless the option text
  // holds "M".
  void ListSingleSelect(forms::Control& list, const std::string& optionText);
  // A menu item chosen: the "Menü" labels of its ID.
  void M_Item_Click(const forms::Control& item);
  // The element under the mouse ("" none) and whether it is a list.
  const std::string& HoverID() const { return hoverID_; }
  bool KeyPressed() const { return keyPressed_; }

 private:
  // FormEvents
  void OnActivate(bool active) override;
  void OnResize() override;
  bool OnQueryUnload(int mode) override;
  void OnClosed() override;
  void OnMessage(forms::FormMessage& message, bool& processed, int64_t& result) override;
  void OnChange(forms::Control& control) override;
  void OnKeyPress(forms::Control& control, int& key) override;
  void OnGotFocus(forms::Control& control) override;
  void OnControlResize(forms::Control& control) override;
  void OnClick(forms::Control* control) override;
  void OnDoubleClick(forms::Control* control) override;
  void OnMouseDown(forms::Control* control, const forms::MouseArgs& args) override;
  void OnMouseMove(forms::Control* control, const forms::MouseArgs& args) override;
  void OnMouseUp(forms::Control* control, const forms::MouseArgs& args) override;
  void OnKeyDown(int& keyCode, int shift) override;
  void OnKeyUp(int& keyCode, int shift) override;
  void OnPreviewKeyPress(int key) override;
  void OnLostFocus(forms::Control& control) override;
  void OnDropDown(forms::Control& control) override;
  void OnMenuClick(forms::Control& control) override;
  // Drag and drop (view_drag_drop.cpp).
  void OnOleStartDrag(forms::Control* control, QMimeData& data, int& allowed) override;
  void OnOleDragOver(forms::Control* control, const QMimeData* data, int& effect,
                     const forms::DragArgs& args) override;
  void OnOleDragDrop(forms::Control* control, const QMimeData* data, int& effect,
                     const forms::DragArgs& args) override;
  void OnOleCompleteDrag(forms::Control* control, int effect) override;
  std::string DragTag(const forms::Control* control) const;

  void ApplyTemplate();
  void ApplySizeLimits(forms::MinMaxInfo& info) const;
  void OnSetCursor();
  void OnMenuSelect(int64_t wParam);
  void OnOtherMessage(uint32_t uMsg, int64_t wParam, int64_t lParam);
  // The element events of the handlers above, by element kind.
  void ElementClick(forms::Control& control);
  void ElementMouseMove(forms::Control& control);
  // The mouse on the bare window: the selection rectangle, the designer frames
  // and the window's own mouse labels.
  void WindowMouseDown(const forms::MouseArgs& args);
  void WindowMouseMove(const forms::MouseArgs& args);
  void WindowMouseUp(const forms::MouseArgs& args);
  // Starts the selection at the point unless the start label cancels it.
  void StartSelection(float x, float y);
  void ExtendSelection(float x, float y);
  void EndSelection();
  // Takes the rectangle away and ends the selection without its label.
  void DropSelection();
  void ShowSelection();
  // Drags the frame of the designer action, or finds the action under the mouse.
  void DesignerMouseMove(const forms::MouseArgs& args);
  void DragDesignerFrame(float x, float y);
  void HitTestDesignerFrames(float x, float y);
  void ListClick(forms::Control& list);
  void ScrollChange(forms::Control& bar);
  // The hover picture and effect of an image element the mouse entered.
  void ShowHoverPicture(forms::Control& image);
  void RestoreHoverPicture();
  // The events of the hosted ActiveX elements (activex_events.cpp).
  void objExtW_ObjectEvent(const std::string& ID, const ObjectEventInfo& Info);
  void objExtW_GotFocus(const std::string& ID);
  void objExtW_LostFocus(const std::string& ID);
  // True while the window has not closed.
  bool Open() const { return !form_.Closed(); }

  forms::Form form_;
  QRegion windowRegion_;
  bool hooked_ = false;
  bool hasMoveLabel_ = false;
  bool hasMessageLabel_ = false;
  bool mouseInside_ = false;
  float selStartX_ = -1;  // -1: no selection in progress
  float selStartY_ = -1;
  SelectionCorners selectionRect_;  // pixels: the start point and the current point
  float designerGrabX_ = 0;         // where in the frame the pointer is, in mm
  float designerGrabY_ = 0;
  int64_t designerFrame_ = 0;  // the handle of the frame that CurrentDesignerImage names
  bool keyPressed_ = false;
  bool inLostFocus_ = false;
  bool inListClick_ = false;
  bool inObjectEvent_ = false;
  std::string hoverID_;
  bool hoverIsList_ = false;
  int64_t hoverImage_ = 0;  // the handle of the image showing its hover picture
  QImage hoverSavedPicture_;
};

}  // namespace qz
