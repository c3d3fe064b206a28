#pragma once
// IAgentEngine: the character engine behind the agent plug-in (command 59 and
// the "MSAgent" variables). An engine loads animated desktop characters from
// ".acs" files under an ID and makes them show, hide, speak, think, gesture, move
// and play animations. Actions answer with a request number that its
// request-complete event names again; 0 means no request.
//
// Linux has no engine that can load these characters (speech output alone cannot
// show them), so the engine factory yields none: the plug-in then behaves as on a
// system without the character component (commands give False, reads give "").
// Tests put a fake engine behind the same interface.
//
// Any call may throw; the plug-in treats a throwing call as a failed call.
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace qz {

// What an engine reports; the plug-in implements it.
class AgentEventSink {
 public:
  virtual ~AgentEventSink() = default;
  virtual void RequestComplete(int32_t request) = 0;
  // button and shift as the mouse event gave them; x and y in screen pixels.
  virtual void Click(const std::string& id, int16_t button, int16_t shift, int16_t x,
                     int16_t y) = 0;
  virtual void DoubleClick(const std::string& id, int16_t button, int16_t shift, int16_t x,
                           int16_t y) = 0;
  virtual void DragComplete(const std::string& id, int16_t button, int16_t shift, int16_t x,
                            int16_t y) = 0;
  virtual void Hidden(const std::string& id, int16_t cause) = 0;
  virtual void Bookmark(int32_t mark) = 0;
  virtual void IdleStart() = 0;
  virtual void IdleComplete() = 0;
  virtual void Command(const std::string& name) = 0;
};

class IAgentEngine {
 public:
  virtual ~IAgentEngine() = default;

  virtual void SetEventSink(AgentEventSink* sink) = 0;

  // Loading: true when the character loaded from the file under the ID.
  virtual bool Load(const std::string& id, const std::string& file) = 0;
  virtual bool IsLoaded(const std::string& id) = 0;
  virtual std::vector<std::string> LoadedIds() = 0;
  virtual void Unload(const std::string& id) = 0;

  // Actions of a loaded character; those that answer with a request number.
  virtual int32_t Show(const std::string& id) = 0;
  virtual int32_t Hide(const std::string& id, bool fast) = 0;
  virtual int32_t Speak(const std::string& id, const std::string& text,
                        const std::string& soundFile) = 0;
  virtual int32_t Think(const std::string& id, const std::string& text) = 0;
  virtual int32_t GestureAt(const std::string& id, int32_t x, int32_t y) = 0;
  virtual int32_t MoveTo(const std::string& id, int32_t x, int32_t y) = 0;
  virtual int32_t Play(const std::string& id, const std::string& animation) = 0;
  virtual void Activate(const std::string& id) = 0;
  virtual void Stop(const std::string& id, int32_t request) = 0;
  virtual void StopAll(const std::string& id) = 0;
  virtual void Interrupt(const std::string& id, int32_t request) = 0;
  virtual void Listen(const std::string& id) = 0;
  virtual void SetSoundEffects(const std::string& id, bool on) = 0;

  // Geometry in screen pixels.
  virtual QRect Geometry(const std::string& id) = 0;
  virtual void SetGeometry(const std::string& id, const QRect& geometry) = 0;

  // Properties by name: "Name", "Description", "LanguageID", "TTSModeID",
  // "MoveCause", "Balloon.<property>" ("Balloon.Style", "Balloon.FontName",
  // "Balloon.FontSize", ...) and any other property the character has. Reading an
  // unknown one, or writing one the character refuses, throws.
  virtual std::string Property(const std::string& id, const std::string& name) = 0;
  virtual void SetProperty(const std::string& id, const std::string& name,
                           const std::string& value) = 0;
  // The engine's property sheet.
  virtual bool PropertySheetVisible() = 0;
  virtual void SetPropertySheetVisible(bool visible) = 0;
  // A new entry of the character's context menu.
  virtual void AddCommand(const std::string& id, const std::string& name,
                          const std::string& caption) = 0;
};

struct AgentSeams {
  // Creates the character engine; none when the system has none.
  std::function<std::unique_ptr<IAgentEngine>()> CreateEngine = [] {
    return std::unique_ptr<IAgentEngine>();
  };
  // One step of a wait: lets queued events run and sleeps about 10 ms.
  std::function<void()> WaitStep;
  // Seconds on a steady clock.
  std::function<double()> Seconds;
};

AgentSeams& AgentHooks();

}  // namespace qz
