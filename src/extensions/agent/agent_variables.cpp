// The "MSAgent" variables and the characters' events of the agent plug-in.
#include <array>
#include <cmath>
#include <string_view>

#include "core/calls/label_calls.h"
#include "core/expressions/expression.h"
#include "extensions/agent/agent_plugin.h"
#include "extensions/agent/agent_units.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kAgentPrefix = "MSAGENT.";
constexpr std::string_view kLastActionPrefix = "LETZTEAKTION.";
constexpr std::string_view kBalloonPrefix = "BALLOON.";
constexpr int32_t kGermanLanguage = 1031;

struct AgentVariable {
  std::string_view name;
  std::string_view mode;  // L read, S write
  std::string_view description;
};

constexpr std::array<AgentVariable, 21> kAgentVariables = {{
    {"X", "LS", "Hor. Position des aktiven Agenten"},
    {"Y", "LS", "Vert. Position des aktiven Agenten"},
    {"Breite", "LS", "Breite des aktiven Agenten"},
    {"H\xF6he", "LS", "H\xF6he des aktiven Agenten"},
    {"Name", "L", "Name des aktiven Agenten"},
    {"Beschreibung", "L", "Beschreibung des aktiven Agenten (nicht immer verf\xFCgbar)"},
    {"Sprache", "LS", "Sprach-ID f\xFCr Sprachausgabe (&H407=deutsch, &H409=englisch)"},
    {"AgentVerf\xFCgbar", "L",
     "Ergibt 1, wenn der angegebene Agent verf\xFCgbar ist; Index numerisch: Agent Nummer X; "
     "Ohne Index: Anzahl der verf\xFCgbaren Agenten"},
    {"SprachausgabeVerf\xFCgbar", "L", "1=Sprachausgabe verf\xFCgbar"},
    {"SprechblasenFlags", "LS",
     "Einstellungen f\xFCr den Balloon-Stil (Bitflags, z.B. 1=verf\xFCgbar, 2=autom. Gr\xF6\xDF"
     "e, 4=autom. ausblenden, 8=synchronisieren)"},
    {"SprechblasenSchrift", "LS", "Schriftartname f\xFCr die Sprechblase"},
    {"SprechblasenSchriftgr\xF6\xDF"
     "e",
     "LS",
     "Schriftgr\xF6\xDF"
     "e f\xFCr die Sprechblase"},
    {"VerschiebeGrund", "L",
     "Liefert den Initiaitor der letzten Verschiebung: 1=Anwender, 2=Skript, "
     "3=Fremdanwendung, 4=System"},
    {"EigenschaftenDialog", "LS", "Dialog mit Agenteneigenschaften sichtbar, wenn Wert ungleich 0"},
    {"NeuesKommando", "S",
     "Setzen auf Name;Eintrag, um einen neuen Eintrag ins Kontextmen\xFC zusetzen (siehe "
     "Ereignis ::MSAgent_Kommando(X))"},
    {"LetzteAktion.X", "L", "X-Position der letzten Mausaktion"},
    {"LetzteAktion.Y", "L", "Y-Position der letzten Mausaktion"},
    {"LetzteAktion.ID", "L", "Agenten-ID der letzten Mausaktion"},
    {"LetzteAktion.Knopf", "L", "Mausknopf der letzten Mausaktion"},
    {"LetzteAktion.Umschalt", "L", "Umschalttasten-Status der letzten Mausaktion"},
    {"AutoPopupMenu", "LS",
     "Bestimmt, ob beim Anklicken des Agenten in der Taskbar das Popupmen\xFC des Agenten "
     "erscheinen soll"},
}};

struct AgentEventLabel {
  std::string_view label;
  std::string_view description;
};

constexpr std::array<AgentEventLabel, 8> kAgentEvents = {{
    {"MSAgent_Klick", "Agent angeklickt"},
    {"MSAgent_Doppelklick", "Agent doppelt angeklickt"},
    {"MSAgent_Verschoben", "Agent verschoben (siehe .VerschiebeGrund)"},
    {"MSAgent_Markierung(X)",
     "Beim Sprechen eines Textes wurde die Markierung X erreicht (einbauen per \\Mrk=X\\)"},
    {"MSAgent_Beendet", "Agent wurde ausgeblendet"},
    {"MSAgent_Kommando(X)", "Das Kommando X wurde erteilt (etwa per Kontextmen\xFC)"},
    {"MSAgent_Langeweile", "Der Agent beginnt sich zu langweilen"},
    {"MSAgent_LangeweileEnde", "Langeweile beendet - der Agent wird wieder aktiviert"},
}};

// The names the variables are compared by: upper-cased (Windows-1252, "ß" kept).
enum class AgentVar {
  kX,
  kY,
  kWidth,
  kHeight,
  kName,
  kDescription,
  kLanguage,
  kAvailable,
  kSpeech,
  kBalloonFlags,
  kBalloonFont,
  kBalloonFontSize,
  kMoveCause,
  kPropertySheet,
  kNewCommand,
  kOther
};

AgentVar VariableOf(const std::string& upperName) {
  for (size_t index = 0; index < kAgentVariables.size(); ++index) {
    if (UpperAnsi(kAgentVariables[index].name) != upperName) continue;
    return index <= static_cast<size_t>(AgentVar::kNewCommand) ? static_cast<AgentVar>(index)
                                                               : AgentVar::kOther;
  }
  return AgentVar::kOther;
}

// A reference taken apart: the name after the prefix and its argument.
struct AgentReference {
  bool valid = false;
  std::string name;
  std::string argument;
};

AgentReference ParseAgentReference(const std::string& reference, const std::string* args) {
  std::string text = UpperAnsi(reference);
  AgentReference parsed;
  const size_t paren = text.find('(');
  const size_t blank = text.find(' ');
  if (paren != std::string::npos && (blank == std::string::npos || blank > paren)) {
    parsed.argument = TakeParenArg(text);
  } else if (blank != std::string::npos) {
    parsed.argument = std::string(TrimBlanks(std::string_view(text).substr(blank + 1)));
    text = std::string(TrimBlanks(std::string_view(text).substr(0, blank)));
  } else if (args) {
    parsed.argument = *args;
  }
  if (!text.starts_with(kAgentPrefix)) return parsed;
  parsed.valid = true;
  parsed.name = text.substr(kAgentPrefix.size());
  return parsed;
}

int32_t AgentWholeValue(const std::string& value) {
  return RoundToInt32(CalcExpr(value)).value_or(0);
}

}  // namespace

std::string clCmdAgent::ExtraVarName(int32_t index, std::string& description) {
  if (index < 0 || static_cast<size_t>(index) >= kAgentVariables.size()) return {};
  const AgentVariable& entry = kAgentVariables[static_cast<size_t>(index)];
  description = std::string(entry.description);
  return std::string(entry.mode) + ":MSAgent." + std::string(entry.name);
}

std::string clCmdAgent::ExtraEventName(int32_t index, std::string& description, std::string&) {
  if (index < 0 || static_cast<size_t>(index) >= kAgentEvents.size()) return {};
  const AgentEventLabel& entry = kAgentEvents[static_cast<size_t>(index)];
  description = std::string(entry.description);
  return std::string(entry.label);
}

bool clCmdAgent::SelectByArgument(const std::string& argument) {
  if (argument.empty()) return true;
  if (!InitAgents()) return false;
  current_ = LoadCharacter(argument);
  return true;
}

std::string clCmdAgent::DoSubst(const std::string& reference, const std::string& args, bool) {
  const AgentReference parsed = ParseAgentReference(reference, &args);
  if (!parsed.valid) return {};
  if (parsed.argument.empty() && VariableOf(parsed.name) == AgentVar::kAvailable) {
    return std::to_string(GetCharacterFiles().size());
  }
  if (!SelectByArgument(parsed.argument) || !HasCurrent() || !agents_) return {};
  try {
    return ReadVariable(parsed.name);
  } catch (...) {
    return {};
  }
}

std::string clCmdAgent::ReadLastAction(const std::string& sub) const {
  if (sub == "X") return std::to_string(lastMouse_.x);
  if (sub == "Y") return std::to_string(lastMouse_.y);
  if (sub == "ID") return lastMouse_.id;
  if (sub == "KNOPF") return std::to_string(lastMouse_.button);
  if (sub == "UMSCHALT") return std::to_string(lastMouse_.shift);
  return {};
}

std::string clCmdAgent::ReadVariable(const std::string& name) {
  const std::string& id = *current_;
  IAgentEngine& engine = *agents_;
  switch (VariableOf(name)) {
    case AgentVar::kX:
      return AgentPixelsAsMillimetres(engine.Geometry(id).left(), false, true);
    case AgentVar::kY:
      return AgentPixelsAsMillimetres(engine.Geometry(id).top(), true, true);
    case AgentVar::kWidth:
      return AgentPixelsAsMillimetres(engine.Geometry(id).width(), false, false);
    case AgentVar::kHeight:
      return AgentPixelsAsMillimetres(engine.Geometry(id).height(), true, false);
    case AgentVar::kName:
      return engine.Property(id, "Name");
    case AgentVar::kDescription:
      return engine.Property(id, "Description");
    case AgentVar::kLanguage:
      return engine.Property(id, "LanguageID");
    case AgentVar::kSpeech:
      return engine.Property(id, "TTSModeID").empty() ? "0" : "1";
    case AgentVar::kBalloonFlags:
      return engine.Property(id, "Balloon.Style");
    case AgentVar::kBalloonFont:
      return engine.Property(id, "Balloon.FontName");
    case AgentVar::kBalloonFontSize:
      return engine.Property(id, "Balloon.FontSize");
    case AgentVar::kPropertySheet:
      return TruthText(engine.PropertySheetVisible());
    case AgentVar::kMoveCause:
      return engine.Property(id, "MoveCause");
    case AgentVar::kAvailable:
      return "1";
    case AgentVar::kNewCommand:
    case AgentVar::kOther:
      break;
  }
  if (name.starts_with(kBalloonPrefix)) {
    return engine.Property(id, "Balloon." + name.substr(kBalloonPrefix.size()));
  }
  if (name.starts_with(kLastActionPrefix)) {
    return ReadLastAction(name.substr(kLastActionPrefix.size()));
  }
  return engine.Property(id, name);
}

bool clCmdAgent::SetSpecialVar(const std::string& name, const std::string& value) {
  const AgentReference parsed = ParseAgentReference(name, nullptr);
  if (!parsed.valid) return false;
  if (!parsed.argument.empty() && (!InitAgents() || !SelectByArgument(parsed.argument))) {
    return false;
  }
  if (!HasCurrent() || !agents_) return false;
  return WriteVariable(parsed.name, value);
}

bool clCmdAgent::WriteVariable(const std::string& name, const std::string& value) {
  const std::string& id = *current_;
  IAgentEngine& engine = *agents_;
  // The named entries answer true whether or not the character took the value.
  const auto named = [](auto call) {
    try {
      call();
    } catch (...) {
      // the character refused the value
    }
    return true;
  };
  const auto place = [&](auto change) {
    return named([&] {
      QRect geometry = engine.Geometry(id);
      change(geometry);
      engine.SetGeometry(id, geometry);
    });
  };
  if (name == "ENTLADEN") {
    return named([&] {
      engine.SetSoundEffects(id, false);
      UnloadCharacter(id);
    });
  }
  switch (VariableOf(name)) {
    case AgentVar::kX:
      return place(
          [&](QRect& g) { g.moveLeft(AgentWholePixels(AgentLengthToPixels(value, false))); });
    case AgentVar::kY:
      return place(
          [&](QRect& g) { g.moveTop(AgentWholePixels(AgentLengthToPixels(value, true))); });
    case AgentVar::kWidth:
      return place(
          [&](QRect& g) { g.setWidth(AgentWholePixels(AgentLengthToPixels(value, false))); });
    case AgentVar::kHeight:
      return place(
          [&](QRect& g) { g.setHeight(AgentWholePixels(AgentLengthToPixels(value, true))); });
    case AgentVar::kBalloonFlags:
      return named(
          [&] { engine.SetProperty(id, "Balloon.Style", std::to_string(AgentWholeValue(value))); });
    case AgentVar::kBalloonFont:
      return named([&] { engine.SetProperty(id, "Balloon.FontName", value); });
    case AgentVar::kBalloonFontSize:
      return named([&] {
        engine.SetProperty(id, "Balloon.FontSize", std::to_string(AgentWholeValue(value)));
      });
    case AgentVar::kPropertySheet:
      return named([&] { engine.SetPropertySheetVisible(CalcExpr(value) != 0); });
    case AgentVar::kLanguage:
      return named([&] {
        const int32_t language = AgentWholeValue(value);
        engine.SetProperty(id, "LanguageID",
                           std::to_string(language == 0 ? kGermanLanguage : language));
      });
    case AgentVar::kNewCommand:
      return named([&] {
        const size_t separator = value.find(';');
        engine.AddCommand(
            id, value.substr(0, separator),
            separator == std::string::npos ? std::string() : value.substr(separator + 1));
      });
    default:
      break;
  }
  const std::string property =
      name.starts_with(kBalloonPrefix) ? "Balloon." + name.substr(kBalloonPrefix.size()) : name;
  try {
    engine.SetProperty(id, property, value);
    return true;
  } catch (...) {
    return false;
  }
}

bool RaiseAgentEvent(const std::string& id, const std::string& suffix) {
  for (const std::string& label :
       {"MSAgent_" + id + suffix, "MSAgent(" + id + ")" + suffix, "MSAgent" + suffix}) {
    int16_t mode = eventmode::kEvent;
    if (FindLabel(label, true) >= 0 && CallEventLabel(label, mode, false)) return true;
  }
  return false;
}

void clCmdAgent::RequestComplete(int32_t request) {
  if (request != 0 && request == lastRequest_) requestDone_ = true;
}

void clCmdAgent::StoreMouseAction(const std::string& id, int16_t button, int16_t shift, int16_t x,
                                  int16_t y) {
  lastMouse_ = {id, x, y, button, shift};
}

void clCmdAgent::Click(const std::string& id, int16_t button, int16_t shift, int16_t x, int16_t y) {
  StoreMouseAction(id, button, shift, x, y);
  RaiseAgentEvent(id, "_Klick");
}

void clCmdAgent::DoubleClick(const std::string& id, int16_t button, int16_t shift, int16_t x,
                             int16_t y) {
  StoreMouseAction(id, button, shift, x, y);
  RaiseAgentEvent(id, "_DoppelKlick");
}

void clCmdAgent::DragComplete(const std::string& id, int16_t button, int16_t shift, int16_t x,
                              int16_t y) {
  StoreMouseAction(id, button, shift, x, y);
  RaiseAgentEvent(id, "_Verschoben");
}

void clCmdAgent::Hidden(const std::string& id, int16_t) { RaiseAgentEvent(id, "_Beendet"); }

void clCmdAgent::RaiseForCurrent(const std::string& suffix) {
  if (!HasCurrent() || !agents_) return;
  std::string name;
  try {
    name = agents_->Property(*current_, "Name");
  } catch (...) {
    name = *current_;
  }
  RaiseAgentEvent(name, suffix);
}

void clCmdAgent::Bookmark(int32_t mark) {
  RaiseForCurrent("_Markierung(" + std::to_string(mark) + ")");
}

void clCmdAgent::IdleStart() { RaiseForCurrent("_Langeweile"); }

void clCmdAgent::IdleComplete() { RaiseForCurrent("_LangeweileEnde"); }

void clCmdAgent::Command(const std::string& name) { RaiseForCurrent("_Kommando(" + name + ")"); }

}  // namespace qz
