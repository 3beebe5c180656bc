#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/shooting/BubbleFound.h"

namespace game {

class Bubble;
class BubbleGridManager;
class BubbleGridMatrix;

// Which grid bubbles one straight segment of the aim path passes through,
// and the first solid one it meets. The path is the line a*x + b*y + c = 0
// swept by the shot's centre; a bubble is cut when the line comes within
// BubbleSize * 0.8 of its centre. Air bubbles are listed but never stop it.
class BubbleGridCaster {
 public:
  struct Result {
    bool isHaveOneBubbleNotAir;
    std::shared_ptr<BubbleFound> bubbleCutFinalFound;
    const std::vector<std::shared_ptr<BubbleFound>>& bubblesFound;
  };

  class Builder {
   public:
    Builder() : caster_(new BubbleGridCaster()) {}
    Builder& InitInfo(BubbleGridManager& manager);
    Builder& SetMatrix(BubbleGridMatrix& matrix);
    std::unique_ptr<BubbleGridCaster> Build() { return std::move(caster_); }

   private:
    std::unique_ptr<BubbleGridCaster> caster_;
  };

  // One aim preview: every segment of one path, cast while nothing on the
  // grid moves. Records are taken from a pool that only grows and that each
  // preview hands out again, so a whole preview makes none once warm; a
  // record stays as it is until the next preview begins. While a preview is
  // open the bubbles' centres are read once, at its first cast, and shared by
  // all its segments; a cast outside a preview reads them afresh.
  class Preview {
   public:
    explicit Preview(BubbleGridCaster& caster) : caster_(caster) { caster_.BeginPreview(); }
    ~Preview() { caster_.EndPreview(); }
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

   private:
    BubbleGridCaster& caster_;
  };

  // The list in the result is the caster's own: the next call empties it.
  Result GetBubblesCut(engine::Vec3 startPoint, engine::Vec3 direction, float maxY, float minY, float a, float b,
                       float c);

 private:
  // An occupied cell as a cast sees it: the height its bubble stands at, and
  // the centre its cut circle is drawn around (the cell's own for the other
  // cells of a big bubble).
  struct Cell {
    float y;
    float centreX, centreY;
    int index;
    Bubble* bubble;
  };
  // The cells of one grid row, and the range of their heights, so a cast
  // passes over a whole row that lies outside its height band.
  struct Row {
    std::size_t begin, end;
    float lowest, highest;
  };

  BubbleGridCaster() = default;
  void BeginPreview();
  void EndPreview() { previewOpen_ = false; }
  void ReadCells();
  bool CutOne(Bubble& bubble, int index, engine::Vec3 centre);
  std::shared_ptr<BubbleFound> NewRecord();

  BubbleGridMatrix* matrix_ = nullptr;
  // The last quadratic solved, and the state of the current call.
  float a2_ = 0.0f, b2_ = 0.0f, c2_ = 0.0f, delta_ = 0.0f;
  bool isCut_ = false;
  engine::Vec2 pointCut1_{}, pointCut2_{};
  bool isHaveOneBubbleNotAir_ = false;
  float rangeCutNearlest_ = std::numeric_limits<float>::max();
  float currentRangePointCut1_ = 0.0f, currentRangePointCut2_ = 0.0f;
  std::shared_ptr<BubbleFound> bubbleCutFinalFound_;
  std::vector<std::shared_ptr<BubbleFound>> bubblesFound_;
  std::vector<std::shared_ptr<BubbleFound>> records_;
  std::size_t nextRecord_ = 0;
  // Read in index order, rows from the top; reused by every read.
  std::vector<Cell> cells_;
  std::vector<Row> rows_;
  bool previewOpen_ = false;
  bool cellsRead_ = false;
  struct Context {
    float a, b, c, aabb, radius;
    engine::Vec3 start;
    std::shared_ptr<BubbleFound> last;
  } context_{};
};

}  // namespace game
