#pragma once
// Calls by name on automation objects: property get (0-3 text arguments),
// property let (the value last, index arguments before it), property set of a
// picture, and method call (0-3 text arguments). An object that implements
// NamedMembers answers from its own code; any other answers from its Qt
// meta-object: its Q_PROPERTYs, Q_INVOKABLE methods and public slots, without
// those inherited from QObject and QWidget. Names match without regard to case
// (an upper-case index per class). Argument texts become the parameter types;
// a number takes "." or "," as its decimal point, so a value read can be written
// back; a Boolean parameter takes the run time's truth words and numbers.
//
// Each returns 0, or the classic error: 438 the object has no such member, 450
// wrong number of arguments or a property that cannot be assigned, 13 a text the
// parameter type does not take. A null object gives 438.
#include <QImage>
#include <QObject>
#include <QVariant>
#include <span>
#include <string>
#include <string_view>

namespace qz {

int GetByName(QObject* object, std::string_view name, std::span<const std::string> args,
              QVariant& result);
int LetByName(QObject* object, std::string_view name, std::span<const std::string> args);
int SetPictureByName(QObject* object, std::string_view name, const QImage& picture);
int CallByName(QObject* object, std::string_view name, std::span<const std::string> args,
               QVariant& result);

// The object a result holds; nullptr when it holds none.
QObject* ObjectOf(const QVariant& value);
// A result as script text: a truth value as the run time's truth word, a number
// as the run time writes numbers, an object as its default property (the class
// information "DefaultProperty"), nothing as "".
std::string VariantText(const QVariant& value);

}  // namespace qz
