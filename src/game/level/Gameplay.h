#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/level/GameSession.h"
#include "game/level/LevelFlow.h"

namespace game {
class BehaviourDictionary;
}

namespace game {

// The persistent root of play: its creation sets the game up (settings, save
// record), and LoadLevel turns a level number into a running level.
class Gameplay : public engine::Component {
 public:
  static constexpr const char* kNodeName = "Gameplay";
  static constexpr const char* kDefaultLevelFolder = "levels";

  // The one live instance, or null.
  static Gameplay* Instance() { return instance_; }
  // Index of the dog picture used last; each dog bubble takes the next of three.
  static int IndexDogUse;

  explicit Gameplay(std::string levelFolder = kDefaultLevelFolder) : levelResouresPath(std::move(levelFolder)) {}

  GameSession& Session() { return *session_; }
  const GameSession& Session() const { return *session_; }
  BehaviourDictionary& Dictionary() { return *behaviourDicts; }
  // Lives, saved results and the screen that ends a level.
  LevelFlow& Flow() { return *flow_; }
  const LevelFlow& Flow() const { return *flow_; }

  // Loads and starts level `level` (0-based). False when its file is missing
  // or broken: then no session starts, and a log line names the file and the
  // problem, so the caller can send the player back to the map.
  bool LoadLevel(int level, bool isFirstLoad, bool isActiveTwoSubBullet, bool isAddMoreBubble);
  // Starts a level already read: the session, then the grid.
  void StartLevel(const LevelJSON& level, bool isFirstLoad, bool isActiveTwoSubBullet, bool isAddMoreBubble);

  // The resource path of a level's file: "{folder}/level_{level}".
  std::string LevelPath(int level) const;

  // Folder of the level files inside the assets.
  std::string levelResouresPath;
  // A level's end is settled at once, with the score and result it would
  // have after its show: the leftover shots count without being thrown and
  // a loss shows without its pause. For the solver bot's calibration plays,
  // which read only the result and the score.
  bool settleEndingsAtOnce = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static Gameplay* instance_;
  BehaviourDictionary* behaviourDicts = nullptr;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<LevelFlow> flow_;
};

}  // namespace game
