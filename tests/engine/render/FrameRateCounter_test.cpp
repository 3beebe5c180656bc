/*
 * Feeds frame times to the counter and checks the rate it reports, then submits it to a draw list
 * and checks both the commands and the rendered picture. Ticks gather in a window of at least half
 * a second; when it closes, its mean becomes the reported rate and a new window begins. Submit
 * adds nothing until the counter is toggled on.
 */
#include "engine/render/FrameRateCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"

namespace {

using engine::FrameRateCounter;

// A run of equal frames; a case strings several runs together to change speed partway.
struct Frames {
  int count;
  double seconds;
};

TEST(FrameRateCounter, ReportsTheMeanRateOfEachHalfSecond) {
  struct Case {
    const char* name;
    std::vector<Frames> frames;
    double rate;
    const char* text;
  };
  // The rate is frames divided by time, not an average of single rates: 20 frames of 1/60 s and 4
  // of 0.05 s make 24 frames in 0.533 s, which is 45. Frames of zero or negative length add
  // neither time nor count, and ten frames of 1/30 s are too short to close a second window.
  const std::vector<Case> cases = {
      {"nothing yet", {}, 0.0, "-- fps"},
      {"just under half a second", {{29, 1.0 / 60}}, 0.0, "-- fps"},
      {"the fixed step", {{30, 1.0 / 60}}, 60.0, "60 fps"},
      {"half the rate", {{15, 1.0 / 30}}, 30.0, "30 fps"},
      {"slow frames drag the mean", {{20, 1.0 / 60}, {4, 0.05}}, 45.0, "45 fps"},
      {"one stall", {{1, 0.7}}, 1.0 / 0.7, "1 fps"},
      {"empty frames say nothing", {{10, 1.0 / 60}, {3, 0.0}, {2, -1.0}, {20, 1.0 / 60}}, 60.0, "60 fps"},
      {"the latest window counts", {{30, 1.0 / 60}, {15, 1.0 / 30}}, 30.0, "30 fps"},
      {"a window in progress keeps the last", {{30, 1.0 / 60}, {10, 1.0 / 30}}, 60.0, "60 fps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameRateCounter counter;
    for (const Frames& r : c.frames) {
      for (int i = 0; i < r.count; ++i) counter.Tick(r.seconds);
    }
    // The number keeps its fraction while the text is whole: one frame of 0.7 s is about 1.43 but
    // reads "1 fps".
    EXPECT_NEAR(counter.FramesPerSecond(), c.rate, 1e-6);
    EXPECT_EQ(counter.Text(), c.text);
  }
}

TEST(FrameRateCounter, IsDrawnInTheBottomRightCornerOnlyWhenShown) {
  FrameRateCounter counter;
  // Thirty ticks fill exactly one window, so there is a rate to show.
  for (int i = 0; i < 30; ++i) counter.Tick(1.0 / 60);
  const engine::RenderView view{{0.0f, 1.0f}, 5.0f, 540, 960};  // 96 pixels a unit
  engine::DrawList list;

  EXPECT_FALSE(counter.Visible());
  counter.Submit(list, view);
  EXPECT_EQ(list.Size(), 0u);

  counter.Toggle();
  ASSERT_TRUE(counter.Visible());
  counter.Submit(list, view);
  // Sorted order is drawing order, so the plate has to come before the text or it would cover it.
  const auto& drawn = list.Sorted();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0]->kind, engine::DrawCommand::Kind::RoundedRect);
  const engine::DrawCommand& text = *drawn[1];
  EXPECT_EQ(text.kind, engine::DrawCommand::Kind::Text);
  EXPECT_EQ(text.text, "60 fps");
  EXPECT_EQ(text.order, FrameRateCounter::kOrder);
  EXPECT_EQ(text.align, engine::TextAlign::Left);
  EXPECT_FLOAT_EQ(text.height * view.PixelsPerUnit(), FrameRateCounter::kTextPixels);
  // Pixel y grows downwards, unlike world y, so values near 960 are at the bottom of the picture.
  const engine::Vec2 at = view.ToPixels(text.centre);
  // Left-aligned in its plate, which ends 8 pixels in from the corner.
  EXPECT_GT(at.x, 430.0f);
  EXPECT_LT(at.x, 460.0f);
  EXPECT_GT(at.y, 910.0f);
  EXPECT_LT(at.y, 952.0f);

  // On screen: the dark plate is in the corner, the rest of the picture is the clear colour.
  engine::OffscreenRenderer picture(540, 960);
  list.Render(picture, view, engine::Rgba{1.0f, 1.0f, 1.0f, 1.0f});
  const render_test::Pixel plate = render_test::At(picture.Frame(), 540 - 94, 960 - 23);
  EXPECT_LT(plate[0], 120) << "the plate is dark";
  // A tolerance of zero: outside the plate the clear colour must be untouched.
  EXPECT_TRUE(render_test::Near(render_test::At(picture.Frame(), 270, 480), {255, 255, 255, 255}, 0));
  EXPECT_TRUE(render_test::Near(render_test::At(picture.Frame(), 400, 940), {255, 255, 255, 255}, 0));
  // This is the plate's sample point mirrored through the picture's centre, so an image turned
  // upside down and left to right would fail here.
  EXPECT_TRUE(render_test::Near(render_test::At(picture.Frame(), 94, 23), {255, 255, 255, 255}, 0))
      << "the top left corner is the game's";

  counter.Toggle();
  // Without clearing, the commands of the earlier Submit would still be counted.
  list.Clear();
  counter.Submit(list, view);
  EXPECT_EQ(list.Size(), 0u);
}

// With a detail set, the counter submits three commands: the plate, the rate and the detail line
// below it, and the plate has to be tall enough for both lines.
TEST(FrameRateCounter, NamesTheRendererOnASecondLineInsideItsPlate) {
  FrameRateCounter counter;
  for (int i = 0; i < 30; ++i) counter.Tick(1.0 / 60);
  counter.SetDetail("software");
  counter.Toggle();
  const engine::RenderView view{{0.0f, 1.0f}, 5.0f, 540, 960};
  engine::DrawList list;
  counter.Submit(list, view);
  const auto& drawn = list.Sorted();
  ASSERT_EQ(drawn.size(), 3u);
  const engine::DrawCommand& plate = *drawn[0];
  const engine::DrawCommand& rate = *drawn[1];
  const engine::DrawCommand& detail = *drawn[2];
  ASSERT_EQ(plate.kind, engine::DrawCommand::Kind::RoundedRect);
  EXPECT_EQ(rate.text, "60 fps");
  EXPECT_EQ(detail.kind, engine::DrawCommand::Kind::Text);
  EXPECT_EQ(detail.text, "software");
  EXPECT_EQ(detail.align, engine::TextAlign::Left);
  EXPECT_FLOAT_EQ(detail.height, rate.height);
  EXPECT_FLOAT_EQ(detail.centre.x, rate.centre.x);
  // World y points up, so the lower line has the smaller y.
  EXPECT_LT(detail.centre.y, rate.centre.y) << "the renderer's line is under the rate";
  // Both lines sit inside the plate, which still ends 8 pixels in from the corner.
  const float half = plate.size.y * 0.5f;
  for (const engine::DrawCommand* line : {&rate, &detail}) {
    EXPECT_LT(line->centre.y + line->height * 0.5f, plate.centre.y + half);
    EXPECT_GT(line->centre.y - line->height * 0.5f, plate.centre.y - half);
  }
  // Half the size is added in x and taken off in y, because down is negative in world space. That
  // gives the bottom right corner, expected at pixel (532, 952).
  const engine::Vec2 corner = view.ToPixels(plate.centre + engine::Vec2{plate.size.x, -plate.size.y} * 0.5f);
  EXPECT_NEAR(corner.x, 540.0f - 8.0f, 0.01f);
  EXPECT_NEAR(corner.y, 960.0f - 8.0f, 0.01f);

  // Drawn, the plate is dark under both lines.
  engine::OffscreenRenderer picture(540, 960);
  list.Render(picture, view, engine::Rgba{1.0f, 1.0f, 1.0f, 1.0f});
  const engine::Vec2 below = view.ToPixels(detail.centre);
  // For left-aligned text centre.x marks the left edge, so three pixels further left samples the
  // plate beside the letters and not a letter itself.
  EXPECT_LT(render_test::At(picture.Frame(), static_cast<int>(below.x) - 3, static_cast<int>(below.y))[0], 120);
}

}  // namespace
