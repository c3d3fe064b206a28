#include "pictures/icons/icon_helpers.h"

#include <QApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>
#include <optional>
#include <utility>
#include <vector>

#include "display/icons/icon_images.h"
#include "pictures/icons/theme_icons.h"
#include "pictures/picture.h"
#include "pictures/scratch_box.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
#include "system/file_types/desktop_entry.h"

namespace qz {
namespace {

constexpr int kSmallIcon = 16;
constexpr int kLargeIcon = 32;

struct SystemIcon {
  int32_t number;
  const char* themeName;
  const char* otherThemeName;  // or nullptr
  QStyle::StandardPixmap styleIcon;
};

// The theme's names for each standard icon, and the style's icon when the theme
// has none of them.
const SystemIcon* FindSystemIcon(int32_t number) {
  static const SystemIcon kIcons[] = {
      {sysicon::kApplication, "application-x-executable", nullptr, QStyle::SP_DesktopIcon},
      {sysicon::kStop, "dialog-error", nullptr, QStyle::SP_MessageBoxCritical},
      {sysicon::kQuestion, "dialog-question", "help-about", QStyle::SP_MessageBoxQuestion},
      {sysicon::kExclamation, "dialog-warning", nullptr, QStyle::SP_MessageBoxWarning},
      {sysicon::kInformation, "dialog-information", nullptr, QStyle::SP_MessageBoxInformation},
      {sysicon::kShield, "security-high", "security-high-symbolic", QStyle::SP_VistaShield},
  };
  for (const SystemIcon& icon : kIcons) {
    if (icon.number == number) return &icon;
  }
  return nullptr;
}

// Both standard sizes of an icon, the large one first (the one shown).
std::vector<QImage> IconFrames(const QIcon& icon) {
  std::vector<QImage> frames;
  for (const int size : {kLargeIcon, kSmallIcon}) {
    if (std::optional<QImage> image = IconImage(icon, size)) frames.push_back(*image);
  }
  return frames;
}

int WantedSize(int16_t size) { return size == kSmallIcon ? kSmallIcon : kLargeIcon; }

void ShowIcon(std::vector<QImage> frames, bool owned) {
  Scratch().TempPic.picture = Picture::Icon(std::move(frames), owned);
}

// The native path of an existing file or folder a script names.
std::optional<QString> ExistingNativePath(const std::string& file) {
  const std::string path = FindFilePath(file);
  if (!FileExists(path, fileattr::kAny)) return std::nullopt;
  const std::optional<std::string> native = MapPath(path);
  if (!native) return std::nullopt;
  return QString::fromStdString(*native);
}

// The icon a desktop entry names: a theme name or the path of an image.
QIcon DesktopEntryIcon(const QString& path) {
  const std::optional<DesktopEntry> entry = ReadDesktopEntry(path.toStdString());
  if (!entry || entry->icon.empty()) return {};
  const QString icon = QString::fromStdString(entry->icon);
  if (icon.startsWith(QLatin1Char('/'))) {
    return QFileInfo(icon).isFile() ? QIcon(icon) : QIcon();
  }
  return ThemeIcon({icon});
}

bool IsDesktopEntry(const QString& path) {
  return path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

QIcon FileTypeIcon(const QString& path) {
  if (IsDesktopEntry(path)) {
    if (QIcon icon = DesktopEntryIcon(path); !icon.isNull()) return icon;
  }
  const QFileInfo info(path);
  if (info.isDir()) return ThemeIcon({QStringLiteral("folder"), QStringLiteral("inode-directory")});
  const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
  return ThemeIcon({type.iconName(), type.genericIconName(), QStringLiteral("text-x-generic")});
}

// The frame of the wanted size first, so that the icon shows at that size.
void PutWantedFirst(std::vector<QImage>& frames, int size) {
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].size() == QSize(size, size)) {
      std::swap(frames[0], frames[i]);
      return;
    }
  }
}

// A Linux program's icon: the theme icon of its name, else the theme's icon for
// programs. Desktop entries give the icon they name. Each holds one icon.
std::vector<QImage> LinuxProgramIcon(const QString& path, int32_t index) {
  if (index != 0) return {};
  QIcon icon;
  if (IsDesktopEntry(path)) {
    icon = DesktopEntryIcon(path);
  } else if (QFileInfo(path).isExecutable()) {
    icon = ThemeIcon({QFileInfo(path).fileName(), QStringLiteral("application-x-executable")});
  }
  return IconFrames(icon);
}

std::vector<QImage> ProgramIconFrames(const QString& path, int32_t index) {
  if (index < 0 || !QFileInfo(path).isFile()) return {};
  if (path.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
    QImage image = IcoFileImage(path, index, kMaxPictureSide);
    if (image.isNull()) return {};
    return {std::move(image)};
  }
  if (std::optional<std::vector<QImage>> frames =
          WindowsProgramIconFrames(path, index, kMaxPictureSide)) {
    return *frames;
  }
  return LinuxProgramIcon(path, index);
}

}  // namespace

void LoadSystemIcon(int32_t& number) {
  const SystemIcon* wanted = FindSystemIcon(number);
  if (!wanted) return;
  QIcon icon = ThemeIcon({QLatin1String(wanted->themeName), QLatin1String(wanted->otherThemeName)});
  if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
    icon = QApplication::style()->standardIcon(wanted->styleIcon);
  }
  std::vector<QImage> frames = IconFrames(icon);
  if (!frames.empty()) ShowIcon(std::move(frames), false);
}

bool LoadFileIcon(const std::string& file, int16_t& size) {
  Scratch().TempPic.picture = Picture();
  const std::optional<QString> path = ExistingNativePath(file);
  if (!path) return false;
  const QIcon icon = FileTypeIcon(*path);
  if (std::optional<QImage> image = IconImage(icon, WantedSize(size))) ShowIcon({*image}, true);
  return true;
}

bool LoadProgramIcon(const std::string& file, int32_t index, int16_t& size) {
  Scratch().TempPic.picture = Picture();
  const std::optional<QString> path = ExistingNativePath(file);
  if (!path) return false;
  std::vector<QImage> frames = ProgramIconFrames(*path, index);
  if (frames.empty()) return false;
  PutWantedFirst(frames, WantedSize(size));
  ShowIcon(std::move(frames), true);
  return true;
}

}  // namespace qz
