#include "extensions/control_plugins/member_invoke.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <vector>

#include "platform/text/text.h"

namespace qz {
namespace {

bool MemberNameIs(const char* memberName, std::string_view upperName) {
  return UpperAnsi(memberName) == upperName;
}

std::optional<QVariant> ArgumentAs(const QVariant& value, QMetaType type) {
  if (type.id() == QMetaType::QVariant) return value;
  QVariant converted = value;
  if (converted.metaType() == type) return converted;
  if ((type.flags() & QMetaType::PointerToQObject) && !value.isValid()) {
    return QVariant(type, nullptr);
  }
  if (!converted.convert(type)) return std::nullopt;
  return converted;
}

std::optional<QVariant> InvokeMethod(QObject* object, const QMetaMethod& method,
                                     const QVariantList& args) {
  std::vector<QVariant> values;
  values.reserve(static_cast<size_t>(args.size()));
  for (int i = 0; i < args.size(); ++i) {
    std::optional<QVariant> value = ArgumentAs(args[i], method.parameterMetaType(i));
    if (!value) return std::nullopt;
    values.push_back(std::move(*value));
  }
  std::vector<void*> argv(values.size() + 1, nullptr);
  // A QVariant parameter receives the QVariant itself; any other its data.
  for (size_t i = 0; i < values.size(); ++i) {
    const bool wholeVariant =
        method.parameterMetaType(static_cast<int>(i)).id() == QMetaType::QVariant;
    argv[i + 1] = wholeVariant ? static_cast<void*>(&values[i]) : values[i].data();
  }
  const QMetaType returnType = method.returnMetaType();
  QVariant returned;
  if (returnType.isValid() && returnType.id() != QMetaType::Void) {
    if (returnType.id() == QMetaType::QVariant) {
      argv[0] = &returned;
    } else {
      returned = QVariant(returnType, nullptr);
      argv[0] = returned.data();
    }
  }
  QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, method.methodIndex(), argv.data());
  return returned;
}

}  // namespace

std::optional<QVariant> InvokeMember(QObject* object, std::string_view name,
                                     const QVariantList& args) {
  if (!object) return std::nullopt;
  const std::string upper = UpperAnsi(name);
  const QMetaObject* meta = object->metaObject();
  for (int index = QObject::staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
    const QMetaMethod method = meta->method(index);
    if (method.methodType() == QMetaMethod::Signal || method.access() != QMetaMethod::Public ||
        method.parameterCount() != args.size() || !MemberNameIs(method.name().constData(), upper)) {
      continue;
    }
    return InvokeMethod(object, method, args);
  }
  return std::nullopt;
}

std::optional<QVariant> ReadMember(const QObject* object, std::string_view name) {
  if (!object) return std::nullopt;
  const std::string upper = UpperAnsi(name);
  const QMetaObject* meta = object->metaObject();
  for (int index = QObject::staticMetaObject.propertyCount(); index < meta->propertyCount();
       ++index) {
    const QMetaProperty property = meta->property(index);
    if (MemberNameIs(property.name(), upper)) return property.read(object);
  }
  return std::nullopt;
}

}  // namespace qz
