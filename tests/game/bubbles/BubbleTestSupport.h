#pragma once

// What the bubble tests share: the main scene booted headless, with a sound
// manager (the main scene does not make one yet), a started session, and
// short ways to read sounds, effects and scores.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/audio/SoundManager.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/fx/EffectsController.h"
#include "game/grid/BubbleFactory.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/ui/GameplayPanel.h"
#include "gtest/gtest.h"
#include "support/GameFixture.h"

namespace bubble_tests {

using B = game::BehaviourDictionary;
using testing_support::GameFixture;

// The grid index of a cell.
inline int Index(int col, int row) { return row * game::BubbleGridManager::GRID_WIDTH + col; }

// Every effect template of the controller, by the name its pool is kept under.
inline const std::vector<std::string>& EffectNames() {
  static const std::vector<std::string> names = {"SweepEffect",
                                                 "SpineEffect",
                                                 "FireEffect",
                                                 "BoltEffect",
                                                 "IceEffect",
                                                 "MeteoriteEffect",
                                                 "ShurikenEffect",
                                                 "BombEffect",
                                                 "UnknowBubbleEffect",
                                                 "SpawnDogEffect",
                                                 "ActiveTwoSubBulletEffect",
                                                 "RainbowEffect",
                                                 "AirBubbleEffect",
                                                 "SteelEffect",
                                                 "HiveExplosionEffect",
                                                 "PolluteEffect",
                                                 "PaintEffect",
                                                 "RopeEffect",
                                                 "PlasterEffect",
                                                 "PlasterBubbleExplosion"};
  return names;
}

class BubbleTest : public ::testing::Test {
 protected:
  explicit BubbleTest(std::uint64_t seed = 1) : game_(seed) {
    // The dog counter is a process-wide static that a level load resets;
    // these tests populate grids without loading a level file.
    game::Gameplay::IndexDogUse = -1;
    sound_ = game::SoundManager::Instance();  // made by the game with its other lasting objects
  }

  engine::Runtime& Rt() { return game_.Runtime(); }
  game::BubbleGridManager& Grid() { return game_.Grid(); }
  game::BubbleGridMatrix& Matrix() { return game_.Matrix(); }
  game::EffectsController& Fx() { return *game::EffectsController::Instance(); }
  game::GameSession& Session() { return game::Gameplay::Instance()->Session(); }
  game::BehaviourDictionary& Dict() { return game::Gameplay::Instance()->Dictionary(); }
  game::SoundManager& Sound() { return *sound_; }
  void Step(int frames = 1) { game_.Step(frames); }

  // Populates the grid and starts a session on the same level (30 shots).
  void Load(const game::LevelJSON& level) {
    game_.Populate(level);
    Session().StartSession(level, false, false);
  }
  game::Bubble* At(int col, int row) { return game_.At(row * game::BubbleGridManager::GRID_WIDTH + col); }

  // A bubble that is not on the grid, as the cannon's shot is.
  game::Bubble& Shot(int type) {
    game::Bubble& b = Grid().Factory()->GetBubble();
    b.SetData({0.0f, -3.0f, 0.0f}, Matrix().BubbleScale(), -1, type);
    return b;
  }

  // ---- sounds: a sound started in this frame has LastTimePlay == Time().
  bool StartedNow(game::SoundType type) const {
    return sound_->LastTimePlay(type) == sound_->GetRuntime().GetClock().Time();
  }
  // The sounds started in this frame.
  std::vector<int> SoundsNow() const {
    std::vector<int> out;
    for (int t = 0; t < game::kSoundTypeCount; ++t) {
      if (StartedNow(static_cast<game::SoundType>(t))) out.push_back(t);
    }
    return out;
  }
  // Every start of every sound so far, in type order.
  std::vector<int> StartsSoFar() const {
    std::vector<int> out;
    for (int t = 0; t < game::kSoundTypeCount; ++t) out.push_back(sound_->PlayCount(static_cast<game::SoundType>(t)));
    return out;
  }

  // ---- effects: idle instances per template, read once their delay is over.
  std::vector<std::size_t> IdleCounts() {
    std::vector<std::size_t> out;
    for (const auto& name : EffectNames()) out.push_back(Fx().IdleCount(name));
    return out;
  }
  // Idle counts with `count` instances of each named template (0 elsewhere).
  static std::vector<std::size_t> Only(const std::vector<std::string>& names, std::size_t count = 1) {
    std::vector<std::size_t> out;
    for (const auto& name : EffectNames()) {
      std::size_t n = 0;
      for (const auto& wanted : names) n += wanted == name ? count : 0;
      out.push_back(n);
    }
    return out;
  }

  static void PostShootDone() { game::EventDispatcherExtension::PostEvent(game::EventID::Shoot_Done); }

  GameFixture game_;

 private:
  game::SoundManager* sound_ = nullptr;
};

}  // namespace bubble_tests
