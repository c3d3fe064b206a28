#include "model/codecs/compression.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/fault.h"

namespace qz {
namespace {

constexpr std::string_view kStoredHeader = "HE0\r";
constexpr std::string_view kCodedHeader = "HE3\r";
// Fields of the coded form after its header: the XOR checksum of the input at
// offset 4 (written, never checked), then these; numbers are little-endian.
constexpr size_t kLengthAt = 5;  // 32-bit signed input length
constexpr size_t kCountAt = 9;   // 16-bit signed number of coded byte values
constexpr size_t kPairsAt = 11;  // (byte value, code length) pairs
// The decoder takes stored lengths up to this and returns longer texts unchanged.
constexpr int32_t kMaxCodedLength = 1'000'000;
// Room for the nodes of one tree: the encoder's tree over 256 byte values has at
// most 511; a decoding tree that would need more than this is garbled.
constexpr size_t kMaxNodes = 512;

// One node of a code tree; nodes refer to each other by index, -1 for none.
struct HuffmanNode {
  int16_t parent = -1;
  int16_t oneChild = -1;
  int16_t zeroChild = -1;
  int16_t value = -1;  // the byte value of a leaf, -1 for an inner node
  int32_t weight = 0;
};
using Tree = std::vector<HuffmanNode>;
// The code of one byte value, first bit first, each bit 0 or 1; at most 255 bits.
using BitSequence = std::vector<uint8_t>;
using CodeTable = std::array<BitSequence, 256>;
using Counts = std::array<int32_t, 256>;

[[noreturn]] void Garbled() { RaiseError(err::kSubscript); }

// ---- Compression ----

// Joins the two lightest parentless nodes until one root is left and returns it.
// Which nodes count as the lightest on ties is part of the format: candidates are
// taken in index order, and a later node displaces the heavier candidate (the first
// one when both weigh the same) only when it is strictly lighter than that.
int16_t BuildTree(Tree& tree) {
  for (size_t parentless = tree.size(); parentless >= 2; --parentless) {
    int16_t a = -1;
    int16_t b = -1;
    for (size_t index = 0; index < tree.size(); ++index) {
      if (tree[index].parent != -1) continue;
      const auto node = static_cast<int16_t>(index);
      if (a < 0) {
        a = node;
      } else if (b < 0) {
        b = node;
      } else if (tree[node].weight < std::max(tree[a].weight, tree[b].weight)) {
        (tree[a].weight >= tree[b].weight ? a : b) = node;
      }
    }
    const auto joined = static_cast<int16_t>(tree.size());
    tree.push_back({.oneChild = b, .zeroChild = a, .weight = tree[a].weight + tree[b].weight});
    tree[a].parent = joined;
    tree[b].parent = joined;
  }
  return static_cast<int16_t>(tree.size() - 1);
}

void CreateBitSequences(const Tree& tree, int16_t node, BitSequence& path, CodeTable& codes) {
  const HuffmanNode& current = tree[node];
  if (current.value >= 0) {
    codes[current.value] = path;
    return;
  }
  path.push_back(0);
  CreateBitSequences(tree, current.zeroChild, path, codes);
  path.back() = 1;
  CreateBitSequences(tree, current.oneChild, path, codes);
  path.pop_back();
}

// Packs bits from the least significant bit of each byte upwards.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void Put(const BitSequence& bits) {
    for (const uint8_t bit : bits) {
      current_ |= static_cast<uint8_t>(bit << used_);
      if (++used_ == 8) Flush();
    }
  }
  // Writes a partly filled byte, its remaining bits zero.
  void Flush() {
    if (used_ == 0) return;
    out_.push_back(static_cast<char>(current_));
    current_ = 0;
    used_ = 0;
  }

 private:
  std::string& out_;
  uint8_t current_ = 0;
  int used_ = 0;
};

void AppendLittleEndian(std::string& out, uint32_t number, int bytes) {
  for (int index = 0; index < bytes; ++index)
    out.push_back(static_cast<char>(number >> (8 * index)));
}

std::string StoredForm(std::string_view input) {
  std::string out(kStoredHeader);
  out += input;
  return out;
}

std::string CodedForm(std::string_view input, const Counts& counts, const CodeTable& codes,
                      size_t dataBytes) {
  uint8_t checksum = 0;
  for (const char byte : input) checksum ^= static_cast<uint8_t>(byte);
  size_t codeBits = 0;
  for (const BitSequence& code : codes) codeBits += code.size();
  std::string out(kCodedHeader);
  out.reserve(kPairsAt + 2 * 256 + (codeBits + 7) / 8 + dataBytes);
  out.push_back(static_cast<char>(checksum));
  AppendLittleEndian(out, static_cast<uint32_t>(input.size()), 4);
  const auto coded = std::count_if(counts.begin(), counts.end(), [](int32_t n) { return n > 0; });
  AppendLittleEndian(out, static_cast<uint32_t>(coded), 2);
  for (size_t value = 0; value < counts.size(); ++value) {
    if (counts[value] == 0) continue;
    out.push_back(static_cast<char>(value));
    out.push_back(static_cast<char>(codes[value].size()));
  }
  BitWriter bits(out);
  for (size_t value = 0; value < counts.size(); ++value) bits.Put(codes[value]);
  bits.Flush();
  for (const char byte : input) bits.Put(codes[static_cast<uint8_t>(byte)]);
  bits.Flush();
  return out;
}

// ---- Decompression ----

// Reads the fields of a coded text; a field that runs past the end is an error.
class FieldReader {
 public:
  explicit FieldReader(std::string_view in) : in_(in) {}
  uint8_t Byte(size_t at) const {
    if (at >= in_.size()) Garbled();
    return static_cast<uint8_t>(in_[at]);
  }
  uint32_t LittleEndian(size_t at, int bytes) const {
    uint32_t number = 0;
    for (int index = bytes - 1; index >= 0; --index) number = (number << 8) | Byte(at + index);
    return number;
  }

 private:
  std::string_view in_;
};

// Takes bits from the least significant bit of each byte upwards.
class BitReader {
 public:
  BitReader(std::string_view in, size_t at) : in_(in), at_(at) {}
  uint8_t Next() {
    if (at_ >= in_.size()) Garbled();
    const auto bit = static_cast<uint8_t>((static_cast<uint8_t>(in_[at_]) >> used_) & 1);
    if (++used_ == 8) {
      ++at_;
      used_ = 0;
    }
    return bit;
  }
  // The byte after the one that holds the last bit taken.
  size_t NextByte() const { return used_ ? at_ + 1 : at_; }

 private:
  std::string_view in_;
  size_t at_;
  int used_ = 0;
};

void AddCodeToTree(Tree& tree, const BitSequence& code, uint8_t value) {
  int16_t node = 0;
  for (const uint8_t bit : code) {
    int16_t child = bit ? tree[node].oneChild : tree[node].zeroChild;
    if (child < 0) {
      if (tree.size() == kMaxNodes) Garbled();
      child = static_cast<int16_t>(tree.size());
      tree.push_back({.parent = node});
      (bit ? tree[node].oneChild : tree[node].zeroChild) = child;
    }
    node = child;
  }
  tree[node].value = value;
}

// The code table: lengths from the pairs (a later pair for the same value wins),
// then the code bits for the values in ascending order. Returns where the data begin.
size_t ReadCodes(std::string_view input, CodeTable& codes) {
  const FieldReader fields(input);
  const auto pairs = static_cast<int16_t>(fields.LittleEndian(kCountAt, 2));
  std::array<uint8_t, 256> lengths{};
  for (int pair = 0; pair < pairs; ++pair) {
    const uint8_t value = fields.Byte(kPairsAt + 2 * pair);
    const uint8_t length = fields.Byte(kPairsAt + 2 * pair + 1);
    if (length == 0) Garbled();
    lengths[value] = length;
  }
  BitReader bits(input, kPairsAt + 2 * static_cast<size_t>(std::max<int16_t>(pairs, 0)));
  for (size_t value = 0; value < lengths.size(); ++value) {
    for (int index = 0; index < lengths[value]; ++index) codes[value].push_back(bits.Next());
  }
  return bits.NextByte();
}

std::string DecodeData(std::string_view data, const Tree& tree, size_t length) {
  std::string result;
  result.reserve(std::min(length, 8 * data.size()));
  int16_t node = 0;
  for (const char byte : data) {
    for (int bit = 0; bit < 8; ++bit) {
      node = (static_cast<uint8_t>(byte) >> bit) & 1 ? tree[node].oneChild : tree[node].zeroChild;
      if (node < 0) Garbled();
      if (tree[node].value < 0) continue;
      result.push_back(static_cast<char>(tree[node].value));
      if (result.size() == length) return result;
      node = 0;
    }
  }
  if (result.empty()) Garbled();
  return result;
}

bool HasHeaderShape(std::string_view input) {
  return input[0] == 'H' && input[1] == 'E' && input[3] == '\r';
}

}  // namespace

std::string clCompression::EncodeString(std::string_view text) const { return CompressBytes(text); }

std::string clCompression::DecodeString(std::string_view text) const {
  return DecompressBytes(text);
}

std::string clCompression::CompressBytes(std::string_view input) const {
  // A coded text longer than the decoder takes would not come back, so it is stored.
  if (input.empty() || input.size() > static_cast<size_t>(kMaxCodedLength)) {
    return StoredForm(input);
  }
  Counts counts{};
  for (const char byte : input) ++counts[static_cast<uint8_t>(byte)];
  Tree tree;
  tree.reserve(kMaxNodes);
  for (size_t value = 0; value < counts.size(); ++value) {
    if (counts[value] > 0) {
      tree.push_back({.value = static_cast<int16_t>(value), .weight = counts[value]});
    }
  }
  CodeTable codes;
  BitSequence path;
  CreateBitSequences(tree, BuildTree(tree), path, codes);

  uint64_t dataBits = 0;
  for (size_t value = 0; value < counts.size(); ++value) {
    dataBits += static_cast<uint64_t>(counts[value]) * codes[value].size();
  }
  const size_t dataBytes = (dataBits + 7) / 8;
  // The header and the table are left out of this test on purpose: the format says so.
  if (dataBytes == 0 || dataBytes > input.size()) return StoredForm(input);
  return CodedForm(input, counts, codes, dataBytes);
}

std::string clCompression::DecompressBytes(std::string_view input) const {
  if (input.size() < kCodedHeader.size()) Garbled();
  if (HasHeaderShape(input)) {
    if (input[2] == kStoredHeader[2]) return std::string(input.substr(kStoredHeader.size()));
    if (input[2] != kCodedHeader[2]) return std::string(input);
  }
  // A text without the header shape is read as a coded text all the same.
  const auto length = static_cast<int32_t>(FieldReader(input).LittleEndian(kLengthAt, 4));
  if (length < 1 || length > kMaxCodedLength) return std::string(input);

  CodeTable codes;
  const size_t dataAt = ReadCodes(input, codes);
  Tree tree(1);  // the root
  tree.reserve(kMaxNodes);
  for (size_t value = 0; value < codes.size(); ++value) {
    if (!codes[value].empty()) AddCodeToTree(tree, codes[value], static_cast<uint8_t>(value));
  }
  return DecodeData(input.substr(dataAt), tree, static_cast<size_t>(length));
}

}  // namespace qz
