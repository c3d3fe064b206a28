#pragma once
// The working values of one list command, read from its options in their
// stored order: lengths are millimetres once read, and a negative one counts
// back from the window's inner edge at the moment it is read (a width before
// any left counts from the left -1). The texts of I, A, J, "4", "?", O and "+"
// are kept as written (expanded) for the steps that use them.
#include <cstdint>
#include <optional>
#include <string>

#include "windows/forms/controls/control_kind.h"

namespace qz {

class clScriptLine;
class F_View;

// The list kinds and how each is chosen: C wins over every other letter, F
// over V and R, V without R is a folder list, R a list box of file names.
enum class ListKind { kListBox, kFileList, kCombo, kFolderList, kDriveList };

// Where the items of option I come from.
enum class ItemSource { kLines, kFiles, kFolder, kDrive };

struct ListCmdRequest {
  std::string id;      // the main parameter
  std::string target;  // option "7", expanded
  bool targetNamesContainer = false;
  std::optional<double> left;  // X, Y: nothing while not given
  std::optional<double> top;
  double width = 0;  // W, H: 0 while not given
  double height = 0;
  // Kind letters.
  bool combo = false;         // C
  bool drive = false;         // F
  bool folders = false;       // V
  bool files = false;         // R
  bool multiSelect = false;   // M
  bool disabled = false;      // D
  bool invisible = false;     // U
  bool clear = false;         // L
  bool alphabetic = false;    // S
  bool numeric = false;       // T
  bool descending = false;    // "3"
  bool noDuplicates = false;  // P
  bool deselect = false;      // N
  bool selectAll = false;     // K
  bool centred = false;       // Z
  bool flat = false;          // "2"
  bool remove = false;        // "1"
  int32_t position = 0;       // B
  int32_t removal = 0;        // E
  std::string items;          // I
  std::string separator;      // "4"
  std::string selection;      // A
  std::string tabStops;       // J
  std::string toolTip;        // "?"
  std::string extent;         // O
  std::string propertyList;   // "+"
  bool hasPropertyList = false;

  ListKind Kind() const;
  forms::ControlKind ControlList() const;
  ItemSource Source() const;
};

// Walks the options of the line. window is the target window, whose inner size
// the negative positions and sizes count from.
ListCmdRequest ReadListOptions(const clScriptLine& line, const F_View& window,
                               const std::string& target);

}  // namespace qz
