#pragma once

#include <string>

namespace engine {
class Skin;
}

namespace game {

// Which skin shows a type id. skinObject is found by Init from skinName.
struct BubbleSkinInfor {
  std::string name;  // a label for whoever edits the table
  int id = 0;
  std::string skinName;
  const engine::Skin* skinObject = nullptr;
};

}  // namespace game
