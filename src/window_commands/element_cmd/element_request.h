#pragma once
// The working values of one element command: what its options asked for, read in
// their stored order so that each option acts with what the options before it
// left (a negative width counts from the left given before it).
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

class clScriptLine;
class F_View;

// The kind letters of the line, one bit each.
namespace kindbit {
inline constexpr uint32_t kCheckBox = 1 << 0;  // "K"
inline constexpr uint32_t kOption = 1 << 1;    // "P"
inline constexpr uint32_t kText = 1 << 2;      // "T"
inline constexpr uint32_t kLabel = 1 << 3;     // "L"
inline constexpr uint32_t kImage = 1 << 4;     // "B"
inline constexpr uint32_t kVScroll = 1 << 5;   // "1"
inline constexpr uint32_t kHScroll = 1 << 6;   // "2"
inline constexpr uint32_t kPicture = 1 << 7;   // "9"
}  // namespace kindbit

struct ElementRequest {
  std::string id;
  std::string text;  // the main parameter
  // Left and top in mm; nothing while not given.
  std::optional<double> left;
  std::optional<double> top;
  double width = 0;  // 0: not given
  double height = 0;
  bool widthGiven = false;
  bool heightGiven = false;
  uint32_t kinds = 0;
  bool frame = false;  // ">F"
  bool disabled = false;
  bool invisible = false;
  bool isDefault = false;
  bool cancel = false;  // also read-only for a text field
  bool checked = false;
  bool multiLine = false;
  bool centred = false;
  bool scrollBar = false;   // "S"
  bool selectAll = false;   // "N"
  bool digitsOnly = false;  // "R"
  bool borderLine = false;  // "J"
  bool remove = false;
  int32_t colour = 0;
  bool colourGiven = false;
  int alignment = 0;
  int32_t maxLength = 0;
  std::optional<int32_t> scrollMin;
  std::optional<int32_t> scrollMax;
  int32_t largeStep = 1;
  std::string buttonPicture;
  std::string toolTip;
  std::string propertyList;
  bool hasPropertyList = false;
  // The target as written after its expansion ("7"), and whether it names a
  // container element (a "." in it).
  std::string target;
  bool targetNamesContainer = false;
  // "G" after "I" found the element and gave it the focus: the command ends.
  bool focusDone = false;
};

// Walks the options of the line in their stored order. window is the target
// window W, whose inner size the negative positions and sizes count from.
ElementRequest ReadElementOptions(const clScriptLine& line, F_View& window,
                                  const std::string& target);

}  // namespace qz
