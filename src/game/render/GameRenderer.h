#pragma once

#include <string>
#include <vector>

#include "engine/anim/SlotDrawItem.h"
#include "engine/core/Rgba.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextureAtlas.h"

namespace engine {
class Canvas;
class FrameRateCounter;
class Node;
class Renderer;
class Runtime;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class Bubble;
class ScoreBubble;

// Draws the game from the scene's state each frame: the sky and the walls,
// the bubbles (the skeleton each shows, at the bubble's sorting order), the
// diamonds, the dog with its cannon, the bubbles of the queue, the aim dots,
// the shot counter and the particles. The game's logic never draws; this
// reads what it left in the scene.
class GameRenderer {
 public:
  // Sorting orders of what has none of its own; bubbles bring theirs
  // (1200 and 1300 on the grid, 1500 falling).
  static constexpr int kBackgroundOrder = -1000;
  // How much of the camera's move off its place the background follows
  // (0 stays on the screen, 1 moves as the field does).
  static constexpr float kBackgroundParallax = 0.4f;
  // The picture's edge rows carried on beyond it reach this far over it and
  // past the view's edge (world units, about a pixel), so no gap shows.
  static constexpr float kBackgroundOverlap = 0.01f;
  static constexpr int kWallOrder = -900;
  static constexpr int kDiamondOrder = 1100;
  static constexpr int kFocusOrder = 1350;  // over the grid's bubbles, under the dots
  static constexpr int kAimDotOrder = 1400;
  static constexpr int kTextOrder = 2000;
  static constexpr int kScoreOrder = 1900;  // over the bubbles and flying items, under the counter
  static constexpr float kScoreTextHeight = 0.42f;
  static constexpr float kTextOutline = 0.06f;  // of the text's height
  static constexpr float kWallWidth = 0.5f;
  static constexpr float kWallShown = 0.12f;  // of the wall's width inside the side of the field
  static constexpr float kAimDotSize = 0.14f;
  static constexpr float kDiamondSize = 0.72f;
  static constexpr float kFocusBubbleSize = 0.8f;
  static constexpr float kFocusCellSize = 0.72f;
  // The booster's focus markers breathe: this much bigger at most, this often a second.
  static constexpr float kFocusPulse = 0.08f;
  static constexpr float kFocusPulsesPerSecond = 1.5f;
  static constexpr engine::Rgba kSky = engine::Rgba::FromHex(0xBFE6FA);

  // The atlas is read from artDir/atlas.json; without one, stand-ins are drawn.
  explicit GameRenderer(engine::Runtime& runtime, std::string artDir = DefaultArtDir());
  static std::string DefaultArtDir();

  // Reads the atlas again (after the art changed).
  bool LoadArt();
  const engine::TextureAtlas& Atlas() const { return atlas_; }

  // The root node of the interface's canvas, drawn after the world.
  static constexpr const char* kCanvasRoot = "Canvas";

  // The frame as it stands, drawn through the renderer: the world, then the
  // interface over it, then the frame-rate counter when one is given and shown.
  void Draw(engine::Renderer& renderer, const engine::FrameRateCounter* counter = nullptr);
  // Only gathers the world of the frame for a view (which needs its pixel size).
  void Collect(const engine::RenderView& view);
  engine::DrawList& List() { return list_; }
  // The view of the main camera, or the design's view when there is none.
  static engine::RenderView ViewFor(int pixelWidth, int pixelHeight);

  // What the main scene gets from drawing: the camera fit on its camera.
  static void DecorateMainScene(engine::Runtime& runtime);

 private:
  void AddBackground(const engine::RenderView& view);
  void AddWalls(const engine::RenderView& view);
  void AddTitle(const engine::RenderView& view);
  void Walk(const engine::Node& node);
  void AddBubble(const Bubble& bubble);
  void AddScoreText(const ScoreBubble& score, std::string_view text);
  // The text over a ring of eight copies in the outline's colour.
  void AddOutlinedText(int order, std::string_view text, engine::Vec2 at, float height, engine::Rgba fill,
                       engine::Rgba outline);
  void AddFocusMarker(const engine::Node& node, std::string_view region, float size);
  void AddSkeleton(const engine::SkeletonAnimation& skeleton, int order);
  engine::Vec2 RegionSize(std::string_view region, engine::Vec2 fallback) const;
  const engine::Canvas* UiCanvas() const;

  engine::Runtime& runtime_;
  std::string artDir_;
  engine::TextureAtlas atlas_;
  engine::DrawList list_;
  engine::DrawList uiList_;
  engine::DrawList overlayList_;
  std::vector<engine::SlotDrawItem> items_;
  bool backgroundWarned_ = false;
};

}  // namespace game
