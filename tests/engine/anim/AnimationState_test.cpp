/*
 * Plays short test animations on numbered tracks and checks which notices (start, end, complete,
 * named events) come, on which frame and in what order. Most tests share a fixture whose listeners
 * write notices into one list while a fixed-clock runtime steps the figure; one drives a bare
 * AnimationState by hand. Notices raised inside a call such as SetAnimation land in the list at
 * once, those from playing land while frames run, so a test chooses what it sees by when it clears
 * the list. The frame count runs on through a test, so tests with several cases subtract the
 * case's start.
 */
#include "engine/anim/AnimationState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSkeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"

namespace {

using engine::AnimationEvent;
using engine::AnimationState;
using engine::SkeletonAnimation;
using engine::TrackEntry;
using testing_support::LogCapture;
using Lines = std::vector<std::string>;

// A figure on a node of a fixed-clock runtime (1/60 s a frame) that writes
// every notice as "<frame> <animation> <notice>".
class AnimationStateTest : public ::testing::Test {
 protected:
  // The initialisers form a chain: node from runtime, component from node, state from component.
  // These listeners are registered before a test can add its own, and the expected orders below
  // rely on them being called first.
  AnimationStateTest()
      : node_(runtime_.CreateNode("figure")),
        anim_(node_.AddComponent<SkeletonAnimation>(anim_test::TestData())),
        state_(anim_.GetState()) {
    state_.AddStartListener([this](TrackEntry& e) { Note(e, "start"); });
    state_.AddEndListener([this](TrackEntry& e) { Note(e, "end"); });
    state_.AddCompleteListener([this](TrackEntry& e) { Note(e, "complete" + std::to_string(e.LoopCount())); });
    state_.AddEventListener([this](TrackEntry& e, const AnimationEvent& ev) { Note(e, ev.name); });
  }

  // The frame is read at the moment of the notice and is the runtime's running count, not the time
  // since the animation began.
  void Note(TrackEntry& e, const std::string& what) {
    notes_.push_back(std::to_string(runtime_.GetClock().FrameCount()) + " " + e.AnimationName() + " " + what);
  }
  // Steps frames and gives the notices they raised.
  Lines Run(int frames) {
    // Drops what the set-up calls raised, above all the start notice SetAnimation gives at once,
    // so the result holds notices from stepping alone. It is returned as a copy, which callers
    // rewrite freely.
    notes_.clear();
    runtime_.RunFrames(frames);
    return notes_;
  }

  // The order of declaration matters: members are initialised in this order, and each of the three
  // references is taken from the member above it.
  engine::Runtime runtime_;
  engine::Node& node_;
  SkeletonAnimation& anim_;
  AnimationState& state_;
  Lines notes_;
};

TEST_F(AnimationStateTest, NoticesComeAtTheirFrames) {
  struct Case {
    const char* name;
    const char* animation;
    bool loop;
    int frames;
    Lines expected;
  };
  // The flicker case traced: a loop lasts 0.007 s with its spark at 0.003 s. Frame 1 ends at
  // 0.0167 s, past sparks at 0.003 and 0.010 and loop ends at 0.007 and 0.014. The third spark, at
  // 0.017, falls just beyond it and opens frame 2. In the edges case the last event, the
  // completion and the next pass's first event share frame 30, in that order.
  const std::vector<Case> cases = {
      {"single play: event at 0.25 s on frame 15, once; completes at 1 s and holds",
       "beat",
       false,
       150,
       {"15 beat tick", "45 beat tock", "60 beat complete1"}},
      {"loop: events again each loop, a completion per loop with its count",
       "beat",
       true,
       130,
       {"15 beat tick", "45 beat tock", "60 beat complete1", "75 beat tick", "105 beat tock", "120 beat complete2"}},
      {"events at the very start and end fire once per pass",
       "edges",
       true,
       61,
       {"1 edges first", "30 edges last", "30 edges complete1", "30 edges first", "60 edges last", "60 edges complete2",
        "60 edges first"}},
      {"a frame spanning several loops raises each of them in time order",
       "flicker",
       true,
       2,
       {"1 flicker spark", "1 flicker complete1", "1 flicker spark", "1 flicker complete2", "2 flicker spark",
        "2 flicker complete3", "2 flicker spark", "2 flicker complete4", "2 flicker spark"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One state serves all the cases, and a looping case leaves its animation playing. Its end
    // notice is raised here and dropped by the clear that follows.
    state_.ClearTracks();
    notes_.clear();
    ASSERT_NE(state_.SetAnimation(0, c.animation, c.loop), nullptr);
    const std::uint64_t start = runtime_.GetClock().FrameCount();
    Lines got = Run(c.frames);
    // Frames counted from this case's start.
    for (auto& line : got) {
      // Rewrites the leading frame number only. The second case starts at frame 150, so its "165
      // beat tick" becomes "15 beat tick".
      const auto space = line.find(' ');
      line = std::to_string(std::stoull(line.substr(0, space)) - start) + line.substr(space);
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(AnimationStateTest, ManyLoopsInOneUpdateEachCountOnce) {
  // 0.007 s loops: after n frames floor(n/60/0.007) completions, and the spark
  // at 0.003 s once more than that whenever the remainder passed it.
  std::vector<int> loops;
  int sparks = 0;
  state_.AddCompleteListener([&](TrackEntry& e) { loops.push_back(e.LoopCount()); });
  state_.AddEventListener([&](TrackEntry&, const AnimationEvent&) { ++sparks; });
  state_.SetAnimation(0, "flicker", true);
  runtime_.RunFrames(6);  // 0.1 s: 14.28 loops
  ASSERT_EQ(loops.size(), 14u);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(loops[static_cast<std::size_t>(i)], i + 1);
  // Fourteen loops take 0.098 s, which leaves 0.002 s of the 0.1 s. That is short of the next
  // spark at 0.003 s, so there is no fifteenth.
  EXPECT_EQ(sparks, 14);
  EXPECT_EQ(state_.GetCurrent(0)->LoopCount(), 14);
}

TEST_F(AnimationStateTest, EventCarriesItsPayload) {
  std::vector<AnimationEvent> got;
  // The event is copied, so its fields can be checked after the callback has returned.
  state_.AddEventListener([&](TrackEntry&, const AnimationEvent& ev) { got.push_back(ev); });
  state_.SetAnimation(0, "beat", false);
  // 50 frames are 0.83 s: past tock at 0.75 s but before the end at 1 s.
  runtime_.RunFrames(50);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].name, "tick");
  EXPECT_EQ(got[0].intValue, 7);
  EXPECT_FLOAT_EQ(got[0].floatValue, 0.5f);
  EXPECT_EQ(got[0].stringValue, "pop");
  EXPECT_FLOAT_EQ(got[0].time, 0.25f);
  EXPECT_EQ(got[1].name, "tock");
  EXPECT_EQ(got[1].intValue, 0);
  EXPECT_EQ(got[1].stringValue, "");
}

TEST_F(AnimationStateTest, QueuedAnimationsFollowWhenTheCurrentCompletes) {
  struct Case {
    const char* name;
    // A function rather than data, because the cases differ in how many entries they queue and in
    // whether anything plays first.
    std::function<void(AnimationState&)> setUp;
    int frames;
    Lines expected;
  };
  // A delay counts from the completion of the entry before, not from the call that queued it. In
  // the first case "once" completes at 0.5 s (frame 30), 0.25 s more is 15 frames, so beat starts
  // on frame 45 and ticks on frame 60. The old entry's end notice waits for that start too. With
  // no delay, complete, end and start share one frame; on an empty track the delay runs from the
  // call itself.
  const std::vector<Case> cases = {
      {"after a single play, with delay",
       [](AnimationState& s) {
         s.SetAnimation(0, "once", false);
         s.AddAnimation(0, "beat", false, 0.25f);
       },
       62,
       {"15 once hit", "30 once complete1", "45 once end", "45 beat start", "60 beat tick"}},
      {"a chain, each after the one before",
       [](AnimationState& s) {
         s.SetAnimation(0, "once", false);
         s.AddAnimation(0, "once", false, 0.0f);
         s.AddAnimation(0, "beat", false, 0.0f);
       },
       75,
       {"15 once hit", "30 once complete1", "30 once end", "30 once start", "45 once hit", "60 once complete1",
        "60 once end", "60 beat start", "75 beat tick"}},
      {"on an empty track, after its delay",
       [](AnimationState& s) { s.AddAnimation(0, "once", false, 0.5f); },
       60,
       {"30 once start", "45 once hit", "60 once complete1"}},
      {"after a loop, at the end of the loop it is in",
       [](AnimationState& s) {
         s.SetAnimation(0, "beat", true);
         s.AddAnimation(0, "once", false, 0.0f);
       },
       75,
       {"15 beat tick", "45 beat tock", "60 beat complete1", "60 beat end", "60 once start", "75 once hit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state_.ClearTracks();
    // Frames are counted from this case's start.
    const std::uint64_t start = runtime_.GetClock().FrameCount();
    notes_.clear();
    c.setUp(state_);
    // Run clears the list again after the set-up, so an animation set directly shows no start
    // line, while one that was queued does, because it starts during the stepping.
    Lines got = Run(c.frames);  // notices of the set-up itself are not kept
    for (auto& line : got) {
      const auto space = line.find(' ');
      line = std::to_string(std::stoull(line.substr(0, space)) - start) + line.substr(space);
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(AnimationStateTest, QueuedEntryIsVisibleAsNextUntilItStarts) {
  TrackEntry* first = state_.SetAnimation(0, "once", false);
  TrackEntry* second = state_.AddAnimation(0, "beat", true, 0.1f);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Next(), second);
  EXPECT_FALSE(second->HasStarted());
  EXPECT_FLOAT_EQ(second->Delay(), 0.1f);
  runtime_.RunFrames(30);  // once completes; the delay begins
  // A completed single play stays current through the whole delay, so the track is never empty
  // between the two entries.
  EXPECT_EQ(state_.GetCurrent(0), first);
  runtime_.RunFrames(6);  // 0.1 s later
  EXPECT_EQ(state_.GetCurrent(0), second);
  EXPECT_TRUE(second->HasStarted());
  EXPECT_TRUE(second->Loop());
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesAndOneResumes) {
  struct Case {
    const char* name;
    std::function<void(float)> setScale;
  };
  const std::vector<Case> cases = {
      {"the component's time scale", [this](float s) { anim_.SetTimeScale(s); }},
      {"the state's time scale", [this](float s) { state_.SetTimeScale(s); }},
      {"the clock's time scale", [this](float s) { runtime_.GetClock().SetTimeScale(s); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state_.ClearTracks();
    // The scale goes to zero before anything is set, so not even one frame of movement slips in.
    c.setScale(0.0f);
    state_.SetAnimation(0, "beat", true);
    state_.AddAnimation(1, "once", false, 0.1f);  // a delayed start waits too
    state_.SetAnimation(2, "edges", false);       // and so does an event at time 0
    notes_.clear();
    // Even the event at time 0 of "edges" has to wait: setting an animation does not raise it,
    // only a step that moves time does.
    EXPECT_TRUE(Run(200).empty());
    EXPECT_EQ(state_.GetCurrent(0)->TrackTime(), 0.0);
    EXPECT_FALSE(state_.GetCurrent(1)->HasStarted());
    // Also puts the scale back to normal for the next case, which freezes the figure by another of
    // the three scales.
    c.setScale(1.0f);
    const std::uint64_t resumed = runtime_.GetClock().FrameCount();
    Lines got = Run(15);
    for (auto& line : got) {
      const auto space = line.find(' ');
      line = "+" + std::to_string(std::stoull(line.substr(0, space)) - resumed) + line.substr(space);
    }
    // The first moving frame raises the event at time 0, the 0.1 s delay is over after 6 frames,
    // and tick at 0.25 s takes 15.
    EXPECT_EQ(got, (Lines{"+1 edges first", "+6 once start", "+15 beat tick"}));
  }
}

TEST(AnimationStateAloneTest, EventsAndCompletionsComeWhenTheirTimeIsReached) {
  // Exact binary times: an update that ends right on an event raises it, and
  // the next one does not raise it again.
  AnimationState state(anim_test::TestData());
  Lines notes;
  state.AddCompleteListener([&](TrackEntry& e) { notes.push_back("complete" + std::to_string(e.LoopCount())); });
  state.AddEventListener([&](TrackEntry&, const AnimationEvent& ev) { notes.push_back(ev.name); });
  ASSERT_NE(state.SetAnimation(0, "beat", true), nullptr);
  struct Step {
    float seconds;
    Lines expected;
  };
  // Each step covers the time after the last update up to and including the new time, so tick at
  // 0.25 comes in the first step and not in the second. Steps of zero or less raise nothing.
  const std::vector<Step> steps = {
      {0.25f, {"tick"}}, {0.25f, {}},
      {0.25f, {"tock"}}, {0.25f, {"complete1"}},
      {0.25f, {"tick"}}, {1.0f, {"tock", "complete2", "tick"}},  // (1.25, 2.25]
      {0.0f, {}},        {-1.0f, {}},
  };
  double total = 0.0;
  for (const auto& step : steps) {
    // Negative steps are left out of the sum because the state must ignore them rather than run
    // backwards.
    total += step.seconds > 0.0f ? step.seconds : 0.0f;
    SCOPED_TRACE(total);
    notes.clear();
    state.Update(step.seconds);
    EXPECT_EQ(notes, step.expected);
    EXPECT_DOUBLE_EQ(state.GetCurrent(0)->TrackTime(), total);
  }
  // Track time keeps growing over the loops while animation time wraps: 2.25 s on a 1 s loop is
  // 0.25 s.
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->AnimationTime(), 0.25f);
}

TEST_F(AnimationStateTest, TrackTimeScaleStretchesItsOwnTrack) {
  struct Case {
    float scale;
    int tickFrame;
  };
  // The frame is 0.25 s divided by the scale, rounded up to a whole frame: at 2.0 it is 0.125 s or
  // 7.5 frames, hence 8. At 0.0 tick never comes and -1 stays.
  const std::vector<Case> cases = {{1.0f, 15}, {0.5f, 30}, {2.0f, 8}, {0.0f, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    state_.ClearTracks();
    const std::uint64_t start = runtime_.GetClock().FrameCount();
    TrackEntry* e = state_.SetAnimation(1, "beat", false);
    // Set before any frame runs, so the whole play goes at this scale.
    e->SetTimeScale(c.scale);
    int at = -1;
    const auto id = state_.AddEventListener([&](TrackEntry&, const AnimationEvent& ev) {
      if (ev.name == "tick") at = static_cast<int>(runtime_.GetClock().FrameCount() - start);
    });
    runtime_.RunFrames(40);
    // The listener refers to locals of this pass of the loop, so it has to go before they do.
    state_.RemoveListener(id);
    EXPECT_EQ(at, c.tickFrame);
  }
}

TEST_F(AnimationStateTest, ReplacingEndsTheCurrentAndDropsTheQueue) {
  state_.SetAnimation(0, "beat", true);
  TrackEntry* queued = state_.AddAnimation(0, "once", false, 0.0f);
  ASSERT_NE(queued, nullptr);
  runtime_.RunFrames(10);
  notes_.clear();
  state_.SetAnimation(0, "edges", false);
  // Both notices come from inside SetAnimation, without a frame being run, and the old entry ends
  // before the new one starts.
  EXPECT_EQ(notes_, (Lines{"10 beat end", "10 edges start"}));
  EXPECT_EQ(state_.GetCurrent(0)->Next(), nullptr);
  // The run goes on to frame 70, past frame 60, where beat's loop would have ended and let the
  // queued "once" in.
  EXPECT_EQ(Run(60), (Lines{"11 edges first", "40 edges last", "40 edges complete1"}));
}

TEST_F(AnimationStateTest, ClearTrackEndsItAndOthersPlayOn) {
  state_.SetAnimation(0, "beat", true);
  state_.SetAnimation(2, "beat", true);
  runtime_.RunFrames(5);
  notes_.clear();
  state_.ClearTrack(2);
  EXPECT_EQ(notes_, (Lines{"5 beat end"}));
  EXPECT_EQ(state_.GetCurrent(2), nullptr);
  // A single tick line shows that only track 0 still plays; with both tracks running there would
  // be two.
  EXPECT_EQ(Run(10), (Lines{"15 beat tick"}));
  state_.ClearTracks();
  EXPECT_EQ(state_.GetCurrent(0), nullptr);
  EXPECT_TRUE(Run(60).empty());
}

TEST_F(AnimationStateTest, HandlersMayChangeTracksWhileNotified) {
  // As the cannon does when its shot completes: clear the shot's track and set
  // the next pose on another.
  state_.SetAnimation(0, "beat", true);
  state_.SetAnimation(1, "once", false);
  int completions = 0;
  state_.AddCompleteListener([&](TrackEntry& e) {
    // Keeps the handler to the one track; without this, completions of the looping animation on
    // track 0 would set it anew.
    if (e.TrackIndex() != 1) return;
    ++completions;
    // This ends the very entry being notified, so `e` is read before the call and not touched
    // after it.
    state_.ClearTrack(1);
    state_.SetAnimation(0, "edges", true);
  });
  const Lines got = Run(31);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(state_.GetCurrent(1), nullptr);
  ASSERT_NE(state_.GetCurrent(0), nullptr);
  EXPECT_EQ(state_.GetCurrent(0)->AnimationName(), "edges");
  // Track 0 was already stepped on frame 30, so the new animation's first
  // event comes on frame 31.
  EXPECT_EQ(got, (Lines{"15 beat tick", "15 once hit", "30 once complete1", "30 once end", "30 beat end",
                        "30 edges start", "31 edges first"}));
}

TEST_F(AnimationStateTest, HandlersMayRemoveThemselvesAndAddOthers) {
  int once = 0;
  int later = 0;
  AnimationState::ListenerId self = 0;
  // `self` is captured by reference because the id is known only once this call returns; the
  // handler reads it later, when an event comes. The body goes on using its captures after
  // removing itself, so the state must keep a running handler alive until it returns.
  self = state_.AddEventListener([&](TrackEntry&, const AnimationEvent&) {
    ++once;
    state_.RemoveListener(self);
    state_.AddEventListener([&](TrackEntry&, const AnimationEvent&) { ++later; });
  });
  state_.SetAnimation(0, "beat", true);
  runtime_.RunFrames(120);  // tick, tock, tick, tock
  EXPECT_EQ(once, 1);
  // Of the four events the first goes to the handler that removes itself. The one added during
  // that notice is not called for it and gets the remaining three.
  EXPECT_EQ(later, 3);
  EXPECT_FALSE(state_.RemoveListener(self));
}

TEST_F(AnimationStateTest, UnknownNamesLogOneLineAndChangeNothing) {
  state_.SetAnimation(0, "beat", true);
  runtime_.RunFrames(10);
  const TrackEntry* before = state_.GetCurrent(0);
  const double time = before->TrackTime();
  struct Case {
    const char* name;
    std::function<bool()> call;
    const char* fragment;
  };
  const std::vector<Case> cases = {
      {"set", [&] { return state_.SetAnimation(0, "jump", true) != nullptr; },
       "no animation \"jump\" in skeleton \"test\""},
      {"add", [&] { return state_.AddAnimation(0, "jump", false, 0.0f) != nullptr; }, "no animation \"jump\""},
      {"set on a new track", [&] { return state_.SetAnimation(3, "", false) != nullptr; }, "no animation \"\""},
      {"track out of range", [&] { return state_.SetAnimation(16, "beat", false) != nullptr; }, "track 16"},
      {"negative track", [&] { return state_.AddAnimation(-1, "beat", false, 0.0f) != nullptr; }, "track -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count of one belongs to this call alone.
    LogCapture log;
    notes_.clear();
    EXPECT_FALSE(c.call());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(c.fragment), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(notes_.empty());
    // The same entry by address, at exactly the same time, since no frame runs between: a refused
    // call must not restart or replace what plays.
    EXPECT_EQ(state_.GetCurrent(0), before);
    EXPECT_EQ(state_.GetCurrent(0)->TrackTime(), time);
    EXPECT_EQ(state_.GetCurrent(0)->Next(), nullptr);
    EXPECT_EQ(state_.GetCurrent(3), nullptr);
  }
}

TEST_F(AnimationStateTest, HigherTracksWinWhereTheyKeyTheSameBone) {
  auto& skeleton = anim_.GetSkeleton();
  state_.SetAnimation(0, "wave", true);  // keys root rotation and position, hand scale
  state_.SetAnimation(1, "beat", true);  // keys root rotation only
  runtime_.RunFrames(30);                // 0.5 s
  engine::Bone* root = skeleton.FindBone("root");
  // Tracks are applied from the lowest up, and a higher one overwrites just the values it keys.
  // Beat turns the root 1.5 degrees a frame, so 30 frames give 45, while the position it leaves
  // alone comes from wave.
  EXPECT_NEAR(root->Rotation(), 45.0f, 1e-3f);  // beat at 0.5 s, not wave's 15
  EXPECT_NEAR(root->X(), 0.5f, 1e-3f);          // wave's translation still shows
  EXPECT_NEAR(root->Y(), 1.0f, 1e-3f);
}

}  // namespace
