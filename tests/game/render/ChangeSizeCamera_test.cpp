/*
 * Checks how the main camera is fitted to a window's shape and how it sweeps down when a level
 * opens. The first two tests feed plain numbers to the static arithmetic. The others boot the main
 * scene through CameraScene, which loads it and steps it once, and then read the camera the
 * running scene owns. Time passes there through Step and RunFrames, so the expected positions come
 * from counting frames at 60 a second.
 */
#include "game/render/ChangeSizeCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/core/Constants.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::ChangeSizeCamera;

TEST(ChangeSizeCamera, KeepsTheDesignWidthOnNarrowScreensAndTheHeightOnWideOnes) {
  struct Case {
    Vec2 screen;
    float size;
  };
  // The design shows 5 * 720 / 1280 = 2.8125 units on each side of the middle. On 1080 x 2340 the
  // half height that keeps this width is 2.8125 / 0.4615 = 6.09375. A shape wider than the
  // design's would need less than 5, and there 5 stands.
  const std::vector<Case> cases = {
      {{1080, 2340}, 6.09375f},                                                // about 0.4615: taller view
      {{1536, 2048}, 5.0f},                                                    // 0.75: the height stays
      {{720, 1280}, 5.0f},                                                     // the design's own shape
      {{540, 960}, 5.0f},       {{600, 1400}, 6.5625f}, {{1920, 1080}, 5.0f},  // a landscape window
  };
  for (const Case& c : cases) {
    const float size = ChangeSizeCamera::FitSize(5.0f, {720.0f, 1280.0f}, c.screen.x / c.screen.y);
    EXPECT_NEAR(size, c.size, 1e-4f) << c.screen.x << "x" << c.screen.y;
    // The visible width never drops under the design's 5.625 units.
    EXPECT_GE(2.0f * size * c.screen.x / c.screen.y, 5.625f - 1e-4f);
  }
  // An aspect of zero cannot be divided by, so the design's size comes back unchanged.
  EXPECT_FLOAT_EQ(ChangeSizeCamera::FitSize(5.0f, {720.0f, 1280.0f}, 0.0f), 5.0f);
}

TEST(ChangeSizeCamera, TheOpeningSweepTakesAThirdOfItsDropUpToTwoSeconds) {
  struct Case {
    float startY;
    float size;
    float seconds;
  };
  // The drop is startY + size - 1, and the time is a third of it held between 0 and 2 seconds.
  // From 9 the drop is 13, and 4.33 is cut to 2; from -10 it is -6, which gives 0.
  const std::vector<Case> cases = {
      {9.0f, 5.0f, 2.0f},         {2.0f, 5.0f, 2.0f},   {0.0f, 5.0f, 4.0f / 3.0f},
      {-3.0f, 5.0f, 1.0f / 3.0f}, {-10.0f, 5.0f, 0.0f}, {0.0f, 6.09375f, 5.09375f / 3.0f},
      {4.0f, 6.09375f, 2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ChangeSizeCamera::SweepSeconds(c.startY, c.size), c.seconds, 1e-6f) << c.startY << " " << c.size;
  }
}

// The main scene booted on a screen of a given shape.
class CameraScene {
 public:
  explicit CameraScene(Vec2 screen) {
    engine::RuntimeConfig config;
    config.assetsDir = MORVELINTA_TEST_ASSETS;
    config.dataDir = data_.Str();
    runtime_ = std::make_unique<engine::Runtime>(config);
    runtime_->SetScreenSize(screen);
    game_ = std::make_unique<game::Game>(*runtime_);
    runtime_->LoadScene(game::Constants::SceneMainMenu);
    runtime_->Step();
  }
  ~CameraScene() {
    // The game was built on a reference to the runtime, so it has to go first.
    game_.reset();
    runtime_.reset();
  }
  engine::Runtime& Runtime() { return *runtime_; }
  engine::Node& CameraNode() { return ChangeSizeCamera::MainCamera()->GetNode(); }

 private:
  // Declared first and so destroyed last: the folder outlives the runtime that was given it as its
  // data folder.
  testing_support::TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::Game> game_;
};

TEST(ChangeSizeCamera, FitsTheMainCameraOfTheMainSceneAndFollowsTheWindow) {
  CameraScene scene({1080.0f, 2340.0f});
  ASSERT_NE(ChangeSizeCamera::Instance(), nullptr);
  ASSERT_EQ(ChangeSizeCamera::MainCamera(), engine::Camera::Main());
  EXPECT_NEAR(engine::Camera::Main()->orthographicSize, 6.09375f, 1e-4f);
  EXPECT_EQ(ChangeSizeCamera::OriginPosition(), (Vec3{0.0f, 0.0f, -10.0f}));
  // The field's width is what the design shows: the walls sit at the view's edges.
  EXPECT_NEAR(engine::Camera::Main()->HalfWidth(), 2.8125f, 1e-4f);

  scene.Runtime().SetScreenSize({1536.0f, 2048.0f});
  scene.Runtime().Step();
  EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, 5.0f);
}

TEST(ChangeSizeCamera, TheSweepStartsHighAndEndsAtTheOriginOnce) {
  CameraScene scene({540.0f, 960.0f});
  ChangeSizeCamera& fit = *ChangeSizeCamera::Instance();
  int done = 0;
  fit.MoveStartGame({0.3f, 0.0f, 0.0f}, [&] { ++done; });
  // Up by the size less one, over 4/3 s at an even pace; x goes to 0 and z stays.
  EXPECT_EQ(scene.CameraNode().Position(), (Vec3{0.0f, 4.0f, -10.0f}));
  // Half of the 80 frames that 4/3 s takes, so 2 of the 4 units are left. The tolerance covers one
  // frame's travel, 4 / 80 = 0.05.
  scene.Runtime().RunFrames(40);
  EXPECT_NEAR(scene.CameraNode().Position().y, 2.0f, 0.06f);
  // Frame 78, two short of the end: the callback must not come before the camera has arrived.
  scene.Runtime().RunFrames(38);
  EXPECT_EQ(done, 0);
  EXPECT_GT(scene.CameraNode().Position().y, 0.0f);
  scene.Runtime().RunFrames(4);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(scene.CameraNode().Position(), (Vec3{0.0f, 0.0f, -10.0f}));
  scene.Runtime().RunFrames(120);
  EXPECT_EQ(done, 1);

  // Without a callback it still runs; the origin comes back on demand.
  fit.MoveStartGame({0.0f, 9.0f, 0.0f}, {});
  // 9 + 5 - 1 = 13, and a third of that is cut to 2 s, or 120 frames: still moving at 119, arrived
  // by 122.
  EXPECT_FLOAT_EQ(scene.CameraNode().Position().y, 13.0f);
  scene.Runtime().RunFrames(119);
  EXPECT_GT(scene.CameraNode().Position().y, 0.0f);
  scene.Runtime().RunFrames(3);
  EXPECT_FLOAT_EQ(scene.CameraNode().Position().y, 0.0f);
  scene.CameraNode().SetPosition({0.4f, -0.2f, -10.0f});
  fit.ResetCameraPositionToOrigin();
  EXPECT_EQ(scene.CameraNode().Position(), ChangeSizeCamera::OriginPosition());
}

TEST(ChangeSizeCamera, GoesWithItsScene) {
  {
    CameraScene scene({540.0f, 960.0f});
    EXPECT_NE(ChangeSizeCamera::MainCamera(), nullptr);
  }
  // Both static accessors give null once the scene is gone, so code that can outlive it has to
  // check.
  EXPECT_EQ(ChangeSizeCamera::MainCamera(), nullptr);
  EXPECT_EQ(ChangeSizeCamera::Instance(), nullptr);
}

}  // namespace
