#pragma once

// The program's own loop, headless and in this process: a command line's
// start, the development aids and the fixed 1/60 s frames, as `morvelinta
// --headless` runs them, with the runtime at hand between frames.
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DevelopmentAids.h"
#include "app/FrameLoop.h"
#include "app/LevelStart.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/bubbles/Bubble.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelReader.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/GamePopup.h"
#include "support/TempDir.h"

namespace app_test {

inline app::Options Parsed(const std::vector<std::string>& args) {
  const auto parsed = app::CommandLine::Parse(args);
  return parsed.options ? *parsed.options : app::Options{};
}

class HeadlessRun {
 public:
  // The shot limit of one of the game's own levels (as players number them):
  // the campaign is made by scripts/make-levels, so tests read it, not copy it.
  static int ShotLimitOf(int level) {
    const std::string file =
        std::string(MORVELINTA_TEST_ASSETS) + "/levels/level_" + std::to_string(level - 1) + ".json";
    const auto read = game::LevelReader::Read(testing_support::ReadFile(file), file, level - 1);
    return read.level ? read.level->steps_num : -1;
  }

  explicit HeadlessRun(const std::vector<std::string>& args, std::uint64_t seed = 3) : start_(Parsed(args)) {
    prepared_ = start_.Prepare();
    engine::RuntimeConfig config;
    config.clockMode = engine::Clock::Mode::Fixed;
    config.seed = seed;
    config.assetsDir = MORVELINTA_TEST_ASSETS;
    config.dataDir = data_.Str();
    runtime_ = std::make_unique<engine::Runtime>(config);
    const app::Options options = Parsed(args);
    runtime_->SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    game_ = std::make_unique<game::Game>(*runtime_);
    loop_ = std::make_unique<app::FrameLoop>(*runtime_, start_, aids_);
    start_.Open(*runtime_, *game_);
  }
  ~HeadlessRun() {
    game_->Quit();
    loop_.reset();
    game_.reset();
    runtime_.reset();
  }

  bool Prepared() const { return prepared_; }
  engine::Runtime& Runtime() { return *runtime_; }
  engine::Input& Input() { return runtime_->GetInput(); }
  app::LevelStart& Start() { return start_; }
  const app::DevelopmentAids& Aids() const { return aids_; }

  // One frame; `feed` runs after the frame's edges are cleared, as the
  // window's events would come. False when the start failed.
  template <class Feed>
  bool Frame(Feed feed) {
    runtime_->GetInput().BeginFrame();
    feed(runtime_->GetInput());
    return loop_->Frame(0.0, engine::Clock::kFixedDelta);
  }
  bool Frame() {
    return Frame([](engine::Input&) {});
  }
  bool Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (!Frame()) return false;
    }
    return true;
  }
  // Runs frames until done() holds, at most limit of them; whether it held.
  template <class Done>
  bool Until(Done done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      if (!Frame()) return false;
    }
    return done();
  }

  static game::BubbleCannon& Cannon() { return *game::BubbleCannon::Instance(); }
  // The cannon takes a shot now.
  static bool CanFire() {
    return game::BubbleCannon::Instance()->IsCanShoot() && game::BubbleGridManager::Instance()->IsReadyForNextShot() &&
           !game::GamePopup::IsHavePopupOpen();
  }
  static game::GameSession& Session() { return game::Gameplay::Instance()->Session(); }
  // The type id in every grid cell, -1 where empty.
  static std::vector<int> Cells() {
    std::vector<int> ids;
    for (const game::Bubble* b : game::BubbleGridManager::Instance()->Matrix()->bubbleList()) {
      ids.push_back(b != nullptr ? b->BehaviourId() : -1);
    }
    return ids;
  }
  static engine::Vec2 Screen(engine::Vec2 world) { return engine::Camera::Main()->WorldToScreen({world, 0.0f}); }

 private:
  testing_support::TempDir data_;
  app::LevelStart start_;
  app::DevelopmentAids aids_;
  bool prepared_ = false;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::Game> game_;
  std::unique_ptr<app::FrameLoop> loop_;
};

}  // namespace app_test
