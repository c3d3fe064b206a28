#pragma once
// The folder watch: the folders of the watch list (DATEI.VERZEICHNISÜBERWACHUNG)
// are watched through inotify, each with the folders below it, and every change
// reaches OnDirChange on the Qt event loop with the change codes scripts know:
// 1 item renamed, 2 item created, 4 item deleted, 8 folder created, 16 folder
// removed, 2048 attributes changed, 8192 item updated, 131072 folder renamed.
// A folder that vanishes or the system's watch limit ends the watches concerned;
// the run goes on. A folder text with wildcards, and "*", watch nothing here:
// there is no watch of the whole file system; they still take part in matching.
// The kernel bounds the queue of changes not yet read; when it overflows, the
// changes beyond it are lost, never the program.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class QSocketNotifier;

namespace qz {

class FolderWatch {
 public:
  FolderWatch();
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Watches every folder of the watch list that is not watched yet.
  void Renew();
  // Ends every watch.
  void Stop();

  // Where the changes go: straight to OnDirChange until the service window
  // routes them through its message hub.
  std::function<void(int32_t event, const std::string& path1, const std::string& path2)> Deliver;

 private:
  void WatchTree(const std::string& nativeFolder, int depth);
  void ReadChanges();

  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::unordered_map<int, std::string> folders_;  // watch -> native folder with "/"
};

FolderWatch& DirWatch();

// Runs the labels of the watches that cover path1 with the change recorded for
// the DATEI reader; a change with the same code and path as the one being handled
// further up (a label that changes its own folder) is dropped.
void OnDirChange(int32_t event, const std::string& path1, const std::string& path2);

}  // namespace qz
