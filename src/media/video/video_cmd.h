#pragma once
// The video command: plays a media file inside a script window or element
// under the alias "qzvideo" (opened as a child of the target's window, placed,
// sized to the video's aspect, centred, waited for or left playing), or, with
// option N, shows a silent animation clip in an animation element kept by its
// key. Every step that fails is skipped and the next one runs.
#include <string>

namespace qz {

class clScriptLine;

int VideoCmd(clScriptLine& line);
// True while "qzvideo" is open.
bool VideoReady();
// Closes "qzvideo" when it is open.
void CloseVideo();

}  // namespace qz
