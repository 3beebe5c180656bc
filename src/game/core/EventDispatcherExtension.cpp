/*
 * Forwards posts and registrations to the one EventDispatcher, creating it when a post or an added
 * listener finds none alive. If it cannot be made, the call logs an error and is dropped.
 */
#include "game/core/EventDispatcherExtension.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/core/EventDispatcher.h"

namespace game {
namespace {

constexpr const char* kTag = "EventDispatcher";

}  // namespace

EventDispatcher* EventDispatcherExtension::LiveBus() {
  if (EventDispatcher::HasLiveInstance()) return EventDispatcher::Instance();
  if (!engine::Runtime::HasCurrent()) {
    engine::Log::Error(kTag, "no runtime to hold the event bus");
    return nullptr;
  }
  engine::Node& node = engine::Runtime::Current().CreateNode(kNodeName);
  // Its creation step makes it the instance.
  node.AddComponent<EventDispatcher>();
  // OnCreate sets the instance, so this checks that it really ran before the bus is used.
  if (!EventDispatcher::HasLiveInstance()) {
    engine::Log::Error(kTag, "the event bus could not be made");
    return nullptr;
  }
  return EventDispatcher::Instance();
}

void EventDispatcherExtension::PostEvent(EventID eventID, const std::any& param) {
  if (EventDispatcher* bus = LiveBus()) bus->PostEvent(eventID, param);
}

void EventDispatcherExtension::AddListener(EventID eventID, ActionCallback callback) {
  if (EventDispatcher* bus = LiveBus()) bus->AddListener(eventID, callback);
}

void EventDispatcherExtension::RemoveListener(EventID eventID, ActionCallback callback) {
  // Skips LiveBus(): a newly made bus would hold no registration to remove.
  if (EventDispatcher* bus = EventDispatcher::Instance()) bus->RemoveListener(eventID, callback);
}

}  // namespace game
