#pragma once
// A plug-in's system variable read as "CATEGORY.NAME(args)" reaches the plug-in
// as the blank form "CATEGORY.NAME args" does: the same name, the text in the
// parentheses as its argument text.
#include <string>

namespace qz {

// When args is empty and the reference ends in a parenthesised text after its
// category's dot, that text becomes args and the reference loses it.
void TakeParenthesisedArguments(std::string& reference, std::string& args);

}  // namespace qz
