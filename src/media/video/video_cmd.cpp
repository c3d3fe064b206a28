#include "media/video/video_cmd.h"

#include <QWidget>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "media/media_system.h"
#include "media/mci/mci_tokens.h"
#include "media/video/media_objects.h"
#include "media/video/video_geometry.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/var_context.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "reader/file_search.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/controls/control.h"
#include "windows/forms/handles.h"

namespace qz {
namespace {

constexpr char kVideoAlias[] = "qzvideo";
constexpr int32_t kVideoFileAttributes = 22;
constexpr double kMsPerSecond = 1000.0;
constexpr double kLargestMs = 1e12;

// The window or element a video shows in.
struct VideoTarget {
  std::shared_ptr<ScriptView> view;
  int64_t element = 0;  // the element's handle; 0: the window itself
};

struct VideoLine {
  std::string key;
  VideoTarget target;
  VideoBox box;
  double from = 0;
  double to = 0;
  bool aspect = false;
  bool repeat = false;
  bool soundOff = false;
  bool centre = false;
  bool fullscreen = false;
  bool animation = false;
  bool noWait = false;
};

// Runs a step; a script fault it raises is dropped and the command goes on.
template <class Step>
void SkipOnFault(Step&& step) {
  try {
    step();
  } catch (const ScriptFault&) {
  }
}

VideoTarget CurrentTarget() { return {Views().gCurrentView, 0}; }

VideoTarget TargetOf(const std::string& value) {
  if (value.find('.') != std::string::npos) {
    forms::Control* element = FindElementByPath(value);
    return {Views().gCurrentView, element ? element->Handle() : 0};
  }
  SelectView(value, false);
  return CurrentTarget();
}

int64_t HandleOf(const VideoTarget& target) {
  if (target.element != 0) return target.element;
  return target.view ? target.view->Handle() : 0;
}

// The inner size in millimetres: a window's scale, an element's client area.
VideoSizeMm InnerSize(const VideoTarget& target) {
  if (target.element == 0) {
    if (!target.view) return {};
    return {target.view->ScaleWidth(), target.view->ScaleHeight()};
  }
  const QWidget* widget = forms::WidgetByHandle(HandleOf(target));
  if (!widget) return {};
  const QRect inner = widget->contentsRect();
  return {inner.width() * Units().twipsPerPixelX / kTwipsPerMm,
          inner.height() * Units().twipsPerPixelY / kTwipsPerMm};
}

double NonNegative(double seconds) { return seconds < 0 ? 0 : seconds; }

// Returns true when the option ends the command.
bool ApplyOption(char name, const std::string& value, VideoLine& line) {
  switch (name) {
    case '7':
      line.target = TargetOf(value);
      break;
    case 'X':
      line.box.x = FromFarEdge(CalcExpr(value), InnerSize(line.target).width);
      break;
    case 'Y':
      line.box.y = FromFarEdge(CalcExpr(value), InnerSize(line.target).height);
      break;
    case 'B':
      line.box.width = FromFarEdge(CalcExpr(value), InnerSize(line.target).width);
      break;
    case 'H':
      line.box.height = FromFarEdge(CalcExpr(value), InnerSize(line.target).height);
      break;
    case 'A':
      line.aspect = true;
      break;
    case 'F':
      line.from = NonNegative(CalcExpr(value));
      break;
    case 'T':
      line.to = NonNegative(CalcExpr(value));
      break;
    case 'E':
      line.repeat = true;
      break;
    case 'S':
      line.soundOff = true;
      break;
    case 'Z':
      line.centre = true;
      break;
    case 'M':
      line.fullscreen = true;
      break;
    case 'N':
      line.animation = true;
      break;
    case 'I':
      line.noWait = true;
      break;
    case 'P': {
      std::string answer;
      if (VideoReady()) MciCommand(std::string("pause ") + kVideoAlias, answer);
      return true;
    }
    case 'R': {
      std::string answer;
      if (VideoReady()) MciCommand(std::string("resume ") + kVideoAlias, answer);
      break;
    }
    case 'O':
      if (!line.animation) {
        CloseVideo();
      } else if (line.key.empty()) {
        DropAllMediaObjects();
      } else {
        TakeMediaObject(line.key);
      }
      return true;
    default:
      break;
  }
  return false;
}

// A place beyond 32 bits stays at the origin.
int32_t RoundedPixels(double mm, double twipsPerPixel) {
  return RoundToInt32(mm * kTwipsPerMm / twipsPerPixel).value_or(0);
}

void ShowAnimation(const VideoLine& line) {
  std::unique_ptr<clAnimation> made;
  clAnimation* animation = FindMediaObject(line.key);
  if (!animation) {
    made = std::make_unique<clAnimation>();
    animation = made.get();
  }
  animation->StopPlay();
  animation->SetX(RoundedPixels(line.box.x, Units().twipsPerPixelX));
  animation->SetY(RoundedPixels(line.box.y, Units().twipsPerPixelY));
  std::string library = line.key;
  std::string number;
  std::string unused3 = "~~";
  std::string unused4;
  SplitParams(line.key, library, number, unused3, unused4);
  if (!number.empty()) {
    animation->SetResourceFileName(library);
    // A number beyond 32 bits names no clip.
    animation->SetResourceId(RoundToInt32(CalcExpr(number)).value_or(0));
  } else {
    animation->SetFilename(line.key);
  }
  animation->SetCentre(line.centre);
  animation->SetOwner(HandleOf(line.target));
  // An object that was stored already stays stored, loaded or not.
  if (made && made->Loaded()) KeepMediaObject(line.key, std::move(made));
}

bool EndsWithSeparator(const std::string& name) {
  return !name.empty() && (name.back() == '\\' || name.back() == '/');
}

// The file to open; empty after the report when there is none.
std::string VideoFile(const std::string& key) {
  if (key.empty()) {
    ReportScriptError("Keine Video-Datei angegeben!", "Fehler");
    return {};
  }
  std::string file = FindFilePath(key);
  // A name with a quote cannot be given to the device safely: it is not found.
  if (file.empty() || QuotedMciName(file).empty() || EndsWithSeparator(file) ||
      !FileExists(file, kVideoFileAttributes)) {
    ReportScriptError("Video-Datei nicht gefunden:\r\n" + (file.empty() ? key : file), "Fehler");
    return {};
  }
  return file;
}

bool OpenVideo(const std::string& file, int64_t parent) {
  if (VideoReady()) CloseVideo();
  std::string answer;
  const std::string alias = kVideoAlias;
  if (MciCommand("open " + QuotedMciName(file) + " style child parent " + std::to_string(parent) +
                     " alias " + alias,
                 answer) != 0)
    return false;
  MciSendQuiet("status " + alias + " audio", answer);
  if (answer == "on") MciCommand("setaudio " + alias + " volume to 1000", answer);
  return true;
}

// The natural size in millimetres, stored in Video.Breite and Video.Höhe; zero
// when the device does not tell it.
VideoSizeMm NaturalSize() {
  std::string answer;
  MciSendQuiet(std::string("where ") + kVideoAlias + " source", answer);
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  if (std::sscanf(answer.c_str(), "%d %d %d %d", &left, &top, &width, &height) != 4) return {};
  const VideoSizeMm natural{PixelsToMm(width, Units().twipsPerPixelX),
                            PixelsToMm(height, Units().twipsPerPixelY)};
  if (auto& variables = CurrentScript().Variables) {
    variables->SetVar("Video.Breite", FormatNumber(RoundToTenth(natural.width)), true);
    variables->SetVar("Video.H\xF6he", FormatNumber(RoundToTenth(natural.height)), true);
  }
  return natural;
}

std::string Milliseconds(double seconds) {
  return std::to_string(static_cast<int64_t>(std::nearbyint(std::min(seconds * kMsPerSecond, kLargestMs))));
}

std::string PlayFlags(const VideoLine& line) {
  std::string flags;
  if (line.from != 0) flags += " from " + Milliseconds(line.from);
  if (line.to != 0) flags += " to " + Milliseconds(line.to);
  if (line.repeat) flags += " repeat";
  if (line.fullscreen) flags += " fullscreen";
  if (!line.noWait) flags += " wait";
  return flags;
}

void PlaceVideo(VideoLine& line, const VideoSizeMm& natural) {
  const VideoSizeMm given{line.box.width, line.box.height};
  if (line.aspect) FitToAspect(line.box, natural);
  if (line.centre) CentreVideo(line.box, given, InnerSize(line.target), natural);
  const auto pixels = VideoPixels(line.box, Units().twipsPerPixelX, Units().twipsPerPixelY);
  if (!pixels) return;
  std::string answer;
  MciCommand(std::string("put ") + kVideoAlias + " Window at " + std::to_string(pixels->x) + " " +
                 std::to_string(pixels->y) + " " + std::to_string(pixels->width) + " " +
                 std::to_string(pixels->height),
             answer);
}

void PlayVideo(VideoLine& line) {
  const std::string alias = kVideoAlias;
  std::string answer;
  if (!(line.key.empty() && VideoReady())) {
    const std::string file = VideoFile(line.key);
    if (file.empty()) return;
    if (!OpenVideo(file, HandleOf(line.target))) return;
  }
  SkipOnFault([&] { MciCommand(line.soundOff ? "Set " + alias + " audio all off" : "Set " + alias + " audio all on", answer); });
  VideoSizeMm natural;
  SkipOnFault([&] { natural = NaturalSize(); });
  SkipOnFault([&] { PlaceVideo(line, natural); });
  MciCommand("set " + alias + " time format milliseconds", answer);
  MciCommand("break " + alias + " on 27", answer);
  MciCommand("play " + alias + PlayFlags(line) + " notify", answer, false, true);
  if (!line.noWait) {
    MciCommand("close " + alias, answer);
  } else if (QWidget* widget = forms::WidgetByHandle(HandleOf(line.target))) {
    widget->update();
  }
}

}  // namespace

bool VideoReady() { return MciAliasReady(kVideoAlias); }

void CloseVideo() {
  if (!VideoReady()) return;
  std::string answer;
  MciCommand(std::string("close ") + kVideoAlias, answer);
}

int VideoCmd(clScriptLine& line) {
  VideoLine video;
  video.key = line.GetOption(" ", true);
  video.target = CurrentTarget();
  int32_t index = 0;
  std::string option;
  std::string value;
  while (line.GetNextOption(index, option, value, true)) {
    const char name = option.empty() ? ' ' : option[0];
    bool end = false;
    SkipOnFault([&] { end = ApplyOption(name, value, video); });
    if (end) return 0;
  }
  SkipOnFault([&] {
    if (video.animation) {
      ShowAnimation(video);
    } else {
      PlayVideo(video);
    }
  });
  return 0;
}

}  // namespace qz
