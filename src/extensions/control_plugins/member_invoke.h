#pragma once
// Calls on a plug-in object by member name with values rather than texts: the
// plug-in controls take window objects, pictures and values of any type, which
// the text-based calls of the automation layer cannot hand over. Names match
// without regard to case; among methods of one name the one whose parameter
// count fits is taken. Each argument is converted to its parameter's type (a
// QVariant parameter takes the value as it is).
#include <QObject>
#include <QVariant>
#include <optional>
#include <string_view>

namespace qz {

// The method's return value (an invalid QVariant for void); nothing when the
// object has no such method or an argument does not convert.
std::optional<QVariant> InvokeMember(QObject* object, std::string_view name,
                                     const QVariantList& args = {});
// The value of a Q_PROPERTY; nothing when there is no such property.
std::optional<QVariant> ReadMember(const QObject* object, std::string_view name);

}  // namespace qz
