/*
 * Checks what the game's renderer makes of a live scene, at two points on the way to the screen.
 * Collect turns the scene into a sorted list of draw commands, which shows regions, orders and
 * places; Draw goes on to a NullRenderer, which records the calls a real screen would get. Most
 * tests share the GameDrawing fixture with its four bubbles and an empty art folder, so shapes
 * stand in for pictures. The last two build their own scenes, for the opening sweep and for the
 * title.
 */
#include "game/render/GameRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRateCounter.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "game/audio/GameDatas.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"
#include "game/render/ChangeSizeCamera.h"
#include "game/render/PlaceholderArt.h"
#include "game/shooting/AimObject.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiText.h"
#include "game/ui/WorldPanel.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::DrawCommand;
using engine::NullRenderer;
using engine::Rgba;
using engine::Vec2;
using Kind = engine::NullRenderer::Call::Kind;
using game::GameRenderer;
using testing_support::GameFixture;
using testing_support::LogCapture;
using testing_support::TempDir;

// Compares places and sizes within 1e-4 on each axis, since they have been through float
// transforms.
bool Same(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

// A blue, a red and a yellow bubble on the top row, a blue dog under them.
class GameDrawing : public ::testing::Test {
 protected:
  GameDrawing() {
    game_.Populate(GameFixture::Level({"0.1.2", ".A"}));
    game_.Step();
  }
  // The matrix's list can hold null entries, so they are skipped here and the tests can use each
  // pointer as it is.
  std::vector<const game::Bubble*> Placed() {
    std::vector<const game::Bubble*> out;
    for (const game::Bubble* b : game_.Matrix().bubbleList()) {
      if (b != nullptr) out.push_back(b);
    }
    return out;
  }
  // Collects without drawing. The pointers lead into the list that the renderer holds and the next
  // Collect fills afresh, so read what you need from one result before asking for another.
  std::vector<const DrawCommand*> Commands(GameRenderer& drawing) {
    drawing.Collect(GameRenderer::ViewFor(540, 960));
    return drawing.List().Sorted();
  }

  GameFixture game_;
  TempDir noArt_;  // an art folder with no atlas in it
};

TEST_F(GameDrawing, BubblesAreDrawnAtTheirSortingOrdersOverTheSceneryAndUnderTheText) {
  // Made before the renderer, so that the message about the missing atlas is caught whenever it is
  // written.
  LogCapture log;
  GameRenderer drawing(game_.Runtime(), noArt_.Str());
  const auto commands = Commands(drawing);
  ASSERT_FALSE(commands.empty());

  // Every placed bubble shows its skin at its place, at 1200 (plain) or 1300 (dog).
  const auto placed = Placed();
  // The loop below checks just the bubbles it is given, so this count keeps a missing one from
  // passing unseen.
  ASSERT_EQ(placed.size(), 4u);
  struct Expect {
    int id;
    std::string region;  // the dog's set is whichever was next
    int order;
  };
  // Regions are matched as parts of names. The dog's entry starts with the slash because the set's
  // name in front of it can differ from run to run.
  const std::vector<Expect> expected = {
      {0, "bubble/blue", 1200}, {1, "bubble/red", 1200}, {2, "bubble/yellow", 1200}, {10, "/blue_dog", 1300}};
  for (const game::Bubble* b : placed) {
    const auto e =
        std::find_if(expected.begin(), expected.end(), [&](const Expect& x) { return x.id == b->BehaviourId(); });
    ASSERT_NE(e, expected.end()) << b->BehaviourId();
    const Vec2 at = b->GetNode().Position().XY();
    // Kind, place, region and order must all agree, and exactly one command may do so: none means
    // the bubble is missing, two that it is drawn twice.
    const auto shown = std::count_if(commands.begin(), commands.end(), [&](const DrawCommand* c) {
      return c->kind == DrawCommand::Kind::Sprite && Same(c->world.Translation(), at) &&
             c->region.find(e->region) != std::string::npos && c->order == e->order;
    });
    EXPECT_EQ(shown, 1) << e->region;
  }
  // Counted over the whole list and not by place: the three plain bubbles and the one dog are the
  // only commands at these two orders, so nothing else in the scene may use them.
  EXPECT_EQ(std::count_if(commands.begin(), commands.end(), [](const DrawCommand* c) { return c->order == 1200; }), 3);
  EXPECT_EQ(std::count_if(commands.begin(), commands.end(), [](const DrawCommand* c) { return c->order == 1300; }), 1);

  // Back to front: scenery, walls, the dog and its queue, bubbles, then text.
  EXPECT_EQ(commands.front()->order, GameRenderer::kBackgroundOrder);
  // Gives an index, or the size of the list when nothing matches. With the text's index checked
  // against that size, the chain wall < dog < bubble < text also proves that each of them was
  // found.
  auto firstOf = [&](auto pred) { return std::find_if(commands.begin(), commands.end(), pred) - commands.begin(); };
  const auto wall = firstOf([](const DrawCommand* c) { return c->region == "scene/wall"; });
  const auto dog = firstOf([](const DrawCommand* c) { return c->region == "cannon_dog/body"; });
  const auto bubble = firstOf([](const DrawCommand* c) { return c->order == 1200; });
  const auto text = firstOf([](const DrawCommand* c) { return c->kind == DrawCommand::Kind::Text; });
  ASSERT_LT(text, static_cast<std::ptrdiff_t>(commands.size()));
  EXPECT_LT(wall, dog);
  EXPECT_LT(dog, bubble);
  EXPECT_LT(bubble, text);
  EXPECT_EQ(
      std::count_if(commands.begin(), commands.end(), [](const DrawCommand* c) { return c->region == "scene/wall"; }),
      2);

  // The counter shows the cannon's text, at the counter's place.
  const engine::Node* counter = game_.Runtime().FindRoot("Cannon")->Find("BulletCount");
  ASSERT_NE(counter, nullptr);
  const std::string& shots = counter->GetComponent<game::UiText>()->Text();
  ASSERT_FALSE(shots.empty());
  // Being last in the sorted list means that nothing in the scene covers the counter.
  EXPECT_EQ(commands.back()->text, shots);
  EXPECT_TRUE(Same(commands.back()->centre, counter->Position().XY()));

  // No art: the atlas's absence is said, and what it lacks is said once each.
  EXPECT_TRUE(log.Contains("atlas.json"));
  // Collecting names a region without looking for its picture; the complaint about a missing one
  // comes with the first Draw.
  EXPECT_EQ(log.Count("\"bubble/blue\""), 0);  // nothing drawn yet
}

TEST_F(GameDrawing, WithoutArtBubblesAreDiscsOfTheirColour) {
  LogCapture log;
  GameRenderer drawing(game_.Runtime(), noArt_.Str());
  // The world alone: the interface's pass has its own test.
  game_.Runtime().FindRoot(GameRenderer::kCanvasRoot)->SetActive(false);
  NullRenderer screen(540, 960);
  drawing.Draw(screen);
  // The second frame shows two things: the recorded calls are those of the latest frame, or each
  // disc would be found twice, and a missing picture is not complained about again.
  drawing.Draw(screen);
  EXPECT_EQ(screen.FramesBegun(), 2);
  EXPECT_EQ(screen.ClearColour(), GameRenderer::kSky);
  for (const game::Bubble* b : Placed()) {
    // Leaves out the dog, whose id is 10: the plain colours checked here belong to ids 0 to 6.
    if (b->BehaviourId() > 6) continue;
    const Rgba colour = game::PlaceholderArt::BubbleColour(b->BehaviourId());
    const Vec2 at = b->GetNode().Position().XY();
    // The colour is part of the match, so other circles drawn at the same place in another colour
    // do not count.
    const auto discs = std::count_if(screen.Calls().begin(), screen.Calls().end(), [&](const NullRenderer::Call& c) {
      return c.kind == Kind::Circle && Same(c.position, at) && c.colour == colour;
    });
    EXPECT_EQ(discs, 1) << b->BehaviourId();
  }
  EXPECT_EQ(log.Count("\"bubble/blue\""), 1);
  EXPECT_EQ(log.Count("\"cannon_dog/head\""), 1);
  // The last call is the counter's text.
  ASSERT_FALSE(screen.Calls().empty());
  EXPECT_EQ(screen.Calls().back().kind, Kind::Text);
}

TEST_F(GameDrawing, TheInterfaceIsDrawnOverTheWorldInItsLayoutUnitsAndTheCounterOverBoth) {
  GameRenderer drawing(game_.Runtime(), noArt_.Str());
  engine::Node* canvas = game_.Runtime().FindRoot(GameRenderer::kCanvasRoot);
  ASSERT_NE(canvas, nullptr);
  engine::Node* hud = canvas->Find("Hud");
  ASSERT_NE(hud, nullptr);
  // Switched on by hand, as its top bar is what the search below looks for.
  hud->SetActive(true);
  NullRenderer screen(540, 960);
  // What the world alone draws comes first.
  canvas->SetActive(false);
  drawing.Draw(screen);
  // A copy, because the next Draw replaces the recorded calls.
  const std::vector<NullRenderer::Call> worldCalls = screen.Calls();
  canvas->SetActive(true);

  engine::FrameRateCounter counter;
  // 30 ticks of 1/60 s make half a second, enough for the counter to settle on the 60 it shows
  // below.
  for (int i = 0; i < 30; ++i) counter.Tick(1.0 / 60);
  counter.SetVisible(true);
  drawing.Draw(screen, &counter);
  EXPECT_EQ(screen.FramesBegun(), 2);
  EXPECT_EQ(screen.FramesEnded(), 2);
  const std::size_t world = worldCalls.size();
  const auto& calls = screen.Calls();
  // The counter adds two calls, its plate and its text, so more than world + 2 means that the
  // interface drew something as well.
  ASSERT_GT(calls.size(), world + 2);
  // The world's calls must come back as an unchanged prefix: the interface may only add after
  // them.
  for (std::size_t i = 0; i < world; ++i) {
    EXPECT_EQ(calls[i].kind, worldCalls[i].kind) << i;
    EXPECT_TRUE(Same(calls[i].position, worldCalls[i].position)) << i;
  }
  // The top bar, 112 units high across the top of a 720 x 1280 layout, stands in as a block.
  const auto bar =
      std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(world), calls.end(), [](const NullRenderer::Call& c) {
        return Same(c.size, {720.0f, 112.0f});
      });
  ASSERT_NE(bar, calls.end());
  // Layout units run from the middle of the screen with y up. The top edge is at 1280 / 2 = 640
  // and the bar's middle is 112 / 2 = 56 below it, at 584.
  EXPECT_TRUE(Same(bar->position, {0.0f, 584.0f})) << bar->position.x << "," << bar->position.y;
  // Last of all, in the world's view again: the counter's plate and line.
  EXPECT_EQ(calls[calls.size() - 2].kind, Kind::RoundedRect);
  EXPECT_EQ(calls.back().kind, Kind::Text);
  EXPECT_EQ(calls.back().text, "60 fps");
  // The interface is drawn in a view of its own, so the world's view has to be set again before
  // the counter, whose sizes are in world units.
  EXPECT_EQ(screen.View().halfHeight, GameRenderer::ViewFor(540, 960).halfHeight);

  // Hidden, the counter draws nothing.
  counter.SetVisible(false);
  drawing.Draw(screen, &counter);
  EXPECT_NE(screen.Calls().back().text, "60 fps");
}

TEST_F(GameDrawing, RegionsOfTheAtlasAreDrawnAsSprites) {
  TempDir art;
  // An opaque white picture of 8 x 8 pixels with four bytes each; the test looks at regions and
  // places, not at colours.
  std::vector<std::uint8_t> px(8 * 8 * 4, 255);
  engine::Image::FromStraight(px.data(), 8, 8).WritePng((art.Path() / "atlas.png").string());
  // At 10 pixels to a unit the background is just 0.8 units wide and high, so it has to be scaled
  // up to fill the view.
  art.Write("atlas.json", R"({"pixelsPerUnit": 10, "pages": ["atlas.png"], "regions": {
      "bubble/red": {"x": 0, "y": 0, "w": 4, "h": 4}, "scene/background": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
  // Built after both files are written, since it reads the atlas from this folder.
  GameRenderer drawing(game_.Runtime(), art.Str());
  ASSERT_FALSE(drawing.Atlas().Empty());
  NullRenderer screen(540, 960);
  drawing.Draw(screen);
  const auto& calls = screen.Calls();
  ASSERT_FALSE(calls.empty());
  // The background covers the whole view.
  EXPECT_EQ(calls[0].kind, Kind::Sprite);
  EXPECT_EQ(calls[0].region, "scene/background");
  // A 540 x 960 view is 2 * 5 = 10 units high and 10 * 540 / 960 = 5.625 wide. Larger is fine, as
  // a square picture must overhang one side to cover the other.
  EXPECT_GE(calls[0].size.x, 5.625f - 1e-4f);
  EXPECT_GE(calls[0].size.y, 10.0f - 1e-4f);
  const game::Bubble* red = nullptr;
  for (const game::Bubble* b : Placed()) {
    if (b->BehaviourId() == 1) red = b;
  }
  ASSERT_NE(red, nullptr);
  // The same bubble that is a disc without art is now a sprite, because its region is in the
  // atlas.
  const auto sprites = std::count_if(calls.begin(), calls.end(), [&](const NullRenderer::Call& c) {
    return c.kind == Kind::Sprite && c.region == "bubble/red" && Same(c.position, red->GetNode().Position().XY());
  });
  EXPECT_EQ(sprites, 1);
}

TEST_F(GameDrawing, AFallingBubbleGoesInFrontAndHiddenThingsAreNotDrawn) {
  GameRenderer drawing(game_.Runtime(), noArt_.Str());
  game::Bubble* blue = nullptr;
  for (const game::Bubble* b : Placed()) {
    // Placed hands out const pointers, and this test has to change the bubble.
    if (b->BehaviourId() == 0) blue = const_cast<game::Bubble*>(b);
  }
  ASSERT_NE(blue, nullptr);
  blue->Fall({});
  // No step lies between the fall and this collection, so the new order has to apply at once and
  // not from the next frame.
  auto commands = Commands(drawing);
  const auto falling =
      std::find_if(commands.begin(), commands.end(), [](const DrawCommand* c) { return c->order == 1500; });
  ASSERT_NE(falling, commands.end());
  EXPECT_EQ((*falling)->region, "bubble/blue");
  // Looks from the falling bubble to the end of the list: a resting bubble or dog there would be
  // drawn over it.
  EXPECT_TRUE(
      std::none_of(falling, commands.end(), [](const DrawCommand* c) { return c->order == 1200 || c->order == 1300; }));

  // A hidden bubble, an inactive dot and a hidden figure draw nothing.
  const std::size_t before = commands.size();
  blue->GetNode().SetActive(false);
  EXPECT_EQ(Commands(drawing).size(), before - 1);

  engine::Node& dot = game_.Runtime().FindRoot("AimDots")->Child(0);
  dot.GetComponent<game::AimObject>()->sprite = "aim/dot_red";
  dot.SetPosition({0.5f, -1.0f, 0.0f});
  // The dot has a picture and a place but its node is still inactive, so the count stays one short
  // for the hidden bubble alone.
  EXPECT_EQ(Commands(drawing).size(), before - 1);
  dot.SetActive(true);
  commands = Commands(drawing);
  // The hidden bubble took one command away and the dot adds one, which brings the count back to
  // where it was.
  ASSERT_EQ(commands.size(), before);
  const auto shownDot =
      std::find_if(commands.begin(), commands.end(), [](const DrawCommand* c) { return c->region == "aim/dot_red"; });
  ASSERT_NE(shownDot, commands.end());
  EXPECT_EQ((*shownDot)->order, GameRenderer::kAimDotOrder);
  EXPECT_TRUE(Same((*shownDot)->world.Translation(), {0.5f, -1.0f}));

  auto* figure = game_.Runtime().FindRoot("Cannon")->Find("Bullet-0")->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(figure, nullptr);
  const bool wasShown = figure->GetNode().ActiveSelf();
  figure->SetVisible(false);
  // Hiding the figure takes one command away if its node was active. If it was not, it had none to
  // lose and the count stays.
  EXPECT_EQ(Commands(drawing).size(), wasShown ? before - 1 : before);
}

TEST_F(GameDrawing, FlyingPicturesAndScoreTextsAreDrawnWhereTheyAreInTheirColours) {
  GameRenderer drawing(game_.Runtime(), noArt_.Str());
  engine::Node& ui = *game_.Runtime().FindRoot("Ui");
  engine::Node& star = game_.Runtime().CreateNode("FlyingStar", &ui);
  star.SetPosition({1.0f, 2.0f, 0.0f});
  star.SetLocalScale({0.5f, 0.5f, 1.0f});
  auto& sprite = star.AddComponent<engine::SpriteRenderer>();
  sprite.SetRegion("fly/star");
  // The node's scale of 0.5 applies to this size, so 0.8 x 0.6 is drawn as 0.4 x 0.3.
  sprite.SetSize({0.8f, 0.6f});
  sprite.SetSortingOrder(1700);
  sprite.SetAlpha(0.25f);

  game::UiManager::Instance()->ShowScoreText(1, 50, {-1.0f, 0.5f, 0.0f});
  game_.Step(12);  // past the pop, so the text stands at full size

  const auto commands = Commands(drawing);
  const auto flying =
      std::find_if(commands.begin(), commands.end(), [](const DrawCommand* c) { return c->region == "fly/star"; });
  ASSERT_NE(flying, commands.end());
  EXPECT_EQ((*flying)->order, 1700);
  EXPECT_TRUE(Same((*flying)->world.Translation(), {1.0f, 2.0f}));
  EXPECT_TRUE(Same((*flying)->size, {0.4f, 0.3f}));
  EXPECT_FLOAT_EQ((*flying)->colour.a, 0.25f);

  // The score: its outline ring first, then the fill of the red bubble's font on top.
  std::vector<const DrawCommand*> score;
  std::copy_if(commands.begin(), commands.end(), std::back_inserter(score),
               [](const DrawCommand* c) { return c->kind == DrawCommand::Kind::Text && c->text == "50"; });
  // The number is written nine times at the same order: eight copies for the ring and the fill
  // after them. The fill has to stay last or the ring would cover it.
  ASSERT_EQ(score.size(), 9u);
  // The text was asked for with bubble id 1, yet its font is the entry at 2: ids and font entries
  // are one apart.
  const game::ScoreFont& red = game::GameDatas::Instance().scoreBubbleFonts.at(2);
  EXPECT_EQ(score.back()->colour.r, red.fill.r);
  EXPECT_EQ(score.back()->colour.g, red.fill.g);
  EXPECT_EQ(score.front()->colour.r, red.outline.r);
  EXPECT_TRUE(Same(score.back()->centre, {-1.0f, 0.5f}));
  // Switching off the component is enough to stop the drawing, though its node stays active.
  sprite.SetEnabled(false);
  const auto hidden = Commands(drawing);
  EXPECT_TRUE(std::none_of(hidden.begin(), hidden.end(), [](const DrawCommand* c) { return c->region == "fly/star"; }));
}

TEST_F(GameDrawing, ABoosterAimMarksWhatItReachesOverTheBubblesAndUnderTheDots) {
  GameRenderer drawing(game_.Runtime(), noArt_.Str());
  // A level in play, so the cannon has shots to aim.
  const game::LevelJSON level = GameFixture::Level({"0.1.2", ".A"});
  game::Gameplay::Instance()->StartLevel(level, false, false, false);
  game_.SkipOpening();
  game::BubbleCannon& cannon = *game::BubbleCannon::Instance();
  // Both the cannon and the grid have to be ready. The cap of 600 steps keeps a level that never
  // gets there from hanging the test; the check after it then fails.
  for (int i = 0; i < 600 && !(cannon.IsCanShoot() && game_.Grid().IsReadyForNextShot()); ++i) game_.Step();
  ASSERT_TRUE(cannon.CanEquipItemSupport(game::BehaviourDictionary::TYPE_FIRE));
  cannon.WaitingSupportCharacter();
  cannon.EquipItemSupport(game::BehaviourDictionary::TYPE_FIRE, {2.0f, -3.0f, 0.0f});
  // The booster is not ready to fire as soon as it is equipped, so the game runs on until the
  // cannon can shoot, and then the first shot in line must be the booster.
  for (int i = 0; i < 120 && !cannon.IsCanShoot(); ++i) game_.Step();
  ASSERT_EQ(cannon.BulletIds().front(), game::BehaviourDictionary::TYPE_FIRE);
  engine::Input& input = game_.Runtime().GetInput();
  input.BeginFrame();
  // Pointer input is in screen positions, so the world point is converted through the main camera.
  // The step that follows is what turns the press into an aiming line.
  input.PressPointer(engine::Camera::Main()->WorldToScreen({0.3f, 2.0f, 0.0f}));
  game_.Step();
  ASSERT_TRUE(cannon.Aim().IsShowLineShot());

  struct Marker {
    const char* region;
    const std::vector<engine::Vec3>& wanted;
    float size;  // of a 0.72-unit cell
  };
  const float cell = game_.Matrix().BubbleSize();
  // The last value is the marker's size in cells: the cell marker fills one cell, and the bubble
  // marker keeps the ratio of its own size to the cell size it was designed for.
  const std::vector<Marker> kinds = {{"aim/focus_bubble", cannon.Aim().PositionsEffectFocus1(),
                                      GameRenderer::kFocusBubbleSize / GameRenderer::kFocusCellSize},
                                     {"aim/focus_cell", cannon.Aim().PositionsEffectFocus2(), 1.0f}};
  const auto commands = Commands(drawing);
  for (const Marker& k : kinds) {
    SCOPED_TRACE(k.region);
    // An empty list would match an equally empty drawing and prove nothing.
    ASSERT_FALSE(k.wanted.empty());
    std::vector<const DrawCommand*> drawn;
    for (const DrawCommand* c : commands) {
      if (c->region == k.region) drawn.push_back(c);
    }
    ASSERT_EQ(drawn.size(), k.wanted.size());
    // Markers are compared by index, so commands of equal order must leave the sort in the order
    // they were collected.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i]->order, GameRenderer::kFocusOrder);
      EXPECT_TRUE(std::fabs(drawn[i]->world.Translation().x - k.wanted[i].x) < 1e-3f &&
                  std::fabs(drawn[i]->world.Translation().y - k.wanted[i].y) < 1e-3f)
          << "marker " << i;
      // As big as the grid's cells, breathing up to kFocusPulse bigger.
      const float scale = drawn[i]->size.x / (cell * k.size);
      EXPECT_GE(scale, 1.0f - 1e-4f);
      EXPECT_LE(scale, 1.0f + GameRenderer::kFocusPulse + 1e-4f);
    }
  }
  EXPECT_LT(GameRenderer::kFocusOrder, GameRenderer::kAimDotOrder);
  EXPECT_GT(GameRenderer::kFocusOrder, 1300);

  // Taken away with the line.
  cannon.RemoveLine();
  // rfind from position 0 finds the text only at the very start, so npos means that the region
  // does not begin with it.
  for (const DrawCommand* c : Commands(drawing)) EXPECT_EQ(c->region.rfind("aim/focus", 0), std::string::npos);
}

TEST(GameRendererBackground, TheSkyAndHillsComeUpWithTheWorldThroughTheOpeningSweepWithNoBand) {
  GameFixture game(4);
  // A tall level: the camera starts well above the field and sweeps down.
  std::vector<std::string> rows(14, "01234560123");
  const game::LevelJSON level = GameFixture::Level(rows);
  game::Gameplay::Instance()->Session().StartSession(level, false, false);
  if (auto* ui = game::UiManager::Instance(); ui != nullptr && ui->worldPanel != nullptr) {
    ui->worldPanel->GetNode().SetActive(false);
  }
  game.Grid().PopulateGrid(level, true);
  // Uses the default art folder, because the background's picture and its edge rows are what is
  // measured here.
  GameRenderer drawing(game.Runtime());
  ASSERT_FALSE(drawing.Atlas().Empty());
  const engine::Node& camera = game::ChangeSizeCamera::Instance()->GetNode();
  const float rest = game::ChangeSizeCamera::OriginPosition().y;
  struct Frame {
    float camera;      // above its place, world units
    float background;  // the picture's middle against the view's, world units
    float field;       // the grid's top row against the view's middle
  };
  std::vector<Frame> frames;
  // Eight seconds at 60 frames a second, long enough for the camera to come to rest before the
  // last frame.
  for (int i = 0; i < 60 * 8; ++i) {
    game.Step();
    const engine::RenderView view = GameRenderer::ViewFor(540, 960);
    drawing.Collect(view);
    const DrawCommand* picture = nullptr;
    // What the background covers of the view's height, the picture and its
    // edge rows carried on together.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const DrawCommand* c : drawing.List().Sorted()) {
      if (c->region != "scene/background") continue;
      // Edge rows are marked as pieces. The one command that is not is the picture itself, whose
      // middle is followed from frame to frame.
      if (!c->piece) picture = c;
      lowest = std::min(lowest, c->world.ty - 0.5f * c->size.y);
      highest = std::max(highest, c->world.ty + 0.5f * c->size.y);
    }
    ASSERT_NE(picture, nullptr) << i;
    ASSERT_LE(lowest, view.centre.y - view.halfHeight) << "a band under the background, frame " << i;
    ASSERT_GE(highest, view.centre.y + view.halfHeight) << "a band over the background, frame " << i;
    const game::Bubble* top = game.At(0);
    ASSERT_NE(top, nullptr);
    // Background and field are taken against the view's middle, so the numbers say how things move
    // on the screen and not in the world.
    frames.push_back(
        {camera.Position().y - rest, picture->world.ty - view.centre.y, top->GetNode().Position().y - view.centre.y});
  }
  // The sweep happened, and ended at the camera's place.
  const auto high = std::max_element(frames.begin(), frames.end(),
                                     [](const Frame& a, const Frame& b) { return a.camera < b.camera; });
  ASSERT_GT(high->camera, 3.0f);
  EXPECT_NEAR(frames.back().camera, 0.0f, 1e-4f);
  // Up high the scenery is lower in the view than at rest, and it rises as
  // the camera comes down: the way the field goes, more slowly.
  EXPECT_LT(high->background, -1.0f);
  EXPECT_NEAR(frames.back().background, 0.0f, 1e-4f) << "at rest it covers the view as it always did";
  // Compares each frame with the one before it, up to the end of the run.
  for (auto f = high + 1; f != frames.end(); ++f) {
    const Frame& before = *(f - 1);
    EXPECT_GE(f->background, before.background - 1e-5f);
    const float scenery = f->background - before.background;
    const float field = f->field - before.field;
    // Frames in which the field hardly moves are left out, as the scenery's smaller share would be
    // lost in rounding. In the others the scenery must move the same way but by less: if the field
    // rises 0.05, the scenery rises by something between 0 and 0.05.
    if (field > 1e-3f) {
      EXPECT_GT(scenery, 0.0f);
      EXPECT_LT(scenery, field);
    }
  }
}

TEST(GameRendererTitle, TheTitleSceneShowsTheSkyAndTheName) {
  // Declared before the runtime so that the data folder is still there while the runtime is being
  // destroyed.
  TempDir data;
  engine::RuntimeConfig config;
  config.assetsDir = MORVELINTA_TEST_ASSETS;
  config.dataDir = data.Str();
  engine::Runtime runtime(config);
  game::Game gameRoot(runtime);
  gameRoot.Start();
  runtime.Step();
  TempDir noArt;
  GameRenderer drawing(runtime, noArt.Str());
  // Half of 540 x 960 each way and so the same shape: the view's half height stays 5, since the
  // shape and not the number of pixels decides it.
  NullRenderer screen(270, 480);
  // The world's part (the title's interface aside) ends with the name.
  if (engine::Node* canvas = runtime.FindRoot(GameRenderer::kCanvasRoot)) canvas->SetActive(false);
  drawing.Draw(screen);
  ASSERT_FALSE(screen.Calls().empty());
  EXPECT_EQ(screen.Calls().back().kind, Kind::Text);
  EXPECT_EQ(screen.Calls().back().text, "Morvelinta");
  EXPECT_EQ(screen.View().halfHeight, 5.0f);
  gameRoot.Quit();
}

}  // namespace
