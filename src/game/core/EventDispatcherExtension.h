#pragma once

#include <any>

#include "game/core/ActionCallback.h"
#include "game/core/EventID.h"

namespace game {

class EventDispatcher;

// What the game calls to use the event bus. Posting and adding make the bus
// when there is none; removing never does.
class EventDispatcherExtension {
 public:
  static constexpr const char* kNodeName = "Singleton - EventDispatcher";

  static void PostEvent(EventID eventID, const std::any& param = {});
  static void AddListener(EventID eventID, ActionCallback callback);
  static void RemoveListener(EventID eventID, ActionCallback callback);

 private:
  // The live bus, made on a new root node if needed; null without a runtime.
  static EventDispatcher* LiveBus();
};

}  // namespace game
