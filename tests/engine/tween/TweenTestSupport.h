#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/runtime/Runtime.h"

namespace tween_test {

// A runtime on the fixed clock (1/60 s a frame) with one node to tween.
class TweenFixture : public ::testing::Test {
 protected:
  engine::Runtime rt;
  engine::TweenManager& tweens = rt.Tweens();
  engine::Node& node = rt.CreateNode("node");

  void Steps(int frames) { rt.RunFrames(frames); }
  std::uint64_t Frame() { return rt.GetClock().FrameCount(); }
};

inline void ExpectVec(engine::Vec3 actual, engine::Vec3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace tween_test
