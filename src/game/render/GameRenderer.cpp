/*
 * Turns the scene tree into draw lists once a frame and hands them to the engine's renderer. The
 * world is collected first, from the background through the walls to a recursive walk over a fixed
 * set of root nodes, where each node's components decide what it adds. The interface and the frame
 * rate counter follow as separate passes, so they land over the world whatever its sorting orders
 * are. Sizes come from the loaded atlas, with built-in fallbacks for several pictures it lacks.
 * The lists keep pointers to that one atlas, and the world list is cleared and rebuilt on each
 * draw.
 */
#include "game/render/GameRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRateCounter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawer.h"
#include "game/BuildSettings.h"
#include "game/bubbles/Bubble.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/render/ChangeSizeCamera.h"
#include "game/render/PlaceholderArt.h"
#include "game/scenes/MainScene.h"
#include "game/shooting/AimObject.h"
#include "game/ui/ScoreBubble.h"
#include "game/ui/UiText.h"
#include "game/ui/WorldPanel.h"

namespace game {
namespace {

using engine::Rgba;
using engine::Vec2;

// The scene's roots that hold something to draw, back to front where their
// sorting orders tie.
constexpr const char* kDrawnRoots[] = {"GridParent", "Cannon", "AimDots", "ShootContainer", "Effects", "Ui"};

constexpr Rgba kHill = Rgba::FromHex(0xA8DDA0);
constexpr Rgba kHillFar = Rgba::FromHex(0xC6EBBE);
constexpr Rgba kTextShadow{0.1f, 0.15f, 0.3f, 0.55f};

}  // namespace

// The placeholder look is set on both lists before the art is loaded, and a failed load does not
// stop the construction.
GameRenderer::GameRenderer(engine::Runtime& runtime, std::string artDir)
    : runtime_(runtime), artDir_(std::move(artDir)) {
  list_.SetPlaceholderStyle(PlaceholderArt::Look);
  uiList_.SetPlaceholderStyle(PlaceholderArt::Look);
  LoadArt();
}

std::string GameRenderer::DefaultArtDir() { return build::kArtDir; }

bool GameRenderer::LoadArt() {
  // The lists are given the atlas even when loading fails; the result only tells the caller.
  // Clearing the flag lets a missing background be reported once more for the newly loaded art.
  const bool ok = atlas_.Load(artDir_ + "/atlas.json");
  list_.SetAtlas(&atlas_);
  uiList_.SetAtlas(&atlas_);
  backgroundWarned_ = false;
  return ok;
}

engine::RenderView GameRenderer::ViewFor(int pixelWidth, int pixelHeight) {
  engine::RenderView view;
  if (const engine::Camera* camera = engine::Camera::Main()) {
    view = camera->View();
  } else {
    view.halfHeight = MainScene::kCameraHalfHeight;
  }
  // The pixel size comes from the target being drawn to, whatever the camera's own view held. The
  // half width used to lay out the background follows from it.
  view.width = pixelWidth;
  view.height = pixelHeight;
  return view;
}

void GameRenderer::Draw(engine::Renderer& renderer, const engine::FrameRateCounter* counter) {
  const engine::RenderView view = ViewFor(renderer.Width(), renderer.Height());
  Collect(view);
  renderer.BeginFrame(view, kSky);
  list_.Submit(renderer);
  // The interface is a pass of its own over the world, in its layout units,
  // with the canvas's own art if it names one and the game's otherwise.
  if (const engine::Canvas* canvas = UiCanvas()) {
    // Set again each frame, so the pass starts from the game's atlas even if an earlier one left
    // the list with a canvas's own art.
    uiList_.SetAtlas(&atlas_);
    engine::UiDrawer::Render(*canvas, uiList_, renderer);
  }
  // The developer's counter over everything.
  if (counter != nullptr && counter->Visible()) {
    overlayList_.Clear();
    counter->Submit(overlayList_, view);
    overlayList_.Submit(renderer);
  }
  renderer.EndFrame();
}

const engine::Canvas* GameRenderer::UiCanvas() const {
  const engine::Node* root = runtime_.FindRoot(kCanvasRoot);
  // A root marked destroyed can still be found by name, so it is ruled out before its canvas is
  // used.
  return root != nullptr && !root->IsDestroyed() ? root->GetComponent<engine::Canvas>() : nullptr;
}

void GameRenderer::Collect(const engine::RenderView& view) {
  // Cleared before the early return below, so that an open map submits an empty world instead of
  // the last frame's.
  list_.Clear();
  // The world map covers the play field: nothing of the world shows.
  if (const WorldPanel* map = WorldPanel::Instance(); map != nullptr && map->GetNode().ActiveInHierarchy()) return;
  AddBackground(view);
  // The main scene is told by its grid root. Without one there is nothing to walk, and the title
  // is drawn over the background instead.
  const bool mainScene = runtime_.FindRoot("GridParent") != nullptr;
  if (!mainScene) {
    AddTitle(view);
    return;
  }
  AddWalls(view);
  for (const char* name : kDrawnRoots) {
    if (const engine::Node* root = runtime_.FindRoot(name)) Walk(*root);
  }
}

engine::Vec2 GameRenderer::RegionSize(std::string_view region, Vec2 fallback) const {
  const engine::AtlasRegion* r = atlas_.Find(region);
  return r != nullptr ? Vec2{r->worldWidth, r->worldHeight} : fallback;
}

void GameRenderer::AddBackground(const engine::RenderView& view) {
  const float halfW = view.HalfWidth();
  const float halfH = view.halfHeight;
  if (const engine::AtlasRegion* r = atlas_.Find("scene/background")) {
    // Cover the view at rest without stretching the picture.
    const float scale = std::max(2.0f * halfW / r->worldWidth, 2.0f * halfH / r->worldHeight);
    const Vec2 size{r->worldWidth * scale, r->worldHeight * scale};
    // The sky and hills stand far behind the field: while the camera is up
    // above its place (the opening sweep), they are lower in the view, and
    // come up with the world, at a slower pace.
    Vec2 at = view.centre;
    // The origin is only compared while a camera fit is live; without one the picture stays
    // centred on the view. Otherwise it drops in the view by kBackgroundParallax times the
    // camera's rise.
    if (ChangeSizeCamera::Instance() != nullptr) {
      at.y -= kBackgroundParallax * (view.centre.y - ChangeSizeCamera::OriginPosition().y);
    }
    list_.AddSprite(kBackgroundOrder, "scene/background", at, 0.0f, size);
    // Beyond its edges the picture goes on as its own first and last rows,
    // so the sky above it is the sky at its top, with no seam.
    const float top = at.y + 0.5f * size.y - kBackgroundOverlap;
    // The edges are pulled in by the overlap so that each strip starts inside the picture. With an
    // edge at 5, an overlap of 0.1 and the view's top at 7, the upper strip runs from 4.9 to 7.1,
    // which is 2.2 high.
    const float bottom = at.y - 0.5f * size.y + kBackgroundOverlap;
    const float viewTop = view.centre.y + halfH;
    const float viewBottom = view.centre.y - halfH;
    if (viewTop > top) {
      const float h = viewTop - top + kBackgroundOverlap;
      list_.AddSpritePiece(kBackgroundOrder, "scene/background", 0, 0, r->width, 1,
                           engine::Affine2::FromPose(at.x, top + 0.5f * h, 0.0f, 1.0f, 1.0f), {size.x, h});
    }
    if (viewBottom < bottom) {
      const float h = bottom - viewBottom + kBackgroundOverlap;
      // Only the last pixel row is used, stretched over the whole strip. The strip hangs down from
      // the bottom edge, so its centre lies half its height below.
      list_.AddSpritePiece(kBackgroundOrder, "scene/background", 0, r->height - 1, r->width, 1,
                           engine::Affine2::FromPose(at.x, bottom - 0.5f * h, 0.0f, 1.0f, 1.0f), {size.x, h});
    }
    return;
  }
  // Reported once per load of the art, not on every frame. An atlas with nothing in it gets no
  // warning here.
  if (!backgroundWarned_ && !atlas_.Empty()) {
    engine::Log::Warning("Render", "no region \"scene/background\" in the atlas: drawn as plain hills");
  }
  backgroundWarned_ = true;
  // Rolling hills low down on the sky, as the background picture has them.
  const float bottom = view.centre.y - halfH;
  // The circles hang from the view's bottom edge, so they follow the camera and need no strips.
  // Each centre lies below that edge and only the cap shows: this one rises 3.4 - 1.2 = 2.2 units.
  // The near hill is added last to cover the far ones.
  list_.AddCircle(kBackgroundOrder, {view.centre.x - halfW * 0.9f, bottom - 1.2f}, 3.4f, kHillFar);
  list_.AddCircle(kBackgroundOrder, {view.centre.x + halfW * 1.1f, bottom - 1.8f}, 4.2f, kHillFar);
  list_.AddCircle(kBackgroundOrder, {view.centre.x - halfW * 0.2f, bottom - 3.3f}, 4.6f, kHill);
}

void GameRenderer::AddWalls(const engine::RenderView& view) {
  const engine::Node* walls = runtime_.FindRoot("Walls");
  if (walls == nullptr || !walls->ActiveSelf()) return;
  // One unit taller than the view and centred on it, so the column reaches half a unit past the
  // top and bottom wherever the camera stands.
  const float height = 2.0f * view.halfHeight + 1.0f;
  for (const char* side : {"Left", "Right"}) {
    const engine::Node* wall = walls->Find(side);
    if (wall == nullptr || !wall->ActiveInHierarchy()) continue;
    // The wall's face is where bubbles bounce; the column stands outside it
    // with a little of it showing inside.
    const float outward = wall->Position().x < 0.0f ? -1.0f : 1.0f;
    // Puts the column's inner edge kWallShown inside the face. With a width of 1 and 0.1 shown, a
    // face at x = -3 gives a centre at -3.4 and a column from -3.9 to -2.9.
    const float x = wall->Position().x + outward * (kWallWidth * 0.5f - kWallShown);
    list_.AddSprite(kWallOrder, "scene/wall", Vec2{x, view.centre.y}, 0.0f, Vec2{kWallWidth, height});
  }
}

void GameRenderer::AddTitle(const engine::RenderView& view) {
  const Vec2 at = view.centre + Vec2{0.0f, 1.2f};
  // The shadow goes in before the white text at the same order, so the text lies over it.
  list_.AddText(kTextOrder, "Morvelinta", at + Vec2{0.03f, -0.04f}, 0.9f, kTextShadow);
  list_.AddText(kTextOrder, "Morvelinta", at, 0.9f, Rgba::FromHex(0xFFFFFF));
}

// Adds what one node shows, then goes down into its children. An inactive or destroyed node
// returns at once, which hides everything below it too. The component checks are mostly
// independent, so one node may add several things.
void GameRenderer::Walk(const engine::Node& node) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  const engine::Node* skip1 = nullptr;
  const engine::Node* skip2 = nullptr;
  if (const Bubble* bubble = node.GetComponent<Bubble>()) {
    AddBubble(*bubble);
    // AddBubble draws these skeletons with the bubble's own sorting orders. Their nodes are
    // remembered so that the loop over the children does not draw them a second time with the
    // skeleton's order. The skip compares direct children only, and leaves out whatever hangs
    // below them.
    if (bubble->normalSkeleton != nullptr) skip1 = &bubble->normalSkeleton->GetNode();
    if (bubble->specialsSkeleton != nullptr) skip2 = &bubble->specialsSkeleton->GetNode();
  } else if (const auto* skeleton = node.GetComponent<engine::SkeletonAnimation>()) {
    if (skeleton->Enabled()) AddSkeleton(*skeleton, skeleton->SortingOrder());
  }
  if (const auto* dot = node.GetComponent<AimObject>(); dot != nullptr && dot->Enabled() && !dot->sprite.empty()) {
    const engine::Vec3 s = node.LossyScale();
    // The size comes from the atlas region, or the fixed dot size when there is none, and is then
    // multiplied by the node's scale through all its parents.
    const Vec2 size = RegionSize(dot->sprite, {kAimDotSize, kAimDotSize});
    list_.AddSprite(kAimDotOrder, dot->sprite, node.Position().XY(), 0.0f, {size.x * s.x, size.y * s.y});
  }
  // The markers a booster's aim puts on what it will reach (the cannon's two templates).
  if (node.Name() == "EffectFocus1") AddFocusMarker(node, "aim/focus_bubble", kFocusBubbleSize);
  // Markers and diamonds are recognised by node name alone, so renaming such a node in the scene
  // makes it vanish from the screen.
  if (node.Name() == "EffectFocus2") AddFocusMarker(node, "aim/focus_cell", kFocusCellSize);
  if (node.Name() == "Diamond") {
    const engine::Vec3 s = node.LossyScale();
    const Vec2 size = RegionSize("scene/diamond", {kDiamondSize, kDiamondSize});
    list_.AddSprite(kDiamondOrder, "scene/diamond", node.Position().XY(), node.Rotation(),
                    {size.x * s.x, size.y * s.y});
  }
  if (const auto* sprite = node.GetComponent<engine::SpriteRenderer>();
      sprite != nullptr && sprite->Enabled() && !sprite->Region().empty()) {
    const engine::Vec3 s = node.LossyScale();
    const Vec2 size = sprite->Size();
    list_.AddSprite(sprite->SortingOrder(), sprite->Region(), node.Position().XY(), node.Rotation(),
                    {size.x * s.x, size.y * s.y}, sprite->Colour());
  }
  if (const auto* text = node.GetComponent<UiText>(); text != nullptr && text->Enabled() && !text->Text().empty()) {
    // A score pop has its own font colours, fade and sorting order; other texts take their look
    // from the text component.
    if (const auto* score = node.GetComponent<ScoreBubble>()) {
      AddScoreText(*score, text->Text());
    } else {
      // Ringed in its outline, so it reads over the pale hills.
      const float h = text->Height() * node.LossyScale().y;
      AddOutlinedText(kTextOrder, text->Text(), node.Position().XY(), h, text->Fill(), text->Outline());
    }
  }
  if (const auto* emitter = node.GetComponent<engine::ParticleEmitter>(); emitter != nullptr && emitter->Enabled()) {
    emitter->Submit(list_);
  }
  // Children are added after their parent, so at equal sorting orders they show over it.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const engine::Node& child = node.Child(i);
    if (&child == skip1 || &child == skip2) continue;
    Walk(child);
  }
}

// A score in the colour of what went, ringed in its outline so it reads over
// any bubble, fading with its pop.
void GameRenderer::AddScoreText(const ScoreBubble& score, std::string_view text) {
  const engine::Node& node = score.GetNode();
  const Vec2 at = node.Position().XY();
  const float h = kScoreTextHeight * node.LossyScale().y;
  const ScoreFont* font = score.Font();
  // A score without a font falls back to white with the shadow colour around it.
  Rgba fill = font != nullptr ? font->fill : Rgba::FromHex(0xFFFFFF);
  Rgba outline = font != nullptr ? font->outline : kTextShadow;
  // Multiplied, not replaced, so a see-through outline keeps its proportion to the fill: an alpha
  // of 0.55 halfway through the fade becomes 0.275.
  fill.a *= score.Alpha();
  outline.a *= score.Alpha();
  AddOutlinedText(kScoreOrder, text, at, h, fill, outline);
}

void GameRenderer::AddOutlinedText(int order, std::string_view text, Vec2 at, float height, Rgba fill, Rgba outline) {
  const float r = height * kTextOutline;
  // The diagonals use 0.7 because 0.7 * 1.414 is about 0.99, which puts all eight copies nearly
  // the same distance from the middle and keeps the ring even.
  constexpr Vec2 kRing[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                            {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
  for (const Vec2 d : kRing) list_.AddText(order, text, at + Vec2{d.x * r, d.y * r}, height, outline);
  // Added last, at the same order, so that the fill covers the middle of the eight outline copies.
  list_.AddText(order, text, at, height, fill);
}

void GameRenderer::AddBubble(const Bubble& bubble) {
  // Walk skips these child nodes, so whether they are active has to be checked here.
  if (bubble.normalSkeleton != nullptr && bubble.normalSkeleton->GetNode().ActiveSelf()) {
    AddSkeleton(*bubble.normalSkeleton, bubble.NormalSortingOrder());
  }
  if (bubble.specialsSkeleton != nullptr && bubble.specialsSkeleton->GetNode().ActiveSelf()) {
    AddSkeleton(*bubble.specialsSkeleton, bubble.SpecialSortingOrder());
  }
}

void GameRenderer::AddFocusMarker(const engine::Node& node, std::string_view region, float size) {
  constexpr float kTwoPi = 6.2831853f;
  const double t = runtime_.GetClock().Time() * kFocusPulsesPerSecond;
  // The time is kept as a double until only its fraction is left; a float would lose the fine
  // steps after a long run.
  const float phase = static_cast<float>(t - std::floor(t));
  // The cosine makes the size swell from 1 at phase 0 to 1 + kFocusPulse at 0.5 and back to 1, so
  // nothing jumps when the phase wraps.
  const float pulse = 1.0f + kFocusPulse * 0.5f * (1.0f - std::cos(kTwoPi * phase));
  // The pictures are drawn for a 0.72-unit cell; the grid's cells may be smaller.
  float fit = 1.0f;
  if (const BubbleGridManager* grid = BubbleGridManager::Instance(); grid != nullptr && grid->Matrix() != nullptr) {
    // Both markers are scaled by the same cell ratio: against a 0.72 cell, a bubble size of 0.54
    // gives 0.75. A size of zero or less leaves the fit at 1, so the marker does not disappear.
    if (grid->Matrix()->BubbleSize() > 0.0f) fit = grid->Matrix()->BubbleSize() / kFocusCellSize;
  }
  const Vec2 base = RegionSize(region, {size, size}) * (fit * pulse);
  const engine::Vec3 s = node.LossyScale();
  list_.AddSprite(kFocusOrder, region, node.Position().XY(), 0.0f, {base.x * s.x, base.y * s.y});
}

void GameRenderer::AddSkeleton(const engine::SkeletonAnimation& skeleton, int order) {
  if (!skeleton.Visible() || !skeleton.IsValid()) return;
  // The item buffer is a member reused from one skeleton to the next, which saves making a new one
  // for each bubble in each frame.
  skeleton.DrawItems(items_);
  for (const engine::SlotDrawItem& item : items_) {
    // Slots faded out completely or without a picture add nothing. The rest share one sorting
    // order, so their order in the list decides which part lies on top.
    if (item.color.a <= 0.0f || item.region.empty()) continue;
    list_.AddSprite(order, item.region, item.world, {item.width, item.height}, item.color);
  }
}

void GameRenderer::DecorateMainScene(engine::Runtime& runtime) {
  engine::Node* camera = runtime.FindRoot("MainCamera");
  if (camera == nullptr) {
    engine::Log::Warning("Render", "the main scene has no \"MainCamera\": the view keeps its design size");
    return;
  }
  // Added only when absent, so decorating the same scene again does not leave two camera fits on
  // one node.
  if (camera->GetComponent<ChangeSizeCamera>() == nullptr) camera->AddComponent<ChangeSizeCamera>();
}

}  // namespace game
