#include "game/core/Services.h"

#include <atomic>
#include <cassert>

namespace game {
namespace {

// Atomic: the analytics log reads the clock from its worker thread.
std::atomic<Services*> g_current{nullptr};

}  // namespace

Services::Services(std::optional<std::time_t> deviceTimeFixedAt)
    : deviceClock_(deviceTimeFixedAt), previous_(g_current.exchange(this)) {}

Services::~Services() {
  // Made and ended in nested order (a test's own around a game's).
  assert(g_current.load() == this);
  Services* self = this;
  g_current.compare_exchange_strong(self, previous_);
}

Services& Services::Current() {
  assert(g_current.load() != nullptr);
  return *g_current.load();
}

bool Services::HasCurrent() { return g_current.load() != nullptr; }

std::time_t Services::Now() {
  Services* services = g_current.load();
  return services != nullptr ? services->deviceClock_.Now() : engine::WallClock::SystemNow();
}

}  // namespace game
