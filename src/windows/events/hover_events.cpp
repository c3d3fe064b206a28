// Entering and leaving elements, and the hover picture and effect of images.
// Moving from element A straight to element B fires A's "_MausAustritt", then
// B's "_MausEintritt"; an image that showed a hover picture gets its own picture
// back when the mouse leaves it.
#include "display/pictures/shared_picture_image.h"
#include "pictures/effects/image_effect.h"
#include "services/media_service.h"
#include "services/window_service.h"
#include "windows/events/event_dispatch.h"
#include "windows/forms/handles.h"
#include "windows/forms/surface.h"
#include "windows/service/service_window.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// A picture by name; a picture that cannot be loaded leaves none.
QImage LoadHoverPicture(const std::string& name) {
  int32_t colour = -1;
  int16_t flag = 0;
  if (!Media().LoadPictureByName(name, colour, flag)) return {};
  return ToQImage(Windows().ServicePicture());
}

}  // namespace

bool F_View::FireEnterLeave(const std::string& ID, bool IsList) {
  if (ID == hoverID_) return false;
  const std::string old = hoverID_;
  const bool oldIsList = hoverIsList_;
  hoverID_ = ID;
  hoverIsList_ = IsList;
  const std::string leave = "_MausAustritt";
  if (!old.empty()) {
    const std::string saved = ButtonID;
    ButtonID = old;
    if (oldIsList) {
      FireListEvent(*this, old, leave, 1);
    } else {
      FireElementEvent(*this, old, leave, 1);
    }
    RestoreHoverPicture();
    ButtonID = saved;
  }
  if (ID.empty()) return false;
  const std::string enter = "_MausEintritt";
  if (IsList) {
    FireListEvent(*this, ID, enter, 1);
  } else {
    FireElementEvent(*this, ID, enter, 1);
  }
  return true;
}

void F_View::ShowHoverPicture(forms::Control& image) {
  forms::Surface* surface = image.GetSurface();
  if (!surface) return;
  // The hover picture replaces the element's picture and is shown as that one
  // is: stretched over the element while it stretches.
  bool saved = false;
  const std::string picture = GetExtraCtlProp(this, ButtonID,
                                              "Ber\xFC"
                                              "hrtBild");
  if (!picture.empty()) {
    hoverImage_ = image.Handle();
    hoverSavedPicture_ = surface->Picture();
    saved = true;
    surface->SetPicture(LoadHoverPicture(picture));
  }
  const std::string effect = GetExtraCtlProp(this, ButtonID,
                                             "Ber\xFC"
                                             "hrtEffekt");
  // An image without a picture has nothing for an effect to change.
  if (effect.empty() || surface->Picture().isNull()) return;
  if (!saved) {
    hoverImage_ = image.Handle();
    hoverSavedPicture_ = surface->Picture();
  }
  // The effect works on the picture through the service window's scratch
  // pictures, as every picture effect does.
  Picture shown = Picture::Bitmap(surface->Picture());
  F_WSSonst& service = ServiceWindow();
  ApplyImageEffect(shown, effect, service.TempPic, service.TempPic2);
  surface->SetPicture(shown.Shown());
}

void F_View::RestoreHoverPicture() {
  if (hoverImage_ == 0) return;
  // The image may have been unloaded meanwhile: then there is nothing to give back.
  if (forms::Control* image = forms::ControlByHandle(hoverImage_)) {
    if (forms::Surface* surface = image->GetSurface()) surface->SetPicture(hoverSavedPicture_);
  }
  hoverImage_ = 0;
  hoverSavedPicture_ = QImage();
}

}  // namespace qz
