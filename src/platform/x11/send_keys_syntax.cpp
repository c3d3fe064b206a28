#include "platform/x11/send_keys_syntax.h"

#include <X11/keysym.h>

#include <QString>
#include <charconv>
#include <string>

#include "platform/text/text.h"

namespace qz {
namespace {

struct NamedKey {
  std::string_view name;
  uint32_t keysym;
};

constexpr NamedKey kNamedKeys[] = {
    {"BACKSPACE", XK_BackSpace},
    {"BS", XK_BackSpace},
    {"BKSP", XK_BackSpace},
    {"BREAK", XK_Break},
    {"CAPSLOCK", XK_Caps_Lock},
    {"DELETE", XK_Delete},
    {"DEL", XK_Delete},
    {"DOWN", XK_Down},
    {"END", XK_End},
    {"ENTER", XK_Return},
    {"ESC", XK_Escape},
    {"HELP", XK_Help},
    {"HOME", XK_Home},
    {"INSERT", XK_Insert},
    {"INS", XK_Insert},
    {"LEFT", XK_Left},
    {"NUMLOCK", XK_Num_Lock},
    {"PGDN", XK_Next},
    {"PGUP", XK_Prior},
    {"PRTSC", XK_Print},
    {"RIGHT", XK_Right},
    {"SCROLLLOCK", XK_Scroll_Lock},
    {"TAB", XK_Tab},
    {"UP", XK_Up},
    {"ADD", XK_KP_Add},
    {"SUBTRACT", XK_KP_Subtract},
    {"MULTIPLY", XK_KP_Multiply},
    {"DIVIDE", XK_KP_Divide},
};

constexpr int kHighestFunctionKey = 24;

std::optional<uint32_t> FunctionKey(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  if (number < 1 || number > kHighestFunctionKey) return std::nullopt;
  return XK_F1 + static_cast<uint32_t>(number - 1);
}

// A key named inside braces: a single character stands for itself.
std::optional<uint32_t> KeyByName(std::string_view name) {
  if (name.size() == 1) return KeysymForCharacter(name[0]);
  const std::string upper = UpperAnsi(name);
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == upper) return key.keysym;
  }
  return FunctionKey(upper);
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<std::vector<KeyStroke>> Run() {
    while (pos_ < text_.size()) {
      if (!Step()) return std::nullopt;
    }
    if (pending_ != 0 || !groups_.empty()) return std::nullopt;
    return std::move(strokes_);
  }

 private:
  bool Step() {
    const char c = text_[pos_++];
    switch (c) {
      case '+':
        pending_ |= keymod::kShift;
        return true;
      case '^':
        pending_ |= keymod::kCtrl;
        return true;
      case '%':
        pending_ |= keymod::kAlt;
        return true;
      case '(':
        groups_.push_back(Held() | pending_);
        pending_ = 0;
        return true;
      case ')':
        if (groups_.empty() || pending_ != 0) return false;
        groups_.pop_back();
        return true;
      case '{':
        return Braced();
      case '}':
        return false;
      case '~':
        Add(XK_Return, 1);
        return true;
      case '\r':
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        Add(XK_Return, 1);
        return true;
      case '\n':
        Add(XK_Return, 1);
        return true;
      case '\t':
        Add(XK_Tab, 1);
        return true;
      default:
        Add(KeysymForCharacter(c), 1);
        return true;
    }
  }

  // "{name}" or "{name count}"; "{}}" names the closing brace.
  bool Braced() {
    const size_t searchFrom = pos_ < text_.size() && text_[pos_] == '}' ? pos_ + 1 : pos_;
    const size_t close = text_.find('}', searchFrom);
    if (close == std::string_view::npos) return false;
    std::string_view inside = text_.substr(pos_, close - pos_);
    pos_ = close + 1;
    int count = 1;
    const size_t blank = inside.rfind(' ');
    if (blank != std::string_view::npos && blank > 0) {
      const std::string_view digits = inside.substr(blank + 1);
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), count);
      if (error != std::errc() || end != digits.data() + digits.size()) return false;
      if (count < 0 || count > kMaxKeyRepeat) return false;
      inside = inside.substr(0, blank);
    }
    const std::optional<uint32_t> keysym = KeyByName(inside);
    if (!keysym) return false;
    Add(*keysym, count);
    return true;
  }

  uint8_t Held() const { return groups_.empty() ? 0 : groups_.back(); }

  void Add(uint32_t keysym, int count) {
    const auto modifiers = static_cast<uint8_t>(Held() | pending_);
    pending_ = 0;
    for (int i = 0; i < count; ++i) strokes_.push_back({keysym, modifiers});
  }

  std::string_view text_;
  size_t pos_ = 0;
  uint8_t pending_ = 0;          // modifiers waiting for their key
  std::vector<uint8_t> groups_;  // the modifiers each open group holds
  std::vector<KeyStroke> strokes_;
};

}  // namespace

std::optional<std::vector<KeyStroke>> ParseSendKeys(std::string_view text) {
  return Parser(text).Run();
}

uint32_t KeysymForCharacter(char character) {
  const QString text = AnsiToQString(std::string_view(&character, 1));
  const uint32_t code = text.isEmpty() ? 0 : text.at(0).unicode();
  // Latin-1 keysyms carry the character's own code; others the Unicode form.
  if ((code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF)) return code;
  if (code == 0x20AC) return XK_EuroSign;
  return 0x01000000u | code;
}

}  // namespace qz
