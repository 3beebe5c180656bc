/*
 * Reads skeleton JSON and checks both what comes out and how bad input is refused. The first tests
 * use small texts held in code: a full one checked field by field, then broken ones that must each
 * give null and a single log line. Load is then tested for sharing one copy of the data between
 * callers. The rest works on the shipped skeleton files, comparing them with the skin lists kept
 * here, so a change to the skins in those files has to be made in the lists too.
 */
#include "engine/anim/SkeletonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "TestSkeleton.h"
#include "engine/anim/Skeleton.h"
#include "engine/res/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::SkeletonData;
using engine::SkeletonReader;
using testing_support::LogCapture;

TEST(SkeletonReaderTest, ReadsBonesSlotsSkinsAndAnimations) {
  // Opened before the data is asked for, so a line logged while reading it would be caught.
  LogCapture log;
  const auto data = anim_test::TestData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(data->Name(), "test");
  ASSERT_EQ(data->Bones().size(), 3u);
  // Points into the data, which `data` keeps alive to the end of the test; the same goes for the
  // slots, skins and animations looked up below.
  const engine::BoneData* hand = data->FindBone("hand");
  ASSERT_NE(hand, nullptr);
  // A parent is kept as an index into the bone list, not as a name, and the root has -1 for none.
  EXPECT_EQ(hand->parent, data->FindBoneIndex("arm"));
  EXPECT_FLOAT_EQ(hand->x, 2.0f);
  EXPECT_FLOAT_EQ(hand->scaleX, 2.0f);
  EXPECT_FLOAT_EQ(hand->scaleY, 1.0f);
  EXPECT_EQ(data->FindBone("root")->parent, -1);
  ASSERT_EQ(data->Slots().size(), 2u);
  EXPECT_EQ(data->Slots()[1].name, "hand");
  // Slots refer to their bone by index as well: 2 is the third bone, "hand".
  EXPECT_EQ(data->Slots()[1].bone, 2);
  EXPECT_EQ(data->Slots()[1].attachment, "hand");
  // Colours are read as bytes over 255, so a byte of 128 gives about 0.502 and not a clean half.
  EXPECT_NEAR(data->Slots()[1].color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(data->Slots()[0].color.a, 1.0f);  // RRGGBB is opaque
  // Skins in file order; the default one is known.
  ASSERT_EQ(data->Skins().size(), 3u);
  EXPECT_EQ(data->Skins()[0].Name(), "default");
  EXPECT_EQ(data->Skins()[2].Name(), "blue");
  // Compares addresses: the default skin is the entry in the skin list itself, not a second copy
  // of it.
  EXPECT_EQ(data->DefaultSkin(), data->FindSkin("default"));
  // An attachment is found by the slot's index together with the attachment's name. Each skin can
  // hold its own picture under the same name, which is why the region here is the red one.
  const engine::Attachment* a = data->FindSkin("red")->Find(1, "hand");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->region, "t/hand_red");
  EXPECT_FLOAT_EQ(a->x, 0.5f);
  EXPECT_FLOAT_EQ(a->width, 2.0f);
  // Events sorted by time, durations given or taken from the last key.
  const engine::Animation* beat = data->FindAnimation("beat");
  ASSERT_NE(beat, nullptr);
  ASSERT_EQ(beat->Events().size(), 2u);
  EXPECT_EQ(beat->Events()[0].name, "tick");
  EXPECT_EQ(beat->Events()[1].name, "tock");
  EXPECT_FLOAT_EQ(data->FindAnimation("wave")->Duration(), 2.0f);
  EXPECT_FLOAT_EQ(data->FindAnimation("flicker")->Duration(), 0.007f);
  EXPECT_EQ(data->FindAnimation("jump"), nullptr);
}

TEST(SkeletonReaderTest, RegionDefaultsToTheAttachmentName) {
  // The smallest text that has an attachment: its object is empty, so the region has to come from
  // the key "pic/a".
  const auto data = SkeletonReader::Read(R"({"bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root"}], "skins": {"k": {"s": {"pic/a": {}}}}})",
                                         "skeletons/plain");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Name(), "skeletons/plain");  // no name: the source names it
  EXPECT_EQ(data->FindSkin("k")->Find(0, "pic/a")->region, "pic/a");
  // The slot names no attachment, and the one a skin offers for it is not taken in its place.
  EXPECT_EQ(data->Slots()[0].attachment, "");
}

TEST(SkeletonReaderTest, MalformedFilesAreRefusedWithOneClearLine) {
  struct Case {
    const char* name;
    const char* json;
    // Part of the expected log line, matched letter for letter, so rewording a message in the
    // reader means changing it here too.
    const char* fragment;
  };
  // The texts are kept as small as the broken rule allows, and the fragment shows that the refusal
  // came for that rule and not another. Some of the rules shape what the data can hold: parents
  // must be listed before their children, so a bone's index is greater than its parent's; key
  // times may not go backwards, as from 1 to 0.5; and a duration written in the file must reach
  // the last key or event, so 0.5 with an event at 0.75 is refused.
  const std::vector<Case> cases = {
      {"not json", "{\"bones\": [", "is not valid JSON"},
      {"not an object", "[1, 2]", "expected an object"},
      {"no bones", R"({"slots": []})", "\"bones\" must be a non-empty array"},
      {"bone without name", R"({"bones": [{"x": 1}]})", "bone 0: missing \"name\""},
      {"parent after child",
       R"({"bones": [{"name": "r"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "r"}]})",
       "bone \"a\": parent \"b\" is not a bone listed before it"},
      {"two roots", R"({"bones": [{"name": "r"}, {"name": "s"}]})", "only the first bone may lack a parent"},
      {"bone twice", R"({"bones": [{"name": "r"}, {"name": "r", "parent": "r"}]})", "bone \"r\": named twice"},
      {"number as text", R"({"bones": [{"name": "r", "x": "1"}]})", "\"x\" must be a number"},
      {"slot on no bone", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "q"}]})", "no bone \"q\""},
      {"bad colour", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": "FFF"}]})",
       "colour \"FFF\""},
      {"skin of no slot", R"({"bones": [{"name": "r"}], "skins": {"k": {"s": {}}}})", "skin \"k\": no slot \"s\""},
      {"animation of no bone", R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"q": {}}}}})",
       "animation \"a\": no bone \"q\""},
      {"unknown timeline", R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"spin": []}}}}})",
       "unknown timeline \"spin\""},
      {"keys out of order",
       R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
       "keys out of time order"},
      {"key without time",
       R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate": [{"value": 1}]}}}}})",
       "missing \"time\""},
      {"unknown curve",
       R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"r": {"rotate": [{"time": 0, "curve": "bezier"}]}}}}})",
       "unknown curve \"bezier\""},
      {"negative event time",
       R"({"bones": [{"name": "r"}], "animations": {"a": {"events": [{"time": -1, "name": "e"}]}}})", "negative time"},
      {"event past the duration",
       R"({"bones": [{"name": "r"}], "animations": {"a": {"duration": 0.5, "events": [{"time": 0.75, "name": "e"}]}}})",
       "shorter than its last key or event"},
      {"int payload not an integer",
       R"({"bones": [{"name": "r"}], "animations": {"a": {"events": [{"time": 0, "name": "e", "int": 1.5}]}}})",
       "\"int\" must be an integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(SkeletonReader::Read(c.json, "skeletons/broken"), nullptr);
    // Stops here if nothing was logged, since the next line reads the first entry. Exactly one
    // also means that a fault is not reported a second time further up.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find("skeleton \"skeletons/broken\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.fragment), std::string::npos) << line;
  }
}

TEST(SkeletonReaderTest, LoadSharesOneCopyPerFileWhileItIsHeld) {
  // Declared first and so destroyed last, after the resources that read from it.
  testing_support::TempDir dir;
  dir.Write("skeletons/a.json", anim_test::kTestSkeleton);
  engine::Resources res(dir.Str());
  const auto first = SkeletonReader::Load(res, "skeletons/a");
  ASSERT_NE(first, nullptr);
  // Equal shared pointers mean the same object, not merely the same content. The path names one
  // file with or without its ".json", so both spellings must lead to one copy. `first` holds that
  // copy through the whole test.
  EXPECT_EQ(SkeletonReader::Load(res, "skeletons/a"), first);
  EXPECT_EQ(SkeletonReader::Load(res, "skeletons/a.json"), first);
  // Skins found in one copy work on any skeleton built from the file.
  engine::Skeleton other(SkeletonReader::Load(res, "skeletons/a"));
  // Skins are handed over by address, so this works because `other` was built on the very data
  // that `first` holds.
  EXPECT_TRUE(other.SetSkin(first->FindSkin("blue")));
  EXPECT_EQ(other.GetSkin(), first->FindSkin("blue"));

  // Opened after the good loads, so the count covers the missing file alone.
  LogCapture log;
  EXPECT_EQ(SkeletonReader::Load(res, "skeletons/missing"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// ---- the shipped files

std::vector<std::string> Names(const std::vector<engine::Skin>& skins) {
  // Keeps the order of the skins, which the comparison with the lists below depends on.
  std::vector<std::string> out;
  for (const auto& s : skins) out.push_back(s.Name());
  return out;
}

// In the order of the bubble file, since the names are compared as an ordered list: a skin added,
// removed or moved there has to change here as well. Each name is also the end of its picture's
// region, as in "bubble/blue", and the count of 70 is checked further down.
const std::vector<std::string> kBubbleSkins = {"blue",
                                               "red",
                                               "yellow",
                                               "green",
                                               "pink",
                                               "purple",
                                               "blue_sky",
                                               "blue_decrease_3",
                                               "red_decrease_3",
                                               "yellow_decrease_3",
                                               "green_decrease_3",
                                               "pink_decrease_3",
                                               "purple_decrease_3",
                                               "blue_sky_decrease_3",
                                               "blue_add_3",
                                               "red_add_3",
                                               "yellow_add_3",
                                               "green_add_3",
                                               "pink_add_3",
                                               "purple_add_3",
                                               "blue_sky_add_3",
                                               "blue_add_5",
                                               "red_add_5",
                                               "yellow_add_5",
                                               "green_add_5",
                                               "pink_add_5",
                                               "purple_add_5",
                                               "blue_sky_add_5",
                                               "blue_rope",
                                               "red_rope",
                                               "yellow_rope",
                                               "green_rope",
                                               "pink_rope",
                                               "purple_rope",
                                               "blue_sky_rope",
                                               "rainbow",
                                               "shuriken",
                                               "bolt",
                                               "steel",
                                               "ice",
                                               "meteorite",
                                               "plaster_5",
                                               "plaster_4",
                                               "plaster_3",
                                               "plaster_2",
                                               "plaster_1",
                                               "plaster_0",
                                               "fire_ball",
                                               "bomb",
                                               "hive",
                                               "spiked_3",
                                               "spiked_2",
                                               "spiked_1",
                                               "pollute_ice",
                                               "air",
                                               "cloud_ball",
                                               "cloud_ball_break",
                                               "pollute",
                                               "paint_color",
                                               "unknown",
                                               "ice_3",
                                               "ice_3_break",
                                               "ice_7",
                                               "ice_7_break",
                                               "black_hole",
                                               "fish",
                                               "time_3",
                                               "time_2",
                                               "time_1",
                                               "time_0"};
// Shared by the three dog skeletons, which must therefore carry the same skins in the same order
// and differ in the region prefix, "dog0/red_dog" against "dog1/red_dog". None of these names may
// appear among the bubble skins.
const std::vector<std::string> kDogSkins = {"blue_dog", "red_dog",      "yellow_dog",   "green_dog",
                                            "pink_dog", "purple_dog",   "blue_sky_dog", "dog_chained",
                                            "air_dog",  "rotation_dog", "air_dog_7",    "air_dog_3"};

TEST(ShippedSkeletonsTest, EachFileLoadsWithItsSkinsAndAnimations) {
  struct Case {
    const char* path;
    const char* regionPrefix;  // then the skin's name; empty: parts of the default skin
    // Skins must match this list exactly, in number and order. For animations and bones it is
    // enough that the ones named are present, so a file may hold more of them.
    std::vector<std::string> skins;
    std::vector<std::string> animations;
    std::vector<std::string> bones;
  };
  const std::vector<Case> cases = {
      {"skeletons/bubble",
       "bubble/",
       kBubbleSkins,
       {"idle", "fire_ball", "electric_ball", "to_ong", "black_hole", "fish"},
       {"root"}},
      {"skeletons/dog_0", "dog0/", kDogSkins, {"idle"}, {"root"}},
      {"skeletons/dog_1", "dog1/", kDogSkins, {"idle"}, {"root"}},
      {"skeletons/dog_2", "dog2/", kDogSkins, {"idle"}, {"root"}},
      {"skeletons/cannon_dog",
       "",
       {"default"},
       {"idle", "shoot", "happy", "sad", "aim"},
       {"root", "body", "head", "ear_l", "ear_r", "tail", "leg_l", "leg_r", "cannon"}},
  };
  engine::Resources res(MORVELINTA_TEST_ASSETS);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    const auto data = SkeletonReader::Load(res, c.path);
    ASSERT_NE(data, nullptr);
    // A shipped file has to load without logging anything at all, whatever the level.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Names(data->Skins()), c.skins);
    for (const auto& a : c.animations) EXPECT_NE(data->FindAnimation(a), nullptr) << a;
    for (const auto& b : c.bones) EXPECT_NE(data->FindBone(b), nullptr) << b;
    // Every skin shows a picture in every slot of its setup pose, with the
    // region the atlas will carry.
    for (const auto& skin : data->Skins()) {
      // A new skeleton for each skin, so no attachment is left over from the skin before. It is
      // built from the same data the skin belongs to.
      engine::Skeleton s(data);
      ASSERT_TRUE(s.SetSkin(&skin));
      // Comes after the skin is chosen, so the setup attachments are looked up with that skin on.
      s.SetSlotsToSetupPose();
      for (const auto& slot : s.Slots()) {
        // Ends the test on an empty slot, because the lines below read through this pointer.
        ASSERT_NE(slot.GetAttachment(), nullptr) << skin.Name() << " " << slot.Name();
        // With a prefix the region follows the skin: "bubble/" and "bomb" give "bubble/bomb". With
        // an empty one it follows the slot, since the cannon dog is put together from parts that
        // all belong to its one skin.
        const std::string want = *c.regionPrefix != '\0' ? c.regionPrefix + skin.Name() : "cannon_dog/" + slot.Name();
        EXPECT_EQ(slot.GetAttachment()->region, want);
        EXPECT_GT(slot.GetAttachment()->width, 0.0f);
      }
    }
  }
}

TEST(ShippedSkeletonsTest, EveryTypeIdButTheRandomColourHasExactlyOneSkin) {
  // 83 ids in all: 70 shown by the bubble skeleton, 12 dog kinds, and 171,
  // which becomes a plain colour before it is shown.
  std::set<std::string> all(kBubbleSkins.begin(), kBubbleSkins.end());
  EXPECT_EQ(all.size(), 70u);
  // `second` is false when the name was already in the set, so a dog skin that repeats a bubble
  // skin fails here and is named in the message.
  for (const auto& d : kDogSkins) EXPECT_TRUE(all.insert(d).second) << d;
  // 70 and 12 make 82; the one id that has no skin of its own brings it to 83.
  EXPECT_EQ(all.size(), 82u);
}

TEST(ShippedSkeletonsTest, BubbleLoopsAreGentleAndSeamless) {
  engine::Resources res(MORVELINTA_TEST_ASSETS);
  const auto data = SkeletonReader::Load(res, "skeletons/bubble");
  ASSERT_NE(data, nullptr);
  // Goes through the animations the file really holds, so a newly added one falls under the same
  // limits without being named here.
  for (const auto& a : data->Animations()) {
    SCOPED_TRACE(a.Name());
    EXPECT_GE(a.Duration(), 1.0f);
    EXPECT_LE(a.Duration(), 2.0f);
    // The pose at the end is the pose at the start (a full turn counts as none).
    engine::Skeleton start(data);
    // Two skeletons from the same data differ only in the time applied to them, so any gap between
    // them is a jump that would show when the loop starts over.
    engine::Skeleton end(data);
    a.Apply(start, 0.0f);
    a.Apply(end, a.Duration());
    const engine::Bone& s = start.Bones()[0];
    const engine::Bone& e = end.Bones()[0];
    // The remainder brings the difference into -180 to 180 degrees: a bone that goes from 0 to 360
    // gives 0 and passes, while one that stops at 350 gives 10 and fails.
    EXPECT_NEAR(std::remainder(s.Rotation() - e.Rotation(), 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(s.X(), e.X(), 1e-5f);
    EXPECT_NEAR(s.Y(), e.Y(), 1e-5f);
    EXPECT_NEAR(s.ScaleX(), e.ScaleX(), 1e-5f);
    EXPECT_NEAR(s.ScaleY(), e.ScaleY(), 1e-5f);
    // Compared exactly, without the tolerance given to the bone's values, so the last colour must
    // come out the same as the first.
    EXPECT_EQ(start.Slots()[0].Color(), end.Slots()[0].Color());
  }
}

TEST(ShippedSkeletonsTest, CannonDogShootsAtItsEventPartway) {
  engine::Resources res(MORVELINTA_TEST_ASSETS);
  const auto data = SkeletonReader::Load(res, "skeletons/cannon_dog");
  ASSERT_NE(data, nullptr);
  const engine::Animation* shoot = data->FindAnimation("shoot");
  ASSERT_NE(shoot, nullptr);
  // The event has the same name as the animation that holds it; this looks among the animation's
  // events.
  const engine::AnimationEvent* ev = shoot->FindEvent("shoot");
  ASSERT_NE(ev, nullptr);
  // Both bounds are strict: the event must come after the animation has begun and before it
  // completes, so it can be told apart from the start and complete notices.
  EXPECT_GT(ev->time, 0.0f);
  EXPECT_LT(ev->time, shoot->Duration());
  // The bone the game leans toward the aim points straight up at rest.
  engine::Skeleton s(data);
  // No animation is applied and no update is called, so this is the setup pose, and the
  // constructor must already have worked out the world values. World rotation includes what the
  // parent bones add, so turning one of them in the file can break this too.
  EXPECT_NEAR(s.FindBone("cannon")->WorldRotation(), 90.0f, 1e-4f);
}

}  // namespace
