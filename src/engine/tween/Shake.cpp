/*
 * Draws a list of random pushes once, then plays it through a linear tween of a progress from 0 to
 * 1. Jolts makes the list, OffsetAt interpolates it, and Position adds the change in offset to the
 * node as the tween advances. The random source is used only while Position runs, so it need not
 * outlive the call.
 */
#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace

std::vector<Vec2> Shake::Jolts(const Settings& settings, Random& random) {
  // A vibrato of 10 over 0.5 s gives 5 jolts; with strength 1 and fadeOut they reach 1, 0.8, 0.6,
  // 0.4 and 0.2.
  const int count = std::max(1, static_cast<int>(std::lround(std::max(0, settings.vibrato) * settings.duration)));
  const float stray = std::clamp(settings.randomness, 0.0f, 180.0f);
  std::vector<Vec2> jolts;
  jolts.reserve(static_cast<std::size_t>(count));
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    if (i > 0) angle += 180.0f + random.Range(-stray, stray);
    const float reach =
        settings.strength * (settings.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f);
    jolts.push_back(Vec2{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)} * reach);
  }
  return jolts;
}

Vec2 Shake::OffsetAt(std::span<const Vec2> jolts, float u) {
  // Points 0 .. n + 1: rest, the jolts, rest again.
  const std::size_t n = jolts.size();
  const float t = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(n + 1);
  // With 4 jolts and u = 0.5, t is 2.5: halfway from the second jolt to the third. The cap at n
  // makes u = 1 the end of the last segment (k = 4, f = 1), which is rest.
  const std::size_t k = std::min(static_cast<std::size_t>(t), n);
  const float f = t - static_cast<float>(k);
  const auto point = [&](std::size_t i) { return i == 0 || i > n ? Vec2{} : jolts[i - 1]; };
  return point(k) + (point(k + 1) - point(k)) * f;
}

Tween Shake::Position(TweenManager& tweens, Node& node, const Settings& settings, Random& random) {
  struct State {
    std::vector<Vec2> jolts;
    Vec2 applied{};
  };
  auto state = std::make_shared<State>();
  state->jolts = Jolts(settings, random);
  Node* target = &node;
  return tweens
      .Float(0.0f, 1.0f, settings.duration,
             [state, target](float u) {
               const Vec2 offset = OffsetAt(state->jolts, u);
               const Vec2 step = offset - state->applied;
               state->applied = offset;
               target->SetPosition(target->Position() + Vec3{step.x, step.y, 0.0f});
             })
      .SetEase(Ease::Linear)
      .SetTarget(target);
}

}  // namespace engine
