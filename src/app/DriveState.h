#pragma once

#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

class DriveSession;

// What `drive`'s state command answers: the screen as a player sees it
// (scene, popups, the buttons within reach) and the record's lives and
// progress; in a level also its score, shots and stars.
class DriveState {
 public:
  static nlohmann::ordered_json Of(DriveSession& session);
  // "title", "map" or "level".
  static std::string Scene(DriveSession& session);
  // The same for any run of the game (the web page asks it of the running game), with the
  // device's time the lives countdown reads.
  static nlohmann::ordered_json Of(engine::Runtime& runtime, std::time_t deviceNow);
  static std::string Scene(engine::Runtime& runtime);
  // In a level, the cannon takes the next aim now (the state's "ready").
  static bool ReadyToShoot();
};

}  // namespace app
