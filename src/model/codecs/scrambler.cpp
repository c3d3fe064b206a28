#include "model/codecs/scrambler.h"

#include "platform/text/text.h"

namespace qz {
namespace {

constexpr char kMarkRotated = '\xB3';       // superscript three: rotation on
constexpr char kMarkAsAsked = '@';          // rotation as the caller asks
constexpr char kMarkRotatedOlder = '\xB0';  // degree sign: rotation on, read only
constexpr size_t kShortestMarked = 4;

// Hands out the key's characters cyclically from the first; advanced only for the
// characters that are changed.
class KeyCycle {
 public:
  explicit KeyCycle(std::string_view key) : key_(UpperAnsi(key)) {}
  bool Empty() const { return key_.empty(); }
  uint8_t Next() {
    const auto character = static_cast<uint8_t>(key_[position_]);
    position_ = (position_ + 1) % key_.size();
    return character;
  }

 private:
  std::string key_;
  size_t position_ = 0;
};

int16_t ScrambleCode(int16_t code, bool rotate, KeyCycle& key) {
  if (!key.Empty()) code = scramble::ApplyKey(code, key.Next());
  code = scramble::Reflect(code);
  return rotate ? scramble::Rotate(code) : code;
}

int16_t UnscrambleCode(int16_t code, bool rotate, KeyCycle& key) {
  if (rotate) code = scramble::Rotate(code);
  code = scramble::Reflect(code);
  return key.Empty() ? code : scramble::ApplyKey(code, key.Next());
}

}  // namespace

void ScrambleLine(std::string& line, bool scramble, bool rotate, std::string_view key,
                  bool unmarked) {
  size_t first = 0;
  if (!unmarked) {
    if (line.size() < kShortestMarked) return;
    if (scramble) {
      line.insert(line.begin(), rotate ? kMarkRotated : kMarkAsAsked);
    } else if (line[0] == kMarkRotated || line[0] == kMarkRotatedOlder) {
      rotate = true;
    } else if (line[0] != kMarkAsAsked) {
      return;
    }
    first = 1;  // the marker itself is never processed
  }
  KeyCycle cycle(key);
  for (size_t index = first; index < line.size(); ++index) {
    const auto code = static_cast<int16_t>(static_cast<uint8_t>(line[index]));
    if (code < scramble::kLowestChanged) continue;
    line[index] = static_cast<char>(scramble ? ScrambleCode(code, rotate, cycle)
                                             : UnscrambleCode(code, rotate, cycle));
  }
  if (!unmarked && !scramble) line.erase(0, 1);
}

}  // namespace qz
