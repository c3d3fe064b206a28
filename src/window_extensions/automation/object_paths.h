#pragma once
// Member paths on automation objects: "Font.Size", "Items(2).Text". Each step but
// the last reads its member as a property with the arguments in parentheses
// (texts separated by ";") and, when the object refuses it (438 or 450), calls it
// as a method; its result must be an object. The last member is then assigned,
// read or called by the fallback chains below. Errors of the calls are left in
// the error out-parameter for the caller's own fallback.
#include <QObject>
#include <string>
#include <vector>

namespace qz {

// The parts of a text separated by sep; an empty text has none.
std::vector<std::string> SplitCallArgs(const std::string& text, char sep);

// Walks every member of the path but the last from object. True with object the
// owner of the last member and path that member as written; false (error set)
// when a step fails or gives no object. "Name()" calls without arguments; four
// or more arguments call nothing and fail.
bool ResolveObjectPath(std::string& path, QObject*& object, int& error);

// Assigns the value to, or calls with it, the member that path names: "%Name%"
// loads the picture named by the value and assigns it (a picture that cannot be
// loaded leaves the member as it is); else the value's ";"-parts decide the
// order of property let and method call. Four or more parts call nothing and
// fail. True when no error remained.
bool SetObjectProperty(QObject* object, std::string path, const std::string& value);

// Reads the member that path names with the ";"-parts of args (property get,
// then method call); four or more parts give "" without a call.
std::string GetObjectProperty(QObject* object, std::string path, const std::string& args,
                              int& error);

}  // namespace qz
