#pragma once
// How the display shows each dialog of the dialog service. The display's dialog
// part fills these once it is there; the service itself decides between them and
// the automated mode, so that neither it nor its callers need the display.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/box_style.h"
#include "platform/dialogs/common_dialogs.h"
#include "platform/dialogs/dialogs.h"

namespace qz {

struct DialogFaces {
  // True when the display is one a person looks at (not Qt's offscreen or
  // minimal platform).
  std::function<bool()> onRealDisplay;
  std::function<int(std::string_view text, std::string_view title, const BoxStyle& box)>
      messageBox;
  std::function<std::optional<std::string>(std::string_view prompt, std::string_view title,
                                           std::string_view defaultText, bool password)>
      inputBox;
  std::function<void(std::string_view title, const std::vector<PropertyLine>& lines)>
      propertiesDialog;
  std::function<void()> beep;
  std::function<std::vector<std::string>(const FileDialogRequest& request)> fileDialog;
  std::function<std::optional<std::string>(const FolderDialogRequest& request)> folderDialog;
  std::function<bool(int32_t& colour)> colorDialog;
  std::function<bool(FontChoice& font, bool effects)> fontDialog;
  // The default arrow over whatever pointer the script set, and back.
  std::function<void()> showDefaultPointer;
  std::function<void()> restorePointer;
};

DialogFaces& Faces();

}  // namespace qz
