#pragma once

namespace engine {
class Runtime;
}

namespace game {

// The layout of the title scene, built in code: the sky, the game's name,
// the Play button, and the loading cover over them.
class TitleScene {
 public:
  static void Build(engine::Runtime& runtime);
};

}  // namespace game
