#pragma once
// The hosted controls of one window (clCtlExtWrapper) and one hosted control
// (clCtlExt). A control is made by its ProgID through the factory that the
// automation layer installs (HostingSlots), placed in a HostContainer on the
// window and kept under an item ID (compared without regard to case). Every
// signal of the control's own class comes back as ObjectEvent(item ID, event
// record); focus entering and leaving the control as GotFocus / LostFocus.
//
// The events run script labels, which may clear the wrapper or close the window
// while the control is still inside its signal: a control that ends is therefore
// only marked and let go with deleteLater, never deleted under its own feet.
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "windows/hosting/host_container.h"

namespace qz {

// One parameter of a control's event: its name and value.
struct ObjectEventParam {
  std::string name;
  QVariant value;
};

// The record of one event of a hosted control.
struct ObjectEventInfo {
  std::string name;
  std::vector<ObjectEventParam> params;
};

// What the window layer asks of the automation layer, which fills it at start.
struct HostingSlots {
  // A new object of the ProgID with parent as its parent widget; nullptr when
  // nobody makes that ProgID.
  std::function<QObject*(const std::string& progId, QWidget* parent)> CreateObject =
      [](const std::string&, QWidget*) { return nullptr; };
};

struct HostingState {
  // The event record of the last event of an ActiveX element; none until the
  // first event of a run.
  std::optional<ObjectEventInfo> gLastObjectEvent;
};

inline HostingSlots& Hosting() { return CurrentState<HostingSlots>(); }
inline HostingState& HostedEvents() { return CurrentState<HostingState>(); }

class clCtlExtWrapper;
class ControlEventSink;

class clCtlExt {
 public:
  clCtlExt(clCtlExtWrapper& callback, std::string itemId);
  // Calls the control's Dispose when it has one (whatever it raises ends only
  // that call), takes the control off its window and lets it go.
  ~clCtlExt();
  clCtlExt(const clCtlExt&) = delete;
  clCtlExt& operator=(const clCtlExt&) = delete;

  // Makes the control of ProgID in a container on window; nullptr when nobody
  // makes it.
  HostContainer* AddToForm(QWidget* window, const std::string& progId);
  HostContainer* objExt() const { return objExt_; }
  const std::string& ItemID() const { return itemId_; }

 private:
  clCtlExtWrapper& cCallback_;
  std::string itemId_;
  QPointer<HostContainer> objExt_;
  QPointer<ControlEventSink> sink_;
};

class clCtlExtWrapper {
 public:
  clCtlExtWrapper();
  ~clCtlExtWrapper();
  clCtlExtWrapper(const clCtlExtWrapper&) = delete;
  clCtlExtWrapper& operator=(const clCtlExtWrapper&) = delete;

  // Ends every hosted control.
  void Clear();
  // The container of the control kept under itemId; nullptr when there is none.
  HostContainer* GetCtl(const std::string& itemId) const;
  // The control under itemId when there is one (the ProgID is not compared);
  // else, unless noCreate, a new one of progId on window. An empty ProgID keeps
  // the item ID reserved without a control.
  HostContainer* AddToForm(QWidget* window, const std::string& progId, const std::string& itemId,
                           bool noCreate = false);
  // Ends the control under itemId; false when there was no entry.
  bool RemoveControl(const std::string& itemId);
  size_t Count() const { return controls_.size(); }

  // The events, each with the item ID first.
  std::function<void(const std::string& id, const ObjectEventInfo& info)> ObjectEvent;
  std::function<void(const std::string& id)> GotFocus;
  std::function<void(const std::string& id)> LostFocus;

 private:
  std::map<std::string, std::unique_ptr<clCtlExt>> controls_;  // key: upper-cased item ID
};

}  // namespace qz
