#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"

namespace {

using engine::Vec2;
using ui_test::Layout;
using ui_test::UiScene;

// A 720 x 1280 screen (one pixel a layout unit) whose view holds a content
// ten screens tall, with a button on it in the view's middle, and a bar over
// the top of the view.
struct ScrollScene : UiScene {
  ScrollScene() {
    engine::UiImage& viewImage = AddImage("View", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    view = &viewImage.GetNode().AddComponent<engine::ScrollView>();
    content = &Add(viewImage.GetNode(), "Content", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {720, 12800}});
    view->content = content;
    view->AddOnValueChanged([this](Vec2) { ++changes; });
    engine::UiImage& face =
        AddImage(content->GetNode(), "Button", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 640}, {200, 200}});
    button = &face.GetNode().AddComponent<engine::Button>();
    button->AddOnClick([this] { ++clicks; });
    button->AddOnPointerUp([this] { ++ups; });
    AddImage("Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 100}});
  }
  // A press, moves of dy pixels a frame, and a release, all at x 360.
  void Drag(float fromY, float dy, int frames) {
    Press({360, fromY});
    for (int i = 1; i <= frames; ++i) Move({360, fromY + dy * static_cast<float>(i)});
    Release({360, fromY + dy * static_cast<float>(frames)});
  }

  engine::ScrollView* view = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
  int ups = 0;
  int changes = 0;
};

TEST(ScrollView, TheContentFollowsADragAndCoastsToAStopAfterIt) {
  ScrollScene s;
  EXPECT_FLOAT_EQ(s.view->MinY(), 1280.0f - 12800.0f);
  // Down the screen by 20 pixels a frame: the content goes down with it.
  s.Drag(300, 20, 10);
  // The whole 200 pixels, and the first frame of coasting with the release.
  const float released = s.content->AnchoredPosition().y;
  EXPECT_LE(released, -200.0f);
  EXPECT_GT(released, -230.0f);
  EXPECT_LT(s.view->Velocity(), -100.0f);
  for (int i = 0; i < 120; ++i) s.Frame([] {});
  const float coasted = s.content->AnchoredPosition().y;
  EXPECT_LT(coasted, released - 100.0f) << "it goes on after the finger";
  for (int i = 0; i < 600; ++i) s.Frame([] {});
  EXPECT_EQ(s.view->Velocity(), 0.0f);
  EXPECT_GT(s.changes, 10);
  EXPECT_EQ(s.clicks, 0);
}

TEST(ScrollView, TheContentStaysWithinItsEnds) {
  ScrollScene s;
  // Up the screen at the bottom end: nothing below to show.
  s.Drag(900, -30, 10);
  EXPECT_EQ(s.content->AnchoredPosition().y, 0.0f);
  EXPECT_EQ(s.view->Velocity(), 0.0f);
  s.view->SetContentY(-1e6f);
  EXPECT_EQ(s.content->AnchoredPosition().y, s.view->MinY());
}

TEST(ScrollView, ADragThatBeginsOnAButtonScrollsInsteadOfClickingAndATapStillClicks) {
  // One scene at a time: a runtime is the only one while it lives.
  {
    ScrollScene s;
    s.Drag(640, 15, 6);
    EXPECT_EQ(s.clicks, 0);
    // The button hears its press end once, when the scroll takes it.
    EXPECT_EQ(s.ups, 1);
    EXPECT_FALSE(s.button->IsPressed());
    EXPECT_LT(s.content->AnchoredPosition().y, -50.0f);
  }
  ScrollScene t;
  // Under the drag threshold it is a tap, and the content stays.
  t.Drag(640, 2, 3);
  EXPECT_EQ(t.clicks, 1);
  EXPECT_EQ(t.ups, 1);
  EXPECT_EQ(t.content->AnchoredPosition().y, 0.0f);
}

TEST(ScrollView, TheWheelScrollsOverTheViewOnlyAndNotWhileInputIsOff) {
  ScrollScene s;
  auto wheel = [&](Vec2 at, float notches) {
    s.Frame([&] {
      s.runtime.GetInput().MovePointer(at);
      s.runtime.GetInput().TurnWheel(notches);
    });
  };
  wheel({360, 640}, 2.0f);
  EXPECT_FLOAT_EQ(s.content->AnchoredPosition().y, -2.0f * s.view->wheelStep);
  wheel({360, 640}, -1.0f);
  EXPECT_FLOAT_EQ(s.content->AnchoredPosition().y, -s.view->wheelStep);
  // Over the bar, which lies over the view, the wheel does nothing.
  wheel({360, 40}, 3.0f);
  EXPECT_FLOAT_EQ(s.content->AnchoredPosition().y, -s.view->wheelStep);
  s.view->SetInputEnabled(false);
  wheel({360, 640}, 3.0f);
  s.Drag(300, 20, 10);
  EXPECT_FLOAT_EQ(s.content->AnchoredPosition().y, -s.view->wheelStep);
}

}  // namespace
