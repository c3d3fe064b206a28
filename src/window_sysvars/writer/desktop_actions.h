#pragma once
// The writer's single keywords that act on the desktop:
//
//   DATUM            the system date, when the value is a date
//   ZEIT             the system time, when the value is a date or time
//   SENDETASTEN      types the value, in the key-sending syntax, into the
//                    focused window
//   SENDETASTENCODE  sends the key of a virtual-key code (0-255) down, without
//                    its key-up
//   BILDSPEICHERN    saves the picture the name's arguments name as a BMP file,
//                    or puts it on the clipboard for "%CLIP%"
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void WriteSystemDate(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteSystemTime(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteSendKeys(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteSendKeyCode(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteSavePicture(const SysVarName& name, std::string& value, std::string& originalValue);

// Fills the rows of these keywords.
void RegisterDesktopActions();

}  // namespace qz
