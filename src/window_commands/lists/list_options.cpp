// The option walk of the list command. Values arrive expanded; X, Y, W and H
// are in the script's default unit and become millimetres as they are read.
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "model/script/script_line.h"
#include "platform/text/number.h"
#include "window_commands/lists/list_request.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// The left or top that a width or height counts from while none was given.
constexpr double kListPositionMissing = -1;

double ListLengthMm(const std::string& value, bool vertical) {
  return ConvertUnits(static_cast<float>(CalcExpr(value)), scale::kUser, scale::kUser, vertical);
}

int32_t ListWholeNumber(const std::string& value) {
  return RoundToInt32(CalcExpr(value)).value_or(0);
}

class ListOptionWalk {
 public:
  ListOptionWalk(ListCmdRequest& request, const F_View& window)
      : request_(request), window_(window) {}

  void Apply(char name, const std::string& value) {
    switch (name) {
      case ' ':
        request_.id = value;
        return;
      case 'X':
      case 'Y':
      case 'W':
      case 'H':
        if (!value.empty()) ApplyLength(name, value);
        return;
      case 'I':
        request_.items = value;
        return;
      case 'A':
        request_.selection = value;
        return;
      case 'J':
        request_.tabStops = value;
        return;
      case '4':
        request_.separator = value;
        return;
      case '?':
        request_.toolTip = value;
        return;
      case 'O':
        request_.extent = value;
        return;
      case '+':
        request_.propertyList = value;
        request_.hasPropertyList = true;
        return;
      case 'B':
        request_.position = ListWholeNumber(value);
        return;
      case 'E':
        request_.removal = ListWholeNumber(value);
        return;
      default:
        ApplyFlag(name);
        return;
    }
  }

 private:
  void ApplyLength(char name, const std::string& value) {
    const double inner = name == 'X' || name == 'W' ? window_.ScaleWidth() : window_.ScaleHeight();
    const double mm = ListLengthMm(value, name == 'Y' || name == 'H');
    switch (name) {
      case 'X':
        request_.left = mm < 0 ? inner + mm : mm;
        return;
      case 'Y':
        request_.top = mm < 0 ? inner + mm : mm;
        return;
      case 'W':
        request_.width = mm < 0 ? inner + mm - request_.left.value_or(kListPositionMissing) : mm;
        return;
      default:
        request_.height = mm < 0 ? inner + mm - request_.top.value_or(kListPositionMissing) : mm;
        return;
    }
  }

  void ApplyFlag(char name) {
    switch (name) {
      case 'C':
        request_.combo = true;
        return;
      case 'F':
        request_.drive = true;
        return;
      case 'V':
        request_.folders = true;
        return;
      case 'R':
        request_.files = true;
        return;
      case 'M':
        request_.multiSelect = true;
        return;
      case 'D':
        request_.disabled = true;
        return;
      case 'U':
        request_.invisible = true;
        return;
      case 'L':
        request_.clear = true;
        return;
      case 'S':
        request_.alphabetic = true;
        return;
      case 'T':
        request_.numeric = true;
        return;
      case '3':
        request_.descending = true;
        return;
      case 'P':
        request_.noDuplicates = true;
        return;
      case 'N':
        request_.deselect = true;
        return;
      case 'K':
        request_.selectAll = true;
        return;
      case 'Z':
        request_.centred = true;
        return;
      case '2':
        request_.flat = true;
        return;
      case '1':
        request_.remove = true;
        return;
      default:
        return;  // "7" was read before the walk; other letters mean nothing
    }
  }

  ListCmdRequest& request_;
  const F_View& window_;
};

}  // namespace

ListKind ListCmdRequest::Kind() const {
  if (combo) return ListKind::kCombo;
  if (drive) return ListKind::kDriveList;
  if (folders && !files) return ListKind::kFolderList;
  if (files) return ListKind::kFileList;
  return ListKind::kListBox;
}

forms::ControlKind ListCmdRequest::ControlList() const {
  switch (Kind()) {
    case ListKind::kCombo:
      return forms::ControlKind::kCombo;
    case ListKind::kDriveList:
      return forms::ControlKind::kDriveList;
    case ListKind::kFolderList:
      return forms::ControlKind::kDirList;
    default:
      return forms::ControlKind::kList;
  }
}

ItemSource ListCmdRequest::Source() const {
  switch (Kind()) {
    case ListKind::kCombo:
      return files ? ItemSource::kFiles : ItemSource::kLines;
    case ListKind::kDriveList:
      return ItemSource::kDrive;
    case ListKind::kFolderList:
      return ItemSource::kFolder;
    case ListKind::kFileList:
      return ItemSource::kFiles;
    default:
      return ItemSource::kLines;
  }
}

ListCmdRequest ReadListOptions(const clScriptLine& line, const F_View& window,
                               const std::string& target) {
  ListCmdRequest request;
  request.target = target;
  request.targetNamesContainer = target.find('.') != std::string::npos;
  ListOptionWalk walk(request, window);
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    if (!name.empty()) walk.Apply(name[0], value);
  }
  return request;
}

}  // namespace qz
