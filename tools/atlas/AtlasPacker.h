#pragma once

#include <vector>

namespace atlas {

// Places rectangles on pages of at most maxSide x maxSide pixels, keeping
// `padding` pixels between any two and along the page edges. Tall pieces go
// first, each into the lowest spot of a skyline, so a tall background does not
// leave a tall empty shelf beside it.
class AtlasPacker {
 public:
  struct Size {
    int w = 0;
    int h = 0;
  };
  struct Place {
    int page = 0;
    int x = 0;
    int y = 0;
  };
  struct Result {
    int pageWidth = 0;
    std::vector<int> pageHeights;  // used height of each page, padding included
    std::vector<Place> places;     // one per input size, same order
  };

  AtlasPacker(int maxSide, int padding) : maxSide_(maxSide), padding_(padding) {}

  // Tries page widths from small to maxSide and keeps the one that needs the
  // fewest pages, then the fewest pixels. Every size must fit a page alone.
  Result Pack(const std::vector<Size>& sizes) const;

 private:
  Result PackAtWidth(const std::vector<Size>& sizes, const std::vector<int>& order, int width) const;

  int maxSide_;
  int padding_;
};

}  // namespace atlas
