#pragma once
// The keys of the SYSTEM category that reach the calls into shared libraries:
//
//   [Qz.SYSTEM.DLLAUFRUF libc.so.6;abs;-7]   a whole call text, called at once
//   [Qz.SYSTEM.DLLAUFRUF(name) 1;2]          the signature "name" with 1 and 2
//   [Qz.SYSTEM.DLLFREIGEBEN libm.so.6]       frees that library; ""
//   [Qz.SYSTEM.DOTNETINSTALLIERT]            "0": no .NET loader exists here
//
// DLLAUFRUF calls nothing in query mode and gives ""; DLLFREIGEBEN acts in query
// mode too. The assignment SYSTEM.DLLSIGNATUR(name) := call text defines a
// signature.
#include <string>

namespace qz {

struct DllCallKeyRequest {
  std::string argument;        // the argument text, or the parenthesised part
  bool parenArgument = false;  // the argument came from the property's parentheses
  std::string argumentList;    // the text after the property's first blank
  bool query = false;
};

std::string ReadDllCallKey(const DllCallKeyRequest& request);
std::string ReadFreeDllKey(const std::string& argument);
std::string ReadDotNetInstalledKey();

// SYSTEM.DLLSIGNATUR(name) := call text.
void WriteDllSignatureKey(const std::string& name, const std::string& callText);

}  // namespace qz
