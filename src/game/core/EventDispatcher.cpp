#include "game/core/EventDispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace game {
namespace {

constexpr const char* kTag = "EventDispatcher";

// Cleared when that bus is torn down, so it never points at a freed component.
EventDispatcher* g_instance = nullptr;

}  // namespace

EventDispatcher::~EventDispatcher() {
  if (g_instance == this) g_instance = nullptr;
}

EventDispatcher* EventDispatcher::Instance() { return g_instance; }

bool EventDispatcher::HasLiveInstance() { return g_instance != nullptr && !g_instance->GetNode().IsDestroyed(); }

void EventDispatcher::OnCreate() {
  if (HasLiveInstance() && g_instance != this) {
    // One bus only: a later one (say, from a reloaded scene) goes away at once.
    GetRuntime().Destroy(GetNode());
    return;
  }
  GetRuntime().KeepAcrossLoads(GetNode());
  g_instance = this;
  engine::Log::Info(kTag, "event bus ready on \"" + GetNode().Name() + "\"");
}

void EventDispatcher::OnDestroy() {
  if (g_instance != this) return;
  ClearAllListener();
  g_instance = nullptr;
}

void EventDispatcher::AddListener(EventID eventID, ActionCallback callback) {
  InvocationList& slot = _listeners[eventID];
  if (!callback) return;
  auto list =
      slot ? std::make_shared<std::vector<ActionCallback>>(*slot) : std::make_shared<std::vector<ActionCallback>>();
  list->push_back(callback);
  slot = std::move(list);
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end() || !it->second) return;
  // Our own hold on the list: callbacks may replace or clear the map's entry.
  const InvocationList list = it->second;
  for (const ActionCallback& callback : *list) {
    // A failing listener is reported and the others still hear the event.
    try {
      callback(param);
    } catch (const std::exception& e) {
      engine::Log::Error(kTag,
                         "a listener of event " + std::to_string(static_cast<int>(eventID)) + " failed: " + e.what());
    } catch (...) {
      engine::Log::Error(kTag, "a listener of event " + std::to_string(static_cast<int>(eventID)) + " failed");
    }
  }
}

void EventDispatcher::RemoveListener(EventID eventID, ActionCallback callback) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end() || !it->second) return;
  const std::vector<ActionCallback>& current = *it->second;
  const auto last = std::find(current.rbegin(), current.rend(), callback);
  if (last == current.rend()) return;
  if (current.size() == 1) {
    it->second = nullptr;
    return;
  }
  auto list = std::make_shared<std::vector<ActionCallback>>(current);
  list->erase(list->begin() + (std::distance(last, current.rend()) - 1));
  it->second = std::move(list);
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

bool EventDispatcher::HasKey(EventID eventID) const { return _listeners.find(eventID) != _listeners.end(); }

std::size_t EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = _listeners.find(eventID);
  return it == _listeners.end() || !it->second ? 0 : it->second->size();
}

}  // namespace game
