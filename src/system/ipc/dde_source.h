#pragma once
// The DDE source of the service window: other instances (and this one's own DDE
// command) link to it by application and topic, execute commands, read and poke
// its one item L_DDE and close the link. The labels run at once, nested in the
// request.
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime.h"

namespace qz {

inline constexpr const char* kDefaultDdeTopic = "Quazor";
inline constexpr const char* kDdeItem = "L_DDE";

struct DdeSourceState {
  std::string topic = kDefaultDdeTopic;
  bool topicSet = false;  // DDENAME was assigned
  std::string item;       // the caption of L_DDE: the published value
  std::string text;       // the DDE text: the last command or poked data
  // Set while the DDE command works with L_DDE, so that its changes are not
  // taken for poked data.
  bool gDdeBusy = false;
};

inline DdeSourceState& DdeSource() { return CurrentState<DdeSourceState>(); }

// The application name other programs link to: the program file's name without
// its extension.
std::string DdeApplicationName();
// Whether a link to application|topic reaches this instance (without regard to case).
bool DdeAcceptsLink(const std::string& application, const std::string& topic);
// The verbs BEENDEN, VARIABLE, AUFRUF, else the label DDE_Befehl. `beforeEnd`
// runs before the program ends for BEENDEN (the answer to the peer).
void DdeExecute(const std::string& command, const std::function<void()>& beforeEnd);
// The item's value; nothing for another item.
std::optional<std::string> DdeRequest(const std::string& item);
// Data poked to the item: the DDE text, then the label DDE_Text. False for another item.
bool DdePoke(const std::string& item, const std::string& data);
// The link closed: the label DDE_Ende.
void DdeLinkClosed();

}  // namespace qz
