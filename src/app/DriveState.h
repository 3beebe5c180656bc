#pragma once

#include <nlohmann/json.hpp>
#include <string>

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
};

}  // namespace app
