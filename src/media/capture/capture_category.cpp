#include "media/capture/capture_category.h"

#include <cmath>
#include <stdexcept>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "media/capture/capture.h"
#include "model/script/run_state.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/controls/control.h"

namespace qz {
namespace {

int32_t CaptureNumber(std::string_view text) {
  const std::optional<int32_t> number = RoundToInt32(CalcExpr(text));
  if (!number) throw std::out_of_range("capture number");
  return *number;
}

// 1000 / value, rounded; a zero value fails, so nothing is read or written.
int32_t PerSecond(int32_t value) {
  if (value == 0) throw std::domain_error("division by zero");
  return static_cast<int32_t>(std::lround(1000.0 / value));
}

// Releases the capture object after an access made outside a run.
struct ReleaseOutsideRun {
  ~ReleaseOutsideRun() {
    if (!Run().gRunning) ReleaseCaptureObject();
  }
};

std::string ReadKey(clCapture& capture, const std::string& head, const std::string& rest,
                    const std::string& argument) {
  auto whole = [](int64_t value) { return std::to_string(value); };
  if (head == "TREIBER") {
    return argument.empty() ? capture.CurrentDriverName()
                            : capture.DriverName(CaptureNumber(argument));
  }
  // Qt names no driver version.
  if (head == "VERSION") return {};
  if (head == "INITIALISIEREN") return whole(capture.Create(false, nullptr));
  if (head == "INITIALISIERT") return whole(capture.IsConnected() ? 1 : 0);
  if (head == "ANBINDEN") return whole(capture.BindDriver(CaptureNumber(argument), false));
  if (head == "VERBUNDEN") return whole(capture.IsBound());
  if (head == "GER\xC4T") return capture.CurrentDriverName();
  if (head == "AUFNAHMERATE") return whole(capture.GetRecordRate());
  if (head == "AUFNAHMEBPS") return whole(PerSecond(capture.GetRecordRate()));
  if (head == "STATUS") return whole(std::abs(capture.GetStatus(rest)));
  if (head == "AUDIO") return whole(std::abs(capture.GetAudioParam(rest)));
  if (head == "EINSTELLUNG") return whole(std::abs(capture.GetCaptureParam(rest)));
  if (head == "FEATURES") return whole(std::abs(capture.GetDriverCaps(rest)));
  const QRect rect = capture.GetRect();
  if (head == "X") return whole(rect.x());
  if (head == "Y") return whole(rect.y());
  if (head == "BREITE") return whole(rect.width());
  if (head == "H\xD6HE") return whole(rect.height());
  return {};
}

// The picture element named "window.element"; nullptr when there is none.
QWidget* PreviewElement(const std::string& path) {
  forms::Control* element = FindElementByPath(path);
  return element ? element->Widget() : nullptr;
}

void Snapshot(clCapture& capture, const std::string& value) {
  if (value.empty()) return capture.SnapshotClip();
  if (!capture.SnapshotFile(value)) {
    ReportScriptError("Schnappschuss " + value + " konnte nicht gespeichert werden", "Webcam-Bild");
  }
}

void WriteKey(clCapture& capture, const std::string& head, const std::string& rest,
              const std::string& index, const std::string& value) {
  if (head == "TREIBER") {
    capture.BindDriver(CaptureNumber(value), false);
  } else if (head == "TRENNEN") {
    capture.UnBind();
  } else if (head == "ZIELELEMENT") {
    if (value.empty()) return capture.UnBind();
    if (QWidget* element = PreviewElement(value)) capture.Create(true, element);
  } else if (head == "VIDEODATEI") {
    capture.SetAVIFile(value);
  } else if (head == "AUFNAHME") {
    if (!value.empty()) capture.SetAVIFile(value);
    capture.StartRecord();
  } else if (head == "ANZEIGE") {
    if (!value.empty()) {
      QWidget* element = PreviewElement(value);
      if (!element) return;
      capture.Create(true, element);
    }
    if (capture.IsBound() == 0) capture.BindDriver(index.empty() ? 0 : CaptureNumber(index), false);
    capture.StartPreview();
  } else if (head == "ANZEIGERATE") {
    capture.SetPreviewRate(CaptureNumber(value));
  } else if (head == "ANZEIGEBPS") {
    capture.SetPreviewRate(PerSecond(CaptureNumber(value)));
  } else if (head == "AUFNAHMERATE") {
    capture.SetRecordRate(CaptureNumber(value));
  } else if (head == "AUFNAHMEBPS") {
    capture.SetRecordRate(PerSecond(CaptureNumber(value)));
  } else if (head == "W\xC4HLEVIDEOFORMAT") {
    capture.SetVideoFormat();
  } else if (head == "STOPP") {
    capture.StopCapture(CaptureNumber(value));
  } else if (head == "SCHNAPPSCHUSS") {
    Snapshot(capture, value);
  } else if (head == "AUDIO") {
    capture.SetAudio(rest, CaptureNumber(value));
  } else if (head == "AUFNAHMEEINSTELLUNG") {
    capture.SetCaptureParam(rest, CaptureNumber(value));
  } else if (head == "X" || head == "Y" || head == "BREITE" || head == "H\xD6HE") {
    const int32_t v = CaptureNumber(value);
    capture.SetRect(head == "X" ? v : -1, head == "Y" ? v : -1, head == "BREITE" ? v : -1,
                    head == "H\xD6HE" ? v : -1);
  }
}

void SplitHead(std::string property, std::string& head, std::string& rest) {
  const size_t dot = property.find('.');
  head = UpperAnsi(property.substr(0, dot));
  rest = dot == std::string::npos ? std::string() : UpperAnsi(property.substr(dot + 1));
}

}  // namespace

std::string SubstCaptureProps(CategoryQuery& query) {
  ReleaseOutsideRun release;
  clCapture& capture = EnsureCaptureObject();
  std::string property = query.property;
  const std::string argument = TakeParenArg(property);
  std::string head;
  std::string rest;
  SplitHead(property, head, rest);
  return ReadKey(capture, head, rest, argument);
}

void SetCaptureProps(const SysVarName& name, std::string& value, std::string&) {
  ReleaseOutsideRun release;
  clCapture& capture = EnsureCaptureObject();
  std::string head;
  std::string rest;
  SplitHead(name.property, head, rest);
  const std::string trimmed(TrimBlanks(value));
  WriteKey(capture, head, rest, name.index, trimmed);
}

}  // namespace qz
