#pragma once

namespace engine {

// The borders of a nine-sliced picture, in atlas pixels from each edge: the
// corners keep their size, the edges stretch one way, the middle both ways.
struct SliceBorders {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
  constexpr bool operator==(const SliceBorders&) const = default;
};

}  // namespace engine
