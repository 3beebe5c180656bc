/*
 * Turns a list of picture sizes into page numbers and positions. Pack sorts the indices of the
 * sizes and runs PackAtWidth once for each doubling page width, starting from fresh pages with one
 * Skyline for each. For every box Find proposes a spot and Add must follow with that same spot,
 * since Find changes nothing. A Result with pageWidth 0 means failure, which is how Pack knows to
 * skip a width that is too narrow.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace atlas {

namespace {

// The top edge of the packed area: runs of equal height from left to right.
struct Segment {
  int x;
  int y;
  int w;
};

// The segments run in order of x and cover the full width without gaps or overlaps. Find and Add
// both rely on this. Space left under a placed box is given up.
class Skyline {
 public:
  Skyline(int width, int height) : width_(width), height_(height) { segments_.push_back({0, 0, width}); }

  // Lowest spot for a w x h box (then leftmost); false if none is left.
  bool Find(int w, int h, int& outX, int& outY) const {
    int bestTop = std::numeric_limits<int>::max();
    int bestX = 0;
    int bestY = 0;
    for (size_t i = 0; i < segments_.size(); ++i) {
      const int x = segments_[i].x;
      if (x + w > width_) break;
      int y = 0;
      int covered = 0;
      // The box rests on the deepest-reaching run below it. With runs (x 0, y 50, w 30) and (x 30,
      // y 20, w 70), a 40 x 10 box would end at 60 from x 0 but at 30 from x 30, so it goes to
      // (30, 20).
      for (size_t j = i; j < segments_.size() && covered < w; ++j) {
        y = std::max(y, segments_[j].y);
        covered = segments_[j].x + segments_[j].w - x;
      }
      if (y + h > height_) continue;
      if (y + h < bestTop || (y + h == bestTop && x < bestX)) {
        bestTop = y + h;
        bestX = x;
        bestY = y;
      }
    }
    if (bestTop == std::numeric_limits<int>::max()) return false;
    outX = bestX;
    outY = bestY;
    return true;
  }

  void Add(int x, int y, int w, int h) {
    std::vector<Segment> next;
    next.reserve(segments_.size() + 2);
    const int end = x + w;
    for (const Segment& s : segments_) {
      const int sEnd = s.x + s.w;
      if (sEnd <= x || s.x >= end) {
        next.push_back(s);
        continue;
      }
      if (s.x < x) next.push_back({s.x, s.y, x - s.x});
      // Just one run contains x, so the box's own run is added once. Runs wholly under the box
      // vanish, and one reaching past it keeps its right part.
      if (s.x <= x) next.push_back({x, y + h, w});
      if (sEnd > end) next.push_back({end, s.y, sEnd - end});
    }
    // Joins neighbours of one height so later searches stay short.
    segments_.clear();
    for (const Segment& s : next) {
      if (!segments_.empty() && segments_.back().y == s.y && segments_.back().x + segments_.back().w == s.x) {
        segments_.back().w += s.w;
      } else {
        segments_.push_back(s);
      }
    }
    used_ = std::max(used_, y + h);
  }

  int Used() const { return used_; }

 private:
  int width_;
  int height_;
  int used_ = 0;
  std::vector<Segment> segments_;
};

}  // namespace

AtlasPacker::Result AtlasPacker::PackAtWidth(const std::vector<Size>& sizes, const std::vector<int>& order,
                                             int width) const {
  Result result;
  result.pageWidth = width;
  result.places.resize(sizes.size());
  // Boxes carry their padding on the right and bottom; the page's own left and
  // top padding is the skyline's offset.
  const int inner = width - padding_;
  const int innerH = maxSide_ - padding_;
  std::vector<Skyline> pages;
  for (int index : order) {
    const int w = sizes[index].w + padding_;
    const int h = sizes[index].h + padding_;
    // Refused before a page is opened, so Find on a new page below is sure to succeed.
    if (w > inner || h > innerH) return Result{};
    int x = 0;
    int y = 0;
    size_t page = 0;
    for (; page < pages.size(); ++page) {
      if (pages[page].Find(w, h, x, y)) break;
    }
    if (page == pages.size()) {
      pages.emplace_back(inner, innerH);
      pages.back().Find(w, h, x, y);
    }
    pages[page].Add(x, y, w, h);
    // Stored under the input index, not the sorted one. A 144-pixel picture at skyline 0 lands at
    // 2, and its right neighbour at 146 + 2 = 148.
    result.places[index] = {static_cast<int>(page), x + padding_, y + padding_};
  }
  for (const Skyline& s : pages) result.pageHeights.push_back(s.Used() + padding_);
  return result;
}

AtlasPacker::Result AtlasPacker::Pack(const std::vector<Size>& sizes) const {
  std::vector<int> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first, then widest; the index keeps the order fixed between runs.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (sizes[a].h != sizes[b].h) return sizes[a].h > sizes[b].h;
    return sizes[a].w > sizes[b].w;
  });
  Result best;
  int64_t bestPixels = 0;
  for (int width = 256; width <= maxSide_; width *= 2) {
    Result r = PackAtWidth(sizes, order, width);
    if (r.pageWidth == 0) continue;
    int64_t pixels = 0;
    for (int h : r.pageHeights) pixels += static_cast<int64_t>(width) * h;
    // The strict comparison keeps the narrower page on a tie.
    const bool better = best.pageWidth == 0 || r.pageHeights.size() < best.pageHeights.size() ||
                        (r.pageHeights.size() == best.pageHeights.size() && pixels < bestPixels);
    if (better) {
      best = std::move(r);
      bestPixels = pixels;
    }
  }
  return best;
}

}  // namespace atlas
