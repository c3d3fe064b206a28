#pragma once
// The command numbers of script lines: the one list every subsystem names them
// from. Numbers not listed (0, 6, 23, 26, 28, 51, below -1) do nothing; above
// kLastBuiltinCommand come the plug-in commands.
#include <cstdint>

namespace qz {

inline constexpr int32_t kExtensionCommand = -1;  // a command of an extension script
inline constexpr int32_t kEndMarkerCommand = -1;  // also ends the lines of a loaded script
inline constexpr int32_t kSkippedCommand = 1;
inline constexpr int32_t kVideoCommand = 2;
inline constexpr int32_t kMessageBoxCommand = 3;
inline constexpr int32_t kRunProgramCommand = 4;
inline constexpr int32_t kLeaveCommand = 5;
inline constexpr int32_t kTextOperationCommand = 7;
inline constexpr int32_t kWriteFileCommand = 8;
inline constexpr int32_t kActiveXCommand = 9;
inline constexpr int32_t kInputBoxCommand = 10;
inline constexpr int32_t kFolderCommand = 11;
inline constexpr int32_t kCopyFilesCommand = 12;
inline constexpr int32_t kRegistryCommand = 13;
inline constexpr int32_t kSoundCommand = 14;
inline constexpr int32_t kDrawCommand = 15;
inline constexpr int32_t kFileOperationCommand = 16;
inline constexpr int32_t kElseCommand = 17;
inline constexpr int32_t kEndIfCommand = 18;
inline constexpr int32_t kLabelCommand = 19;
inline constexpr int32_t kSendKeysCommand = 20;
inline constexpr int32_t kAssignCommand = 22;
inline constexpr int32_t kChooseFileCommand = 24;
inline constexpr int32_t kRunOptionsCommand = 25;
inline constexpr int32_t kIniFileCommand = 27;
inline constexpr int32_t kIfCommand = 29;
inline constexpr int32_t kForeignWindowCommand = 30;
inline constexpr int32_t kWaitCommand = 31;
inline constexpr int32_t kFontCommand = 32;
inline constexpr int32_t kLoopStartCommand = 33;
inline constexpr int32_t kLoopEndCommand = 34;
inline constexpr int32_t kFileSearchCommand = 35;
inline constexpr int32_t kPrintCommand = 36;
inline constexpr int32_t kMouseCommand = 37;
inline constexpr int32_t kElementCommand = 38;
inline constexpr int32_t kScriptWindowCommand = 39;
inline constexpr int32_t kTextOutputCommand = 40;
inline constexpr int32_t kStatusWindowCommand = 41;
inline constexpr int32_t kShortcutCommand = 43;
inline constexpr int32_t kCallCommand = 44;
inline constexpr int32_t kReturnCommand = 45;
inline constexpr int32_t kComPortCommand = 46;
inline constexpr int32_t kReadFileCommand = 47;
inline constexpr int32_t kDdeCommand = 48;
inline constexpr int32_t kChooseFontCommand = 49;
inline constexpr int32_t kMenuCommand = 50;
inline constexpr int32_t kListCommand = 52;
inline constexpr int32_t kFunctionCallCommand = 53;
inline constexpr int32_t kPopupMenuCommand = 54;
inline constexpr int32_t kVariableSetCommand = 55;
inline constexpr int32_t kTrayIconCommand = 56;
inline constexpr int32_t kLastBuiltinCommand = 56;

}  // namespace qz
