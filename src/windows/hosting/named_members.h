#pragma once
// Members that an object answers by name from its own code instead of from its
// Qt meta-object: the host side of a hosted control (its position in
// millimetres, visibility, tool tip and the control inside). The calls by name
// ask an object for this interface first.
#include <QVariant>
#include <string_view>

namespace qz {

class NamedMembers {
 public:
  virtual ~NamedMembers() = default;
  // upperName is upper-cased. Each returns 0, or the classic error: 438 no such
  // member, 450 a value the member does not take.
  virtual int GetMember(std::string_view upperName, QVariant& value) const = 0;
  virtual int LetMember(std::string_view upperName, const QVariant& value) = 0;
};

}  // namespace qz
