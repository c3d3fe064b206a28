#pragma once
// One animation element of a script window or element: the clip it shows (a
// file, or a numbered clip of a module), where it stands (X and Y in pixels of
// the owner's client area; it fills the owner up to its bottom-right corner),
// whether it is transparent, centred and plays by itself. Changing the place or
// a style makes the element anew; changing the clip reloads it. Failures are
// reported under "Fehler" and leave the object not loaded.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "media/video/animation_view.h"

class QWidget;

namespace qz {

class clAnimation {
 public:
  clAnimation() = default;
  ~clAnimation();
  clAnimation(const clAnimation&) = delete;
  clAnimation& operator=(const clAnimation&) = delete;

  // Plays frames From..To (To -1: the last) Repeat times (-1: without end).
  void StartPlay(int32_t From = 0, int32_t To = -1, int32_t Repeat = -1);
  void StopPlay();

  const std::string& Filename() const { return file_; }
  void SetFilename(const std::string& sFile);
  int32_t ResourceId() const { return resourceId_; }
  void SetResourceId(int32_t id);
  const std::string& ResourceFileName() const { return library_; }
  void SetResourceFileName(const std::string& sFileName);
  // The owner by its window or element handle; 0 none.
  int64_t Owner() const { return owner_; }
  void SetOwner(int64_t oFormOrControl) { AttachOwner(oFormOrControl); }

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool bState);
  bool Centre() const { return centre_; }
  void SetCentre(bool bState);
  int32_t X() const { return x_; }
  void SetX(int32_t NewX);
  int32_t Y() const { return y_; }
  void SetY(int32_t NewY);
  bool AutoPlay() const { return autoPlay_; }
  void SetAutoPlay(bool bState);
  int32_t Width() const;
  int32_t Height() const;
  bool Loaded() const { return loaded_; }
  int64_t hwnd() const { return hwnd_; }

  // The widget while the element exists (tests and the screenshot look at it).
  AnimationView* View() const { return view_.data(); }

  // From and To, each as 16 bits, in one 32-bit value: From low, To high.
  static uint32_t PackPlayRange(int32_t From, int32_t To);

 private:
  void OpenAnimation();
  void CloseAnimation();
  void AttachOwner(int64_t owner);
  bool CreateAnimWindow();
  void DestroyAnimWindow();
  void ResizeAnimWindow();
  void Recreate();
  QWidget* OwnerWidget() const;

  std::string file_;
  int32_t resourceId_ = 0;
  std::string library_;
  int64_t owner_ = 0;
  bool transparent_ = true;
  bool centre_ = false;
  bool autoPlay_ = true;
  int32_t x_ = 0;
  int32_t y_ = 0;
  std::string libraryPath_;  // the module file while it is "loaded"
  bool loaded_ = false;
  int64_t hwnd_ = 0;
  QPointer<AnimationView> view_;
};

}  // namespace qz
