// Raycasts, buttons and the over-UI test, with the pointer fed through the
// engine's Input as the window feeds it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycaster.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::Node;
using engine::UiImage;
using engine::Vec2;
using ui_test::Layout;
using ui_test::UiScene;

// Screen 720 x 1280 at scale 1: canvas (x, y) is screen (360 + x, 640 - y).
Vec2 Screen(float x, float y) { return {360.0f + x, 640.0f - y}; }

// Anchored to all four corners of its parent with no extra size, so it covers the parent whole; on
// the root that is the full 720 x 1280 screen.
const Layout kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// Returns the node's name rather than the graphic, with "nothing" standing for a null hit, so a
// miss compares and prints like any other answer. No test node may itself be called "nothing".
std::string HitName(UiScene& scene, Vec2 canvasPoint) {
  const engine::Graphic* hit = engine::UiRaycaster::TopMost(*scene.canvas, Screen(canvasPoint.x, canvasPoint.y));
  return hit != nullptr ? hit->GetNode().Name() : "nothing";
}

TEST(UiRaycast, FindsTheTopMostTargetInDrawingOrder) {
  struct Case {
    std::string name;
    std::function<void(UiScene&)> build;
    Vec2 point;
    std::string hit;
  };
  // A and B overlap around the centre; B comes later.
  const auto twoImages = [](UiScene& s) {
    // Both are 200 x 100 and 50 off centre: A covers x -150 to 50, B covers -50 to 150, both y -50
    // to 50. So x 0 lies in both, x -120 in A alone, and (150, 50) is B's very corner.
    s.AddImage("A", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 0}, {200, 100}});
    s.AddImage("B", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {200, 100}});
  };
  // Makes a scene builder that lays out A and B and then alters B. The captures are copies because
  // the builder is stored in the table and runs after this call has returned. At (0, 0) the answer
  // then tells whether B still catches: "B" if so, "A" if the ray falls through.
  const auto withB = [twoImages](std::function<void(Node&)> change) {
    return [twoImages, change](UiScene& s) {
      twoImages(s);
      change(*s.root->Find("B"));
    };
  };
  const std::vector<Case> cases = {
      {"later sibling on top", twoImages, {0, 0}, "B"},
      {"only the earlier one there", twoImages, {-120, 0}, "A"},
      {"nothing there", twoImages, {0, 300}, "nothing"},
      {"edge included", twoImages, {150, 50}, "B"},
      {"child over its parent",
       [](UiScene& s) {
         UiImage& parent = s.AddImage("Parent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
         s.AddImage(parent.GetNode(), "Child", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
       },
       {10, 10},
       "Child"},
      {"a parent's later sibling over its child",
       [](UiScene& s) {
         UiImage& parent = s.AddImage("Parent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
         s.AddImage(parent.GetNode(), "Child", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
         // Cover comes after Parent among the root's children, so it is drawn after Parent's whole
         // subtree; being a child does not lift Child above it.
         s.AddImage("Cover", kFull);
       },
       {10, 10},
       "Cover"},
      {"inactive node ignored", withB([](Node& b) { b.SetActive(false); }), {0, 0}, "A"},
      {"under an inactive parent ignored",
       [](UiScene& s) {
         s.AddImage("A", kFull);
         // Hidden has no graphic of its own, and B's own active flag is left alone; A is hit only
         // if the state of B's ancestors counts.
         engine::RectTransform& group = s.Add("Hidden", kFull);
         s.AddImage(group.GetNode(), "B", kFull);
         group.GetNode().SetActive(false);
       },
       {0, 0},
       "A"},
      {"group that lets raycasts through",
       withB([](Node& b) { b.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }),
       {0, 0},
       "A"},
      {"a disabled group has no say",
       withB([](Node& b) {
         auto& g = b.AddComponent<CanvasGroup>();
         g.SetBlocksRaycasts(false);
         g.SetEnabled(false);
       }),
       {0, 0},
       "B"},
      {"not a raycast target", withB([](Node& b) { b.GetComponent<UiImage>()->SetRaycastTarget(false); }), {0, 0}, "A"},
      {"graphic disabled", withB([](Node& b) { b.GetComponent<UiImage>()->SetEnabled(false); }), {0, 0}, "A"},
      {"see-through still catches", withB([](Node& b) { b.GetComponent<UiImage>()->SetAlpha(0.0f); }), {0, 0}, "B"},
      {"scaled to nothing",
       withB([](Node& b) {
         b.SetLocalScale({0, 0, 1});
       }),
       {0, 0},
       "A"},
      {"scaled down misses outside its new size",
       withB([](Node& b) {
         // The scale works about the pivot at x 50: 200 x 100 shrinks to 50 x 25, which covers x
         // 25 to 75. The point at x 0 now misses B and reaches A.
         b.SetLocalScale({0.25f, 0.25f, 1});
       }),
       {0, 0},
       "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each row, gone at the end of the pass: two runtimes must not live at once,
    // and no row may see another's nodes.
    UiScene scene;
    c.build(scene);
    EXPECT_EQ(HitName(scene, c.point), c.hit);
  }
}

// Turned by 90 degrees, the 200 x 20 bar covers x -10 to 10 and y -100 to 100. (0, 80) is inside
// only with the turn, (80, 0) only without it, so a hit test against the unturned rectangle fails
// both checks.
TEST(UiRaycast, ATurnedRectangleIsHitWhereItLies) {
  UiScene scene;
  UiImage& bar = scene.AddImage("Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}});
  bar.GetNode().SetLocalRotation(90.0f);
  EXPECT_EQ(HitName(scene, {0, 80}), "Bar");
  EXPECT_EQ(HitName(scene, {80, 0}), "nothing");
}

TEST(UiRaycast, ADisabledCanvasCatchesNothing) {
  UiScene scene;
  scene.AddImage("A", kFull);
  scene.canvas->SetEnabled(false);
  EXPECT_EQ(HitName(scene, {0, 0}), "nothing");
}

// Two buttons side by side: A left of centre, B right of it.
struct TwoButtons {
  TwoButtons() {
    a = &AddButton("A", -150.0f);
    b = &AddButton("B", 150.0f);
  }
  // The listeners copy the name, since the argument may be a temporary, but keep a pointer to this
  // struct, so a TwoButtons must not be copied or moved once built. At 200 wide, A covers x -250
  // to -50 and B 50 to 250.
  Button& AddButton(const std::string& name, float x) {
    UiImage& image = scene.AddImage(name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {200, 100}});
    Button& button = image.GetNode().AddComponent<Button>();
    button.AddOnClick([this, name] { log.push_back(name + " click"); });
    button.AddOnPointerDown([this, name] { log.push_back(name + " down"); });
    button.AddOnPointerUp([this, name] { log.push_back(name + " up"); });
    return button;
  }
  UiScene scene;
  Button* a = nullptr;
  Button* b = nullptr;
  std::vector<std::string> log;
};

const Vec2 kOnA = Screen(-150, 0);
const Vec2 kOnB = Screen(150, 0);
const Vec2 kOffBoth = Screen(0, 300);

TEST(UiButton, ClicksOnlyWhenPressedAndReleasedOnIt) {
  struct Step {
    enum Kind { Press, Move, Release, Tap } kind;
    Vec2 at;
  };
  struct Case {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::string> log;
  };
  // The expected logs fix the order too: up comes before click. A release elsewhere still gives
  // the pressed button its up, and a press that began beside the buttons stays dead when it slides
  // onto one.
  const std::vector<Case> cases = {
      {"press and release on A", {{Step::Press, kOnA}, {Step::Release, kOnA}}, {"A down", "A up", "A click"}},
      {"press on A, release on B", {{Step::Press, kOnA}, {Step::Release, kOnB}}, {"A down", "A up"}},
      {"press on B, release on A", {{Step::Press, kOnB}, {Step::Release, kOnA}}, {"B down", "B up"}},
      {"off A and back before the release",
       {{Step::Press, kOnA}, {Step::Move, kOffBoth}, {Step::Move, kOnB}, {Step::Move, kOnA}, {Step::Release, kOnA}},
       {"A down", "A up", "A click"}},
      {"press beside, slide onto A", {{Step::Press, kOffBoth}, {Step::Move, kOnA}, {Step::Release, kOnA}}, {}},
      {"press and release within one frame", {{Step::Tap, kOnA}}, {"A down", "A up", "A click"}},
      {"two clicks",
       {{Step::Tap, kOnB}, {Step::Press, kOnB}, {Step::Release, kOnB}},
       {"B down", "B up", "B click", "B down", "B up", "B click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoButtons ui;
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Press: ui.scene.Press(s.at); break;
        case Step::Move: ui.scene.Move(s.at); break;
        case Step::Release: ui.scene.Release(s.at); break;
        case Step::Tap: ui.scene.Tap(s.at); break;
      }
    }
    EXPECT_EQ(ui.log, c.log);
    EXPECT_FALSE(ui.a->IsPressed());
    EXPECT_FALSE(ui.b->IsPressed());
  }
}

TEST(UiButton, APressHoldsTheButtonWhereverThePointerGoes) {
  TwoButtons ui;
  ui.scene.Press(kOnA);
  EXPECT_TRUE(ui.a->IsPressed());
  EXPECT_EQ(ui.scene.events->PressedButton(), ui.a);
  ui.scene.Move(kOnB);
  ui.scene.Move(kOffBoth);
  // A frame with no pointer event: holding still must not end the press either.
  ui.scene.Frame([] {});
  EXPECT_TRUE(ui.a->IsPressed());
  EXPECT_FALSE(ui.b->IsPressed());
  ui.scene.Release(kOffBoth);
  EXPECT_FALSE(ui.a->IsPressed());
  EXPECT_EQ(ui.scene.events->PressedButton(), nullptr);
}

TEST(UiButton, APopupOverAButtonBlocksItUnlessItLetsTouchesThrough) {
  struct Case {
    std::string name;
    std::function<void(Node& popup)> change;
    bool clicks;
  };
  const std::vector<Case> cases = {
      {"popup shown", [](Node&) {}, false},
      {"popup hidden", [](Node& p) { p.SetActive(false); }, true},
      {"popup lets touches through", [](Node& p) { p.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, true},
      {"popup faded out but still there", [](Node& p) { p.AddComponent<CanvasGroup>().SetAlpha(0.0f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoButtons ui;
    // A clear full-screen backdrop with a window on it, as popups are made.
    UiImage& popup = ui.scene.AddImage("Popup", kFull);
    popup.SetColour({0, 0, 0, 0});
    // 500 x 400 about the centre covers A and B both, so kOnA lies under the window as well as the
    // backdrop. The change below is made on the popup's root and must reach this child.
    ui.scene.AddImage(popup.GetNode(), "Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 400}});
    c.change(popup.GetNode());
    ui.scene.Press(kOnA);
    ui.scene.Release(kOnA);
    const std::vector<std::string> clicked = {"A down", "A up", "A click"};
    EXPECT_EQ(ui.log, c.clicks ? clicked : std::vector<std::string>{});
  }
}

TEST(UiButton, AButtonThatIsNotInteractableTakesNoPress) {
  struct Case {
    std::string name;
    std::function<void(TwoButtons&)> change;
  };
  const std::vector<Case> cases = {
      {"itself", [](TwoButtons& ui) { ui.a->SetInteractable(false); }},
      {"a group above it", [](TwoButtons& ui) { ui.a->GetNode().AddComponent<CanvasGroup>().SetInteractable(false); }},
      {"the component disabled", [](TwoButtons& ui) { ui.a->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoButtons ui;
    c.change(ui);
    ui.scene.Press(kOnA);
    EXPECT_FALSE(ui.a->IsPressed());
    ui.scene.Release(kOnA);
    EXPECT_TRUE(ui.log.empty());
    // Its graphic still counts as UI: the play field must not take the touch.
    ui.scene.runtime.GetInput().MovePointer(kOnA);
    EXPECT_TRUE(ui.scene.runtime.GetInput().IsPointerOverUi());
  }
}

TEST(UiButton, BecomingNotInteractableWhileHeldGivesNoClick) {
  TwoButtons ui;
  ui.scene.Press(kOnA);
  ui.a->SetInteractable(false);
  ui.scene.Release(kOnA);
  // The up still comes, so a listener that reacted to the down can undo it; the click alone is
  // withheld.
  EXPECT_EQ(ui.log, (std::vector<std::string>{"A down", "A up"}));
}

TEST(UiButton, AButtonHiddenByItsOwnPressEndsThePressSafely) {
  TwoButtons ui;
  // Hides the button from inside its own down event. The press is dropped within the same frame,
  // and the later release brings neither up nor click.
  ui.a->AddOnPointerDown([&ui] { ui.a->GetNode().SetActive(false); });
  ui.scene.Press(kOnA);
  EXPECT_FALSE(ui.a->IsPressed());
  EXPECT_EQ(ui.scene.events->PressedButton(), nullptr);
  ui.scene.Release(kOnA);
  EXPECT_EQ(ui.log, (std::vector<std::string>{"A down"}));
}

TEST(UiButton, AButtonDestroyedWhileHeldIsForgotten) {
  TwoButtons ui;
  ui.scene.Press(kOnA);
  // The node lives until the frame ends, so ui.a dangles after the next line; from there on the
  // checks go through the event system and the log.
  ui.scene.runtime.Destroy(ui.a->GetNode());
  ui.scene.Frame([] {});  // a frame with the pointer held still; the node goes at its end
  EXPECT_EQ(ui.scene.events->PressedButton(), nullptr);
  ui.scene.Release(kOnA);
  EXPECT_EQ(ui.log, (std::vector<std::string>{"A down"}));
}

TEST(UiButton, TheGraphicsOfItsChildrenPressItToo) {
  TwoButtons ui;
  // Icon lies over A's centre, so it and not A's own image is the graphic hit; the press has to be
  // passed up to the button on the parent.
  ui.scene.AddImage(ui.a->GetNode(), "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
  ui.scene.Tap(kOnA);
  EXPECT_EQ(ui.log, (std::vector<std::string>{"A down", "A up", "A click"}));
}

// Records, in its own update, what the UI has done this frame.
class ClickReader : public engine::Component {
 public:
  // Borrowed, and read on each update: it must point at a live counter before the first Step.
  const int* clicks = nullptr;
  std::vector<int> seen;

 protected:
  void OnUpdate() override { seen.push_back(*clicks); }
};

TEST(UiButton, ClicksAreHandledBeforeTheFramesUpdatesReadInput) {
  engine::Runtime runtime;
  runtime.SetScreenSize({720, 1280});
  // Made before the UI, so it updates first among components.
  auto& reader = runtime.CreateNode("Game").AddComponent<ClickReader>();
  engine::Node& root = runtime.CreateNode("Canvas");
  root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::UiEventSystem>();
  engine::RectTransform& rect = engine::RectTransform::Create(root, "Button");
  rect.GetNode().AddComponent<UiImage>();
  int clicks = 0;
  rect.GetNode().AddComponent<Button>().AddOnClick([&clicks] { ++clicks; });
  reader.clicks = &clicks;
  runtime.GetInput().BeginFrame();
  runtime.GetInput().PressPointer(Screen(0, 0));
  runtime.Step();
  runtime.GetInput().BeginFrame();
  runtime.GetInput().ReleasePointer(Screen(0, 0));
  runtime.Step();
  // One entry a frame: 0 after the press, 1 after the release. The reader was created first, so a
  // UI handled in plain update order would give 0 twice.
  EXPECT_EQ(reader.seen, (std::vector<int>{0, 1}));
}

TEST(UiOverUi, InputAsksTheUiWhetherThePointerIsOverIt) {
  UiScene scene;
  engine::Input& input = scene.runtime.GetInput();
  // Hangs from the top centre, 150 high: canvas y 490 to 640, x -360 to 360. So (-359, 491) is
  // just inside its lower left corner and y 480 just below it.
  scene.AddImage("Score", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {720, 150}});
  struct Case {
    Vec2 at;
    bool over;
  };
  const std::vector<Case> cases = {
      {Screen(0, 600), true}, {Screen(-359, 491), true}, {Screen(0, 480), false}, {Screen(0, -600), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    input.MovePointer(c.at);
    // No Step runs between the move and the question: the answer goes by where the pointer is now,
    // not by the last frame's result.
    EXPECT_EQ(input.IsPointerOverUi(), c.over);
    EXPECT_EQ(scene.events->IsOverUi(c.at), c.over);
  }
  // While the pointer is pressed there, as the cannon asks.
  scene.Press(Screen(0, 600));
  EXPECT_TRUE(input.PointerDown());
  EXPECT_TRUE(input.IsPointerOverUi());
  // Without a live event system nothing is over the UI.
  scene.events->SetEnabled(false);
  EXPECT_FALSE(input.IsPointerOverUi());
  scene.events->SetEnabled(true);
  EXPECT_TRUE(input.IsPointerOverUi());
}

TEST(UiOverUi, AnyLiveCanvasCounts) {
  UiScene scene;
  scene.AddImage("Top", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {720, 100}});
  engine::Node& other = scene.runtime.CreateNode("Overlay");
  other.AddComponent<engine::Canvas>();
  other.AddComponent<engine::UiEventSystem>();
  engine::RectTransform& strip = engine::RectTransform::Create(other, "Bottom");
  // Stretches along the bottom edge, 100 high: y -640 to -540. The first canvas holds y 540 to
  // 640, so the two points that count as over the UI lie on different canvases.
  strip.SetAnchors({0, 0}, {1, 0});
  strip.SetPivot({0.5f, 0});
  strip.SetSizeDelta({0, 100});
  strip.GetNode().AddComponent<UiImage>();
  engine::Input& input = scene.runtime.GetInput();
  input.MovePointer(Screen(0, 620));
  EXPECT_TRUE(input.IsPointerOverUi());
  input.MovePointer(Screen(0, -620));
  EXPECT_TRUE(input.IsPointerOverUi());
  input.MovePointer(Screen(0, 0));
  EXPECT_FALSE(input.IsPointerOverUi());
  other.SetActive(false);
  input.MovePointer(Screen(0, -620));
  EXPECT_FALSE(input.IsPointerOverUi());
}

}  // namespace
