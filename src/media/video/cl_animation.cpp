#include "media/video/cl_animation.h"

#include <QFile>
#include <QWidget>

#include "core/errors/error_report.h"
#include "media/video/avi_resource.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
#include "system/version_resource/file_source.h"
#include "windows/forms/handles.h"

namespace qz {
namespace {

constexpr char kAnimationTitle[] = "Fehler";

std::string AnimationNativePath(const std::string& name) {
  const std::string found = FindFilePath(name);
  const auto native = MapPath(found.empty() ? name : found);
  return native ? *native : std::string();
}

std::shared_ptr<const AviClip> ClipFromFile(const std::string& native) {
  QFile file(QFile::decodeName(native.c_str()));
  if (native.empty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxAviResourceBytes)
    return nullptr;
  const QByteArray bytes = file.readAll();
  auto clip = ReadAviClip(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return clip ? std::make_shared<const AviClip>(std::move(*clip)) : nullptr;
}

std::shared_ptr<const AviClip> ClipFromModule(const std::string& native, int32_t number) {
  const FileSource source(native);
  if (!source.Valid() || number <= 0) return nullptr;
  const auto bytes = ReadAviResource(source, static_cast<uint32_t>(number));
  if (!bytes) return nullptr;
  auto clip = ReadAviClip(*bytes);
  return clip ? std::make_shared<const AviClip>(std::move(*clip)) : nullptr;
}

// A module name without an extension is looked for as a ".dll", as the
// platform's loader does.
std::string ModuleNative(const std::string& name) {
  const size_t slash = name.find_last_of("\\/");
  const bool hasDot = name.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos;
  return AnimationNativePath(hasDot ? name : name + ".dll");
}

bool IsModuleFile(const std::string& native) {
  if (native.empty()) return false;
  const FileSource source(native);
  return source.Valid() && IsWindowsModule(source);
}

}  // namespace

clAnimation::~clAnimation() { DestroyAnimWindow(); }

uint32_t clAnimation::PackPlayRange(int32_t From, int32_t To) {
  return (static_cast<uint32_t>(From) & 0xFFFFu) | (static_cast<uint32_t>(To) & 0xFFFFu) << 16;
}

void clAnimation::StartPlay(int32_t From, int32_t To, int32_t Repeat) {
  if (loaded_ && view_) view_->Play(PackPlayRange(From, To), Repeat);
}

void clAnimation::StopPlay() {
  if (loaded_ && view_) view_->Stop();
}

void clAnimation::SetFilename(const std::string& sFile) {
  CloseAnimation();
  resourceId_ = 0;
  library_.clear();
  file_ = sFile;
  OpenAnimation();
}

void clAnimation::SetResourceId(int32_t id) {
  CloseAnimation();
  file_.clear();
  resourceId_ = id;
  OpenAnimation();
}

void clAnimation::SetResourceFileName(const std::string& sFileName) {
  CloseAnimation();
  file_.clear();
  library_ = sFileName;
  OpenAnimation();
}

void clAnimation::Recreate() {
  if (view_) CreateAnimWindow();
}

void clAnimation::SetTransparent(bool bState) {
  if (bState == transparent_) return;
  transparent_ = bState;
  Recreate();
}

void clAnimation::SetCentre(bool bState) {
  if (bState == centre_) return;
  centre_ = bState;
  Recreate();
}

void clAnimation::SetX(int32_t NewX) {
  if (NewX == x_) return;
  x_ = NewX;
  Recreate();
}

void clAnimation::SetY(int32_t NewY) {
  if (NewY == y_) return;
  y_ = NewY;
  Recreate();
}

void clAnimation::SetAutoPlay(bool bState) {
  if (bState == autoPlay_) return;
  autoPlay_ = bState;
  Recreate();
}

int32_t clAnimation::Width() const { return view_ ? view_->width() : 0; }
int32_t clAnimation::Height() const { return view_ ? view_->height() : 0; }

QWidget* clAnimation::OwnerWidget() const { return forms::WidgetByHandle(owner_); }

void clAnimation::AttachOwner(int64_t owner) {
  if (owner == 0) return;
  owner_ = owner;
  if (!CreateAnimWindow()) ReportScriptError("Animation konnte nicht erstellt werden", kAnimationTitle);
}

bool clAnimation::CreateAnimWindow() {
  if (view_) DestroyAnimWindow();
  QWidget* owner = OwnerWidget();
  if (!owner) return false;
  view_ = new AnimationView(owner, transparent_, centre_);
  hwnd_ = forms::NewHandle();
  ResizeAnimWindow();
  view_->show();
  OpenAnimation();
  return true;
}

void clAnimation::ResizeAnimWindow() {
  QWidget* owner = OwnerWidget();
  if (!view_ || !owner) return;
  view_->setGeometry(x_, y_, std::max(0, owner->width() - x_), std::max(0, owner->height() - y_));
}

void clAnimation::OpenAnimation() {
  if (!view_) return;
  std::shared_ptr<const AviClip> clip;
  if (resourceId_ != 0) {
    if (!library_.empty()) {
      const std::string native = ModuleNative(library_);
      if (!IsModuleFile(native)) {
        ReportScriptError("Animations-Bibliothek " + library_ + " konnte nicht geladen werden",
                          kAnimationTitle);
        return;
      }
      libraryPath_ = native;
      clip = ClipFromModule(libraryPath_, resourceId_);
    }
    // The program's own module carries no clips.
    if (!clip) {
      ReportScriptError("Animation " + std::to_string(resourceId_) + " konnte nicht geladen werden",
                        kAnimationTitle);
      return;
    }
  } else {
    if (file_.empty()) return;
    clip = ClipFromFile(AnimationNativePath(file_));
    if (!clip) {
      ReportScriptError("Animation " + file_ + " konnte nicht geladen werden", kAnimationTitle);
      return;
    }
  }
  view_->SetClip(std::move(clip));
  view_->show();
  loaded_ = true;
  if (autoPlay_) view_->Play(PackPlayRange(0, -1), -1);
}

void clAnimation::CloseAnimation() {
  if (view_) {
    StopPlay();
    view_->ClearClip();
    view_->hide();
  }
  libraryPath_.clear();
  loaded_ = false;
}

void clAnimation::DestroyAnimWindow() {
  if (!view_) return;
  CloseAnimation();
  view_->hide();
  delete view_.data();
  hwnd_ = 0;
}

}  // namespace qz
