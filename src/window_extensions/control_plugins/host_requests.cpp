#include "window_extensions/control_plugins/host_requests.h"

#include <QImage>
#include <QPrinter>
#include <QVariantMap>
#include <cmath>
#include <exception>
#include <optional>

#include "core/calls/label_calls.h"
#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/substitution/substitution.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_selection.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/var_context.h"
#include "picture_sources/picture_names.h"
#include "pictures/printing/current_printer.h"
#include "pictures/scratch_box.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/hosting/hosted_controls.h"

namespace qz {
namespace {

// A parameter list that does not fit the request.
struct UnfitParameters {};

// The request's parameters, numbered from 0 as the request names them.
class RequestParams {
 public:
  RequestParams(QVariantList& list, const PendingError& saved) : list_(list), saved_(saved) {}

  const PendingError& SavedError() const { return saved_; }
  // Fails unless the list reaches the parameter.
  void Require(qsizetype index) const { At(index); }

  std::string Text(qsizetype index) const {
    const QVariant& value = At(index);
    if (!value.isValid()) return {};
    if (value.typeId() == QMetaType::Bool) return TruthText(value.toBool());
    if (!value.canConvert<QString>()) throw UnfitParameters{};
    return QStringToAnsi(value.toString());
  }
  int32_t Int32(qsizetype index) const {
    const std::optional<int32_t> number = RoundToInt32(Number(index));
    if (!number) throw UnfitParameters{};
    return *number;
  }
  int16_t Int16(qsizetype index) const {
    const int32_t number = Int32(index);
    if (number < INT16_MIN || number > INT16_MAX) throw UnfitParameters{};
    return static_cast<int16_t>(number);
  }
  bool Bool(qsizetype index) const {
    const QVariant& value = At(index);
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() == QMetaType::QString) {
      const std::optional<bool> truth = TruthValue(QStringToAnsi(value.toString()));
      if (!truth) throw UnfitParameters{};
      return *truth;
    }
    return Number(index) != 0;
  }
  // An ANSI text as the control reads it.
  void SetText(qsizetype index, const std::string& text) { Set(index, AnsiToQString(text)); }
  void Set(qsizetype index, QVariant value) {
    At(index);
    list_[index] = std::move(value);
  }

 private:
  const QVariant& At(qsizetype index) const {
    if (index < 0 || index >= list_.size()) throw UnfitParameters{};
    return list_[index];
  }
  double Number(qsizetype index) const {
    const QVariant& value = At(index);
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString
                              ? StrToNumber(QStringToAnsi(value.toString()))
                              : value.toDouble(&ok);
    if (value.typeId() != QMetaType::QString && (!ok || !std::isfinite(number))) {
      throw UnfitParameters{};
    }
    return number;
  }

  QVariantList& list_;
  const PendingError& saved_;
};

clScriptLine LineOf(const RequestParams& p) {
  clScriptLine line;
  line.Serialized(p.Text(0));
  return line;
}

void GetNextOptionRequest(RequestParams& p) {
  const clScriptLine line = LineOf(p);
  int32_t index = p.Int32(3);
  std::string name;
  std::string value;
  const bool found = line.GetNextOption(index, name, value, Run().gRunning);
  p.Set(4, found);
  if (found) {
    p.SetText(1, name);
    p.SetText(2, value);
  }
  p.Set(3, index);
}

void GetSingleOptionRequest(RequestParams& p) {
  const clScriptLine line = LineOf(p);
  int32_t found = 0;
  const std::string value = line.GetOption(p.Text(1), found, Run().gRunning);
  p.SetText(3, value);
  p.Set(2, found);
}

void SingleOptionPresentRequest(RequestParams& p) { p.Set(2, LineOf(p).OptionPresent(p.Text(1))); }

void SplitVarNameRequest(RequestParams& p) {
  p.SetText(1, LineOf(p).GetOption("=", Run().gRunning));
}

void SplitLine1Request(RequestParams& p) {
  std::string text = p.Text(0);
  std::string rest;
  SplitFirstQuoted(text, rest, p.Text(2), p.Bool(3));
  p.SetText(0, text);
  p.SetText(1, rest);
}

void SplitLineORequest(RequestParams& p) {
  const std::string serialized = p.Text(0);
  const std::string main = LineOf(p).GetOption(" ", true);
  p.SetText(1, serialized);
  p.SetText(0, main);
}

void CallErrorIRRequest(RequestParams& p) {
  const PendingError& saved = p.SavedError();
  const int16_t answer = ReportScriptError(p.Text(0), p.Text(1), p.Bool(2) ? -1 : 0, p.Bool(3),
                                           saved.number, saved.text);
  p.Set(4, static_cast<int32_t>(answer));
}

void RaiseErrorRequest(RequestParams& p) { ShowRuntimeError(p.Text(1), p.Text(2)); }

void InterruptRequest(RequestParams& p) {
  int16_t mode = p.Int16(1);
  p.Set(2, CallEventLabel(p.Text(0), mode, false));
}

void SucheLabelRequest(RequestParams& p) {
  const int32_t line = FindLabel(p.Text(0), true);
  // A line beyond the 16-bit range has no answer the control could read.
  if (line > INT16_MAX) throw UnfitParameters{};
  p.Set(1, static_cast<int16_t>(line));
}

void GetColorRequest(RequestParams& p) { p.Set(1, ParseColor(p.Text(0), false)); }

// Linux has no device context: both picture requests hand over the picture.
void GetPictureRequest(RequestParams& p) {
  p.Require(1);  // the result's place must exist before anything loads
  if (!LoadPictureByName(p.Text(0), -1, false)) return;
  p.Set(1, Scratch().TempPic.picture.Shown());
}

void GetPrinterRequest(RequestParams& p) { p.Set(0, QVariant::fromValue(CurrentPrinter())); }

void RechneRequest(RequestParams& p) { p.Set(1, CalcExpr(p.Text(0))); }

void FindFileRequest(RequestParams& p) { p.SetText(1, FindFilePath(p.Text(0))); }

void DoSubstRequest(RequestParams& p) { p.SetText(1, SubstVars(p.Text(0), false, true)); }

void ActivateWindowRequest(RequestParams& p) { SelectView(p.Text(0), false); }

void SetToContainerRequest(RequestParams& p) { SetElementParent(p.Int32(0), p.Text(1)); }

QVariant EventRecordOf(const ObjectEventInfo& info) {
  QVariantList params;
  for (const ObjectEventParam& param : info.params) {
    params.push_back(QVariantMap{{QStringLiteral("Name"), AnsiToQString(param.name)},
                                 {QStringLiteral("Value"), param.value}});
  }
  return QVariantMap{{QStringLiteral("Name"), AnsiToQString(info.name)},
                     {QStringLiteral("Parameters"), params}};
}

void GetLastEventRequest(RequestParams& p) {
  const std::optional<ObjectEventInfo>& last = HostedEvents().gLastObjectEvent;
  p.Set(0, last ? EventRecordOf(*last) : QVariant());
}

void SetVarRequest(RequestParams& p) {
  const std::shared_ptr<clScriptContext> script = SharedCurrentScript();
  const std::shared_ptr<clVarContext> variables = script->Variables;
  variables->SetVar(p.Text(0), p.Text(1), true);
}

struct HostRequest {
  const char* name;
  void (*perform)(RequestParams&);
};

constexpr HostRequest kHostRequests[] = {
    {"GetNextOption", GetNextOptionRequest},
    {"GetSingleOption", GetSingleOptionRequest},
    {"SingleOptionPresent", SingleOptionPresentRequest},
    {"SplitVarName", SplitVarNameRequest},
    {"SplitLine1", SplitLine1Request},
    {"SplitLineO", SplitLineORequest},
    {"CallErrorIR", CallErrorIRRequest},
    {"RaiseError", RaiseErrorRequest},
    {"Interrupt", InterruptRequest},
    {"SucheLabel", SucheLabelRequest},
    {"GetColor", GetColorRequest},
    {"GetPicture", GetPictureRequest},
    {"GetPictureHDC", GetPictureRequest},
    {"GetPrinter", GetPrinterRequest},
    {"Rechne", RechneRequest},
    {"FindFile", FindFileRequest},
    {"DoSubst", DoSubstRequest},
    {"ActivateWindow", ActivateWindowRequest},
    {"SetToContainer", SetToContainerRequest},
    {"GetLastEvent", GetLastEventRequest},
    {"SetVar", SetVarRequest},
};

const HostRequest* FindHostRequest(const std::string& name) {
  for (const HostRequest& request : kHostRequests) {
    if (EqualsNoCase(request.name, name)) return &request;
  }
  return nullptr;
}

// "UserEvent": the arguments move one place down before the request and its
// results one place up after it, so they land where the control put them.
void ShiftDown(QVariantList& list) {
  for (qsizetype k = 0; k + 1 < list.size(); ++k) list[k] = list[k + 1];
}

void ShiftUp(QVariantList& list) {
  for (qsizetype k = list.size() - 1; k >= 1; --k) list[k] = list[k - 1];
}

}  // namespace

void PluginHostRequest(const std::string& eventName, QVariantList& params) {
  const PendingError saved = Run().gError;
  const bool wrapped = EqualsNoCase(eventName, "UserEvent");
  // The request works on a copy: a failure leaves the control's list untouched.
  QVariantList working = params;
  try {
    std::string name = eventName;
    if (wrapped) {
      if (working.isEmpty()) throw UnfitParameters{};
      name = RequestParams(working, saved).Text(0);
    }
    const HostRequest* request = FindHostRequest(name);
    if (!request) return;
    if (wrapped) ShiftDown(working);
    RequestParams requestParams(working, saved);
    request->perform(requestParams);
    if (wrapped) ShiftUp(working);
  } catch (...) {
    try {
      ReportScriptError("PlugIn-Ereignis " + eventName, "Fehler");
    } catch (const std::exception&) {
      // the report itself failed: the control goes on with its parameters as they were
    }
    return;
  }
  params = std::move(working);
}

}  // namespace qz
