// The file of a root holds one entry a line, after a header line:
//   K TAB key path           a key (parts joined by "\")
//   V TAB name TAB type TAB data   a value of the key named last
// Bytes below 32, "%" and DEL are written as "%XX" in the fields.
#include "system/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "core/support/shared_helpers.h"
#include "model/text/splitters.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "services/system_service.h"

namespace qz {
namespace {

constexpr std::string_view kHeader = "QUAZOR-REGISTRY 1";
constexpr char kHex[] = "0123456789ABCDEF";

struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return CompareNoCase(a, b) < 0;
  }
};

struct RegValue {
  std::string name;
  int32_t type = regtype::kString;
  std::string data;
};

struct RegKey {
  std::vector<RegValue> values;
  std::map<std::string, std::unique_ptr<RegKey>, NoCaseLess> subkeys;

  RegValue* Value(std::string_view name) {
    for (RegValue& value : values) {
      if (EqualsNoCase(value.name, name)) return &value;
    }
    return nullptr;
  }
};

using KeyPath = std::vector<std::string>;

std::optional<std::string> RootName(int32_t root) {
  switch (root) {
    case regroot::kClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case regroot::kCurrentUser:
      return "HKEY_CURRENT_USER";
    case regroot::kLocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case regroot::kUsers:
      return "HKEY_USERS";
    case regroot::kCurrentConfig:
      return "HKEY_CURRENT_CONFIG";
    case regroot::kDynData:
      return "HKEY_DYN_DATA";
    default:
      return std::nullopt;
  }
}

// The native path of a root's file; none for a root that is not kept or without
// a Windows folder.
std::optional<std::string> RootFile(int32_t root) {
  const std::optional<std::string> name = RootName(root);
  const std::string folder = WindowsFolder();
  if (!name || folder.empty()) return std::nullopt;
  return folder + *name + ".reg";
}

// The parts of a key path; none when it is deeper than a key may be.
std::optional<KeyPath> SplitKey(std::string_view key) {
  KeyPath parts;
  size_t start = 0;
  while (start <= key.size()) {
    const size_t end = std::min(key.find_first_of("\\/", start), key.size());
    if (end > start) parts.emplace_back(key.substr(start, end - start));
    start = end + 1;
  }
  if (parts.size() > kMaxKeyDepth) return std::nullopt;
  return parts;
}

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
    if (low < 0) {
      out += text[i];
      continue;
    }
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

const RegKey* FindKey(const RegKey& root, const KeyPath& path) {
  const RegKey* key = &root;
  for (const std::string& part : path) {
    const auto found = key->subkeys.find(part);
    if (found == key->subkeys.end()) return nullptr;
    key = found->second.get();
  }
  return key;
}

RegKey& MakeKey(RegKey& root, const KeyPath& path) {
  RegKey* key = &root;
  for (const std::string& part : path) {
    std::unique_ptr<RegKey>& child = key->subkeys[part];
    if (!child) child = std::make_unique<RegKey>();
    key = child.get();
  }
  return *key;
}

void SetValue(RegKey& key, RegValue value) {
  if (RegValue* existing = key.Value(value.name)) {
    *existing = std::move(value);
  } else {
    key.values.push_back(std::move(value));
  }
}

void ReadEntry(std::string_view line, RegKey& root, RegKey*& current) {
  const std::vector<std::string_view> fields = SplitAt(line, "\t");
  if (fields.size() == 2 && fields[0] == "K") {
    const std::optional<KeyPath> path = SplitKey(Unescape(fields[1]));
    current = path ? &MakeKey(root, *path) : nullptr;
  } else if (fields.size() == 4 && fields[0] == "V" && current) {
    int32_t type = 0;
    const auto [end, error] =
        std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), type);
    if (error != std::errc() || end != fields[2].data() + fields[2].size()) return;
    SetValue(*current, {Unescape(fields[1]), type, Unescape(fields[3])});
  }
}

RegKey Load(const std::string& file) {
  RegKey root;
  std::ifstream in(file, std::ios::binary);
  RegKey* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ReadEntry(line, root, current);
  }
  return root;
}

void WriteKey(std::ostream& out, const RegKey& key, const std::string& path) {
  if (!path.empty() || !key.values.empty()) out << "K\t" << Escape(path) << '\n';
  for (const RegValue& value : key.values) {
    out << "V\t" << Escape(value.name) << '\t' << value.type << '\t' << Escape(value.data) << '\n';
  }
  for (const auto& [name, child] : key.subkeys) {
    WriteKey(out, *child, path.empty() ? name : path + "\\" + name);
  }
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

// Writes the tree to a new file and puts it in place of the old one.
bool Save(const std::string& file, const RegKey& root) {
  std::ostringstream text;
  text << kHeader << '\n';
  WriteKey(text, root, "");
  const std::string temporary = file + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text.str()) && fsync(fd) == 0;
  if (close(fd) != 0 || !written || rename(temporary.c_str(), file.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

// Changes the tree of a root under the root's file lock, and saves it.
bool Modify(int32_t root, const std::function<void(RegKey&)>& change) {
  const std::optional<std::string> file = RootFile(root);
  if (!file) return false;
  const std::string lockFile = *file + ".lock";
  const int lock = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return false;
  bool saved = false;
  if (flock(lock, LOCK_EX) == 0) {
    RegKey tree = Load(*file);
    change(tree);
    saved = Save(*file, tree);
  }
  close(lock);
  return saved;
}

// Loads a root and finds a key in it; the tree stays alive in the holder.
const RegKey* LoadKey(int32_t root, const std::string& key, RegKey& holder) {
  const std::optional<std::string> file = RootFile(root);
  const std::optional<KeyPath> path = SplitKey(key);
  if (!file || !path) return nullptr;
  holder = Load(*file);
  return FindKey(holder, *path);
}

}  // namespace

std::string EnumRegSubKey(int32_t root, const std::string& key, int32_t& index) {
  RegKey tree;
  const RegKey* found = LoadKey(root, key, tree);
  if (!found) return {};
  if (index < 0 || static_cast<size_t>(index) >= found->subkeys.size()) {
    index = 0;
    return {};
  }
  auto entry = found->subkeys.begin();
  std::advance(entry, index);
  ++index;
  return entry->first;
}

std::string EnumRegValue(int32_t root, const std::string& key, int32_t& index, std::string& data,
                         int32_t& type) {
  RegKey tree;
  const RegKey* found = LoadKey(root, key, tree);
  if (!found || index < 0 || static_cast<size_t>(index) >= found->values.size()) {
    index = 0;
    data.clear();
    return {};
  }
  const RegValue& value = found->values[static_cast<size_t>(index)];
  ++index;
  data = value.data;
  type = value.type;
  return value.name;
}

std::string ReadRegValue(int32_t& root, const std::string& key, const std::string& valueName) {
  RegKey tree;
  const RegKey* found = LoadKey(root, key, tree);
  if (!found) return {};
  for (const RegValue& value : found->values) {
    if (!EqualsNoCase(value.name, valueName)) continue;
    std::string text = value.data.substr(0, kMaxReadValueBytes);
    if (value.type != regtype::kBinary && value.type != regtype::kMultiString) {
      text = TrimNull(text);
    }
    return text;
  }
  return {};
}

bool WriteRegValue(int32_t root, const std::string& key, const std::string& valueName, int32_t type,
                   const std::string& data) {
  const std::optional<KeyPath> path = SplitKey(key);
  if (!path) return false;
  return Modify(root, [&](RegKey& tree) {
    SetValue(MakeKey(tree, *path), {valueName, type, data});
  });
}

bool CreateRegKey(int32_t root, const std::string& key) {
  const std::optional<KeyPath> path = SplitKey(key);
  if (!path) return false;
  return Modify(root, [&](RegKey& tree) { MakeKey(tree, *path); });
}

void InstallRegistryServices() {
  System().EnumRegSubKey = EnumRegSubKey;
  System().EnumRegValue = EnumRegValue;
  System().ReadRegValue = ReadRegValue;
}

}  // namespace qz
