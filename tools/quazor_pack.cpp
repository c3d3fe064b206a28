// quazor-pack: makes a stand-alone program from a script. It copies the run time,
// appends the script's text part, the resource block with the files that the
// script's ":" header lines announce, optionally a picture and data catalog, and
// the trailer that lets the program find its script:
//
//   quazor-pack [options] OUTPUT SCRIPT.QZ4
//     --program FILE      the run time to copy (default: "quazor" beside this tool's
//                         real file, so a link to the tool on the PATH finds it)
//     --resource NAME=FILE  the file for the resource NAME (default: NAME read
//                         relative to the script's folder, "\" taken as "/")
//     --picture ID=FILE   a picture for the catalog (any format Qt reads)
//     --data ID=FILE      a file's bytes for the catalog
//
// Exit status 0 when the program was written, 2 for a wrong call, 1 otherwise.
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/pictures/catalog_pictures.h"
#include "model/catalog/prop_bag.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string program;
  std::string output;
  std::string script;
  std::vector<std::pair<std::string, std::string>> resources;
  std::vector<std::pair<std::string, std::string>> pictures;
  std::vector<std::pair<std::string, std::string>> data;
};

[[noreturn]] void Fail(const std::string& text, int status = 1) {
  std::fprintf(stderr, "quazor-pack: %s\n", text.c_str());
  std::exit(status);
}

std::pair<std::string, std::string> NameAndFile(const std::string& argument) {
  const size_t equals = argument.find('=');
  if (equals == std::string::npos || equals == 0) Fail("NAME=FILE expected: " + argument, 2);
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

Options ReadOptions(int argc, char** argv) {
  Options options;
  options.program = qz::ProgramFolder() + "quazor";
  std::vector<std::string> plain;
  for (int index = 1; index < argc; ++index) {
    const std::string argument = argv[index];
    const bool takesValue = argument == "--program" || argument == "--resource" ||
                            argument == "--picture" || argument == "--data";
    if (!takesValue) {
      plain.push_back(argument);
      continue;
    }
    if (index + 1 >= argc) Fail(argument + " needs a value", 2);
    const std::string value = argv[++index];
    if (argument == "--program") options.program = value;
    if (argument == "--resource") options.resources.push_back(NameAndFile(value));
    if (argument == "--picture") options.pictures.push_back(NameAndFile(value));
    if (argument == "--data") options.data.push_back(NameAndFile(value));
  }
  if (plain.size() != 2) Fail("usage: quazor-pack [options] OUTPUT SCRIPT.QZ4", 2);
  options.output = plain[0];
  options.script = plain[1];
  return options;
}

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Fail("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The script's text part, ending with the empty line that closes it.
std::string TextPart(const std::string& script) {
  const size_t end = script.find("\r\n\r\n");
  if (end != std::string::npos) return script.substr(0, end + 4);
  std::string text = script;
  if (!text.ends_with("\r\n")) text += "\r\n";
  return text + "\r\n";
}

// The names of the ":" header lines, in order (Windows-1252, as the file holds them).
std::vector<std::string> AnnouncedResources(const std::string& textPart) {
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t end; (end = textPart.find('\r', start)) != std::string::npos; start = end + 1) {
    if (textPart[start] == '\n') ++start;
    if (start < end && textPart[start] == ':') {
      names.push_back(textPart.substr(start + 1, end - start - 1));
    }
  }
  return names;
}

std::string ResourceFile(const Options& options, const std::string& name) {
  for (const auto& [given, file] : options.resources) {
    if (qz::EqualsNoCase(qz::Utf8ToAnsi(given), name)) return file;
  }
  std::string relative = qz::AnsiToUtf8(name);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return (fs::path(options.script).parent_path() / relative).string();
}

void AppendUint32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::string ResourceBlock(const Options& options, const std::vector<std::string>& names) {
  std::string block;
  for (const std::string& name : names) {
    const std::string bytes = FileBytes(ResourceFile(options, name));
    AppendUint32(block, static_cast<uint32_t>(bytes.size()));
    block += bytes;
  }
  return block;
}

std::string Catalog(const Options& options) {
  qz::clPropBag catalog;
  for (const auto& [id, file] : options.pictures) {
    const QImage picture(QString::fromStdString(file));
    if (!qz::AddPicture(catalog, picture, qz::Utf8ToAnsi(id))) Fail("not a picture: " + file);
  }
  for (const auto& [id, file] : options.data) {
    if (!catalog.AddBinary(qz::Utf8ToAnsi(id), qz::ToScriptPath(fs::absolute(file).string())))
      Fail("cannot read " + file);
  }
  std::string records;
  catalog.SaveToFile(&records);
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  const std::string textPart = TextPart(FileBytes(options.script));
  std::string appended = textPart + ResourceBlock(options, AnnouncedResources(textPart));
  appended += Catalog(options);

  std::error_code error;
  fs::copy_file(options.program, options.output, fs::copy_options::overwrite_existing, error);
  if (error) Fail("cannot copy " + options.program + ": " + error.message());
  const auto programSize = fs::file_size(options.output, error);
  if (error || programSize + appended.size() >= INT32_MAX) Fail("the program grows too large");
  AppendUint32(appended, static_cast<uint32_t>(programSize + 1));
  appended += "QZ4";
  std::ofstream out(options.output, std::ios::binary | std::ios::app);
  out << appended;
  if (!out.flush()) Fail("cannot write " + options.output);
  return 0;
}
