#include "window_extensions/automation/named_calls.h"

#include <QIcon>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/fault.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/hosting/named_members.h"

namespace qz {
namespace {

// The members of one class by upper-cased name.
struct MemberIndex {
  std::unordered_map<std::string, int> properties;
  std::unordered_map<std::string, std::vector<int>> methods;
};

struct MemberIndexCache {
  std::unordered_map<const QMetaObject*, MemberIndex> classes;
};

std::string UpperMemberName(const char* name) { return UpperAnsi(name); }

// The meta-object's own members begin after QWidget's (a control) or QObject's.
const QMetaObject& FirstOwnClassOf(const QMetaObject& meta) {
  return meta.inherits(&QWidget::staticMetaObject) ? QWidget::staticMetaObject
                                                   : QObject::staticMetaObject;
}

MemberIndex BuildMemberIndex(const QMetaObject& meta) {
  MemberIndex index;
  const QMetaObject& base = FirstOwnClassOf(meta);
  for (int i = base.propertyCount(); i < meta.propertyCount(); ++i) {
    index.properties.try_emplace(UpperMemberName(meta.property(i).name()), i);
  }
  for (int i = base.methodCount(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    if (method.methodType() == QMetaMethod::Signal || method.access() != QMetaMethod::Public) {
      continue;
    }
    index.methods[UpperMemberName(method.name().constData())].push_back(i);
  }
  return index;
}

const MemberIndex& MemberIndexOf(const QMetaObject& meta) {
  auto& classes = CurrentState<MemberIndexCache>().classes;
  auto found = classes.find(&meta);
  if (found == classes.end()) found = classes.emplace(&meta, BuildMemberIndex(meta)).first;
  return found->second;
}

// The whole text as a number whose decimal point is "." or ",", whatever the
// locale: a number the run time wrote ("10,5" under a German locale) goes back
// in as it came out. A text with both marks, or with one twice, is no number.
std::optional<double> CallNumber(std::string_view text) {
  text = TrimBlanks(text, " \t");
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::string digits(text);
  const size_t marks =
      std::count(digits.begin(), digits.end(), '.') + std::count(digits.begin(), digits.end(), ',');
  if (marks > 1) return std::nullopt;
  std::replace(digits.begin(), digits.end(), ',', '.');
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

// The argument text as a value of the parameter's type; nothing when that type
// does not take it.
std::optional<QVariant> CallArgumentOf(const std::string& text, QMetaType type) {
  switch (type.id()) {
    case QMetaType::QString:
    case QMetaType::QVariant:
      return QVariant(AnsiToQString(text));
    case QMetaType::QByteArray:
      return QVariant(QByteArray::fromStdString(text));
    case QMetaType::Bool:
      if (const std::optional<bool> truth = TruthValue(text)) return QVariant(*truth);
      return std::nullopt;
    case QMetaType::Double:
    case QMetaType::Float:
      if (const std::optional<double> number = CallNumber(text)) {
        QVariant value(*number);
        if (value.convert(type)) return value;
      }
      return std::nullopt;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
      const std::optional<double> number = CallNumber(text);
      // Whole numbers round half to even, as the run time rounds them.
      if (!number || !std::isfinite(*number) || std::fabs(*number) > 9.2e18) return std::nullopt;
      QVariant value(static_cast<qlonglong>(std::nearbyint(*number)));
      if (!value.convert(type) || value.toLongLong() != std::nearbyint(*number))
        return std::nullopt;
      return value;
    }
    default:
      return std::nullopt;
  }
}

// A picture as a value of the property's type.
std::optional<QVariant> PictureValueOf(const QImage& picture, QMetaType type) {
  switch (type.id()) {
    case QMetaType::QImage:
      return QVariant(picture);
    case QMetaType::QPixmap:
      return QVariant(QPixmap::fromImage(picture));
    case QMetaType::QIcon:
      return QVariant(QIcon(QPixmap::fromImage(picture)));
    default:
      return std::nullopt;
  }
}

NamedMembers* OwnNamedMembers(QObject* object) { return dynamic_cast<NamedMembers*>(object); }

int WriteNamedProperty(QObject* object, std::string_view upperName, const QVariant& value,
                       std::optional<QVariant> (*convert)(const QVariant&, QMetaType)) {
  const MemberIndex& index = MemberIndexOf(*object->metaObject());
  const auto found = index.properties.find(std::string(upperName));
  if (found == index.properties.end()) return err::kNoSuchMember;
  const QMetaProperty property = object->metaObject()->property(found->second);
  if (!property.isWritable()) return err::kWrongArguments;
  const std::optional<QVariant> converted = convert(value, property.metaType());
  if (!converted) return err::kTypeMismatch;
  if (!property.write(object, *converted)) return err::kWrongArguments;
  return 0;
}

std::optional<QVariant> TextToPropertyValue(const QVariant& text, QMetaType type) {
  return CallArgumentOf(text.toByteArray().toStdString(), type);
}

std::optional<QVariant> PictureToPropertyValue(const QVariant& picture, QMetaType type) {
  return PictureValueOf(picture.value<QImage>(), type);
}

// Invokes one method with argument texts already checked for their count.
int InvokeNamedMethod(QObject* object, const QMetaMethod& method, std::span<const std::string> args,
                      QVariant& result) {
  std::vector<QVariant> values;
  values.reserve(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    std::optional<QVariant> value =
        CallArgumentOf(args[i], method.parameterMetaType(static_cast<int>(i)));
    if (!value) return err::kTypeMismatch;
    values.push_back(std::move(*value));
  }
  std::vector<void*> argv(args.size() + 1, nullptr);
  const QMetaType returnType = method.returnMetaType();
  QVariant returned;
  if (returnType.isValid() && returnType.id() != QMetaType::Void) {
    returned = QVariant(returnType, nullptr);
    argv[0] = returned.data();
  }
  for (size_t i = 0; i < values.size(); ++i) argv[i + 1] = values[i].data();
  QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, method.methodIndex(), argv.data());
  result = std::move(returned);
  return 0;
}

}  // namespace

int GetByName(QObject* object, std::string_view name, std::span<const std::string> args,
              QVariant& result) {
  result = QVariant();
  if (!object) return err::kNoSuchMember;
  const std::string upper = UpperAnsi(name);
  if (const NamedMembers* own = OwnNamedMembers(object)) {
    const int error = own->GetMember(upper, result);
    return error == 0 && !args.empty() ? err::kWrongArguments : error;
  }
  const MemberIndex& index = MemberIndexOf(*object->metaObject());
  const auto found = index.properties.find(upper);
  if (found == index.properties.end()) return err::kNoSuchMember;
  // A Qt property takes no index: arguments are for methods.
  if (!args.empty()) return err::kWrongArguments;
  result = object->metaObject()->property(found->second).read(object);
  return 0;
}

int LetByName(QObject* object, std::string_view name, std::span<const std::string> args) {
  if (!object) return err::kNoSuchMember;
  const std::string upper = UpperAnsi(name);
  if (args.size() != 1) {
    return OwnNamedMembers(object) ||
                   MemberIndexOf(*object->metaObject()).properties.contains(upper)
               ? err::kWrongArguments
               : err::kNoSuchMember;
  }
  if (NamedMembers* own = OwnNamedMembers(object)) {
    return own->LetMember(upper, QVariant(AnsiToQString(args[0])));
  }
  return WriteNamedProperty(object, upper, QVariant(QByteArray::fromStdString(args[0])),
                            TextToPropertyValue);
}

int SetPictureByName(QObject* object, std::string_view name, const QImage& picture) {
  if (!object) return err::kNoSuchMember;
  const std::string upper = UpperAnsi(name);
  if (NamedMembers* own = OwnNamedMembers(object)) return own->LetMember(upper, QVariant(picture));
  return WriteNamedProperty(object, upper, QVariant(picture), PictureToPropertyValue);
}

int CallByName(QObject* object, std::string_view name, std::span<const std::string> args,
               QVariant& result) {
  result = QVariant();
  if (!object || OwnNamedMembers(object)) return err::kNoSuchMember;
  const MemberIndex& index = MemberIndexOf(*object->metaObject());
  const auto found = index.methods.find(UpperAnsi(name));
  if (found == index.methods.end()) return err::kNoSuchMember;
  for (const int methodIndex : found->second) {
    const QMetaMethod method = object->metaObject()->method(methodIndex);
    if (method.parameterCount() == static_cast<int>(args.size())) {
      return InvokeNamedMethod(object, method, args, result);
    }
  }
  return err::kWrongArguments;
}

QObject* ObjectOf(const QVariant& value) {
  if (!value.isValid() || !(value.metaType().flags() & QMetaType::PointerToQObject)) return nullptr;
  return *static_cast<QObject* const*>(value.constData());
}

std::string VariantText(const QVariant& value) {
  if (!value.isValid()) return {};
  if (QObject* object = ObjectOf(value)) {
    const QMetaObject* meta = object->metaObject();
    const int info = meta->indexOfClassInfo("DefaultProperty");
    if (info < 0) return {};
    QVariant inner;
    if (GetByName(object, meta->classInfo(info).value(), {}, inner) != 0 || ObjectOf(inner))
      return {};
    return VariantText(inner);
  }
  switch (value.typeId()) {
    case QMetaType::Bool:
      return TruthText(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return FormatNumber(value.toDouble());
    case QMetaType::QByteArray:
      return value.toByteArray().toStdString();
    default:
      return QStringToAnsi(value.toString());
  }
}

}  // namespace qz
