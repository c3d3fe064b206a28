#include "window_extensions/automation/object_paths.h"

#include <QVariant>

#include "picture_sources/picture_objects.h"
#include "platform/fault.h"
#include "window_extensions/automation/named_calls.h"

namespace qz {
namespace {

constexpr size_t kMostCallArgs = 3;

bool CallRefused(int error) { return error == err::kNoSuchMember || error == err::kWrongArguments; }

// A step of a path: "Name" or "Name(a;b)".
struct ObjectPathStep {
  std::string name;
  std::vector<std::string> args;
};

ObjectPathStep ObjectPathStepOf(const std::string& part) {
  const size_t open = part.find('(');
  const size_t close = open == std::string::npos ? std::string::npos : part.find(')', open);
  if (close == std::string::npos) return {part, {}};
  return {part.substr(0, open), SplitCallArgs(part.substr(open + 1, close - open - 1), ';')};
}

// Property get, then on refusal the method call: the value of a member.
int ReadPathMember(QObject* object, const ObjectPathStep& step, QVariant& result) {
  const int error = GetByName(object, step.name, step.args, result);
  if (!CallRefused(error)) return error;
  return CallByName(object, step.name, step.args, result);
}

}  // namespace

std::vector<std::string> SplitCallArgs(const std::string& text, char sep) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool ResolveObjectPath(std::string& path, QObject*& object, int& error) {
  error = 0;
  const size_t lastDot = path.rfind('.');
  if (lastDot == std::string::npos) return true;
  size_t start = 0;
  while (start <= lastDot) {
    const size_t dot = path.find('.', start);
    const ObjectPathStep step = ObjectPathStepOf(path.substr(start, dot - start));
    start = dot + 1;
    if (step.args.size() > kMostCallArgs) {
      error = err::kWrongArguments;
      return false;
    }
    QVariant value;
    error = ReadPathMember(object, step, value);
    if (error != 0) return false;
    object = ObjectOf(value);
    if (!object) {
      error = err::kNoSuchMember;
      return false;
    }
  }
  path.erase(0, lastDot + 1);
  return true;
}

bool SetObjectProperty(QObject* object, std::string path, const std::string& value) {
  int error = 0;
  if (!ResolveObjectPath(path, object, error)) return false;
  if (path.size() >= 3 && path.front() == '%' && path.back() == '%') {
    const Picture picture = GetPictureObject(value, -1, false);
    if (picture.Shown().isNull()) return true;
    return SetPictureByName(object, path.substr(1, path.size() - 2), picture.Shown()) == 0;
  }
  std::vector<std::string> parts = SplitCallArgs(value, ';');
  QVariant ignored;
  switch (parts.size()) {
    case 0: {
      const std::string empty[1];
      error = LetByName(object, path, empty);
      if (CallRefused(error)) error = CallByName(object, path, {}, ignored);
      if (error == err::kWrongArguments) error = CallByName(object, path, empty, ignored);
      break;
    }
    case 1:
      error = LetByName(object, path, parts);
      if (CallRefused(error)) error = CallByName(object, path, parts, ignored);
      if (error == err::kWrongArguments) error = CallByName(object, path, {}, ignored);
      break;
    case 2:
    case 3:
      error = CallByName(object, path, parts, ignored);
      if (CallRefused(error)) error = LetByName(object, path, parts);
      break;
    default:
      return false;
  }
  return error == 0;
}

std::string GetObjectProperty(QObject* object, std::string path, const std::string& args,
                              int& error) {
  if (!ResolveObjectPath(path, object, error)) return {};
  ObjectPathStep step{std::move(path), SplitCallArgs(args, ';')};
  if (step.args.size() > kMostCallArgs) return {};
  QVariant value;
  error = ReadPathMember(object, step, value);
  return error == 0 ? VariantText(value) : std::string();
}

}  // namespace qz
