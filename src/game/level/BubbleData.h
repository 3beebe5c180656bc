#pragma once

namespace game {

// One cell of a level file.
struct BubbleData {
  int id = 0;               // bubble type id; ignored when is_invalid
  int x = 0;                // column 0..10 from the left
  int y = 0;                // row from the top, counted from 1
  bool is_invalid = false;  // the cell is explicitly empty

  bool operator==(const BubbleData&) const = default;
};

}  // namespace game
