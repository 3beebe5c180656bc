#pragma once

#include <any>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/ActionCallback.h"
#include "game/core/EventID.h"

namespace game {

// The game's one event bus, a component on a node that survives scene loads.
// A post calls every callback registered for its id at once, in the order they
// were added, before it returns. Game code goes through EventDispatcherExtension,
// which makes the bus on first use.
class EventDispatcher : public engine::Component {
 public:
  // The callbacks of one id in registration order. A list is never changed once
  // made, so a post walks the list it began with even when a callback adds or
  // removes registrations. Null stands for the empty list.
  using InvocationList = std::shared_ptr<const std::vector<ActionCallback>>;

  EventDispatcher() = default;
  ~EventDispatcher() override;

  // The bus that became current at its creation. Its node may already be
  // destroyed (it goes at the frame's end); such a bus counts as absent. Null
  // once that bus is gone, or before any was made.
  static EventDispatcher* Instance();
  // Instance() is set and its node is not destroyed.
  static bool HasLiveInstance();

  // Appends; the same callback added twice is called twice.
  void AddListener(EventID eventID, ActionCallback callback);
  // Calls the id's callbacks with param; an id nobody listens to does nothing.
  void PostEvent(EventID eventID, const std::any& param = {});
  // Takes away the last registration equal to callback; the id's key stays.
  void RemoveListener(EventID eventID, ActionCallback callback);
  void ClearAllListener();

  // Whether the id was ever added to (since the last ClearAllListener).
  bool HasKey(EventID eventID) const;
  std::size_t ListenerCount(EventID eventID) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::map<EventID, InvocationList> _listeners;
};

}  // namespace game
