#include "display/fonts/install_font.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "display/fonts/font_cache.h"
#include "platform/app/display_gate.h"
#include "platform/files/paths.h"
#include "reader/file_search.h"
#include "services/system_service.h"
#include "system/copy/safe_copy.h"

namespace qz {
namespace {

namespace fsf = std::filesystem;

// One application font id a file, so a second install does not register twice
// and a removal knows what to take away.
std::map<std::string, int>& RegisteredFontIds() {
  static std::map<std::string, int> ids;
  return ids;
}

std::string FontFileName(const std::string& file) {
  if (file.find('.') != std::string::npos) return file;
  return file + ".TTF";
}

// TrueType, OpenType and TrueType collections start with one of these tags; a
// text file renamed to .ttf is not copied anywhere.
bool LooksLikeFont(const std::string& path) {
  QFile in(QString::fromStdString(path));
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = in.read(4);
  return head == QByteArray("\x00\x01\x00\x00", 4) || head == "OTTO" || head == "true" ||
         head == "ttcf";
}

std::string CopiedIntoFontFolder(const std::string& path) {
  const std::string folder = UserFontFolder();
  std::error_code error;
  fsf::create_directories(folder, error);
  const fsf::path source(path);
  const std::string target = folder + source.filename().string();
  if (fsf::equivalent(source.parent_path(), fsf::path(folder), error)) return path;
  if (CopyFileSafely(path, target) != 0) return std::string();
  return target;
}

bool RegisterFont(const std::string& path) {
  if (RegisteredFontIds().count(path) != 0) return true;
  // The program's own font list is the display's.
  if (!NeedDisplay()) return false;
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
  if (id < 0) return false;
  RegisteredFontIds()[path] = id;
  return true;
}

void UnregisterFont(const std::string& path) {
  const auto found = RegisteredFontIds().find(path);
  if (found == RegisteredFontIds().end() || !NeedDisplay()) return;
  QFontDatabase::removeApplicationFont(found->second);
  RegisteredFontIds().erase(found);
}

}  // namespace

std::string UserFontFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/fonts/";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.local/share/fonts/";
}

void InstallFont(const std::string& file, int16_t mode) {
  const std::string found = MapPath(FindFilePath(FontFileName(file))).value_or(std::string());
  if (found.empty()) return;
  const std::string path = fsf::absolute(fsf::path(found)).lexically_normal().string();
  if (mode == 0) {
    UnregisterFont(path);
    UnregisterFont(UserFontFolder() + fsf::path(path).filename().string());
    return;
  }
  if (!LooksLikeFont(path)) return;
  std::error_code error;
  const bool wasThere = fsf::exists(UserFontFolder() + fsf::path(path).filename().string(), error);
  const std::string installed = mode == 1 ? CopiedIntoFontFolder(path) : path;
  if (installed.empty()) return;
  if (RegisterFont(installed)) {
    if (mode == 1) RescanFontFolder(UserFontFolder());
    return;
  }
  // A damaged font that the copy brought into the font folder leaves no junk.
  if (installed != path && !wasThere) fsf::remove(installed, error);
}

void RegisterFontService() { System().InstallFont = InstallFont; }

}  // namespace qz
