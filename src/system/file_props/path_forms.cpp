#include "system/file_props/path_forms.h"

#include <algorithm>
#include <string>

#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/file_search.h"

namespace qz {
namespace {

constexpr size_t kNotFound = std::string::npos;
constexpr int kMaxVariant = 9999;

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::string& EnsureSeparator(std::string& folder, char separator = '\\') {
  if (folder.empty() || !IsPathSeparator(folder.back())) folder += separator;
  return folder;
}

// "/" for Linux paths, texts that hold it and no "\" at all; otherwise "\", as
// scripts write Windows paths.
char SeparatorOf(std::string_view path, std::string_view base) {
  const bool backslash = path.find('\\') != kNotFound || base.find('\\') != kNotFound;
  const bool slash = path.find('/') != kNotFound || base.find('/') != kNotFound;
  return slash && !backslash ? '/' : '\\';
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The parent folder of a folder that ends in a separator, with its separator;
// empty when it has none.
std::string ParentFolder(std::string folder) {
  if (!folder.empty()) folder.pop_back();
  const size_t separator = folder.find_last_of("\\/");
  return separator == kNotFound ? std::string() : folder.substr(0, separator + 1);
}

std::string CurrentScriptFolder() {
  const std::string& file = CurrentScript().FN;
  if (EqualsNoCase(file, "NEU")) return ToScriptPath(CurrentFolder());
  const size_t separator = file.find_last_of("\\/");
  return separator == kNotFound ? ToScriptPath(CurrentFolder()) : file.substr(0, separator + 1);
}

// Index of the first ";" outside double quotes, or npos.
size_t UnquotedSemicolon(std::string_view text) {
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == ';' && !quoted) return i;
  }
  return kNotFound;
}

}  // namespace

std::string RelativePath(const std::string& path, std::string base, bool keepOutside) {
  if (base.empty()) base = CurrentScriptFolder();
  const bool absolute =
      path.find(':') != kNotFound || path.find("\\\\") != kNotFound || path.starts_with('/');
  if (!absolute) return path;
  const char separator = SeparatorOf(path, base);
  EnsureSeparator(base, separator);
  if (StartsWithNoCase(path, base)) return path.substr(base.size());
  if (keepOutside) return path;
  const std::string parent = ParentFolder(base);
  if (!parent.empty() && StartsWithNoCase(path, parent)) {
    return std::string("..") + separator + path.substr(parent.size());
  }
  return path;
}

std::string AbsolutePath(const std::string& rel, std::string base) {
  if (base.empty()) base = ToScriptPath(CurrentFolder());
  if (rel.find(':') != kNotFound || rel.find("\\\\") != kNotFound || rel.starts_with('/')) {
    return rel;
  }
  EnsureSeparator(base);
  std::string_view rest = rel;
  if ((rest.starts_with("..\\") || rest.starts_with("../")) &&
      std::count_if(base.begin(), base.end(), IsPathSeparator) > 1) {
    base = ParentFolder(base);
    rest.remove_prefix(3);
  }
  return base + std::string(rest);
}

std::string NameVariant(const std::string& path) {
  if (!FileExists(path)) return path;
  std::string name = path;
  std::string folder;
  SplitPath(name, folder);
  const size_t dot = name.rfind('.');
  const std::string stem = dot == kNotFound ? name : name.substr(0, dot);
  const std::string extension = dot == kNotFound ? std::string() : name.substr(dot + 1);
  std::string candidate;
  for (int i = 1; i <= kMaxVariant; ++i) {
    candidate = folder + stem + "(" + std::to_string(i) + ")." + extension;
    if (!FileExists(candidate)) break;
  }
  return candidate;
}

bool MatchesAnyPattern(std::string_view name, std::string_view patterns) {
  if (patterns.empty()) return true;
  const std::string upperName = UpperAnsi(name);
  size_t start = 0;
  while (true) {
    const size_t end = patterns.find(';', start);
    const std::string_view part = patterns.substr(start, end - start);
    if (LikeMatch(upperName, UpperAnsi(part))) return true;
    if (end == kNotFound) return false;
    start = end + 1;
  }
}

ListArgs ParseListArgs(std::string_view argument) {
  ListArgs args;
  const size_t first = UnquotedSemicolon(argument);
  args.mask = std::string(argument.substr(0, first));
  StripQuotes(args.mask);
  if (first == kNotFound) return args;
  const std::string_view rest = argument.substr(first + 1);
  const size_t second = UnquotedSemicolon(rest);
  args.attributes = std::string(rest.substr(0, second));
  if (second != kNotFound) args.patterns = std::string(rest.substr(second + 1));
  return args;
}

}  // namespace qz
