// The registry of type ids, colour families, behaviour objects and
// skins; the class tests.
#include <algorithm>
#include <set>
#include <vector>

#include "BubbleTestSupport.h"
#include "engine/anim/SkeletonData.h"
#include "support/LogCapture.h"

namespace bubble_tests {
namespace {

// Pins down the table that maps bubble type ids to colour families, behaviour objects and skins.
// The registry tests call RegisterOnce first and then query the static functions, while the skin
// tests use the dictionary that their fixture has already set up. Behaviours and skins are
// compared by pointer, since identity matters as well as content. Several expected lists and
// counts are written out in full, so adding or removing an id means updating them here.
struct SwipeCase {
  int id;
  int family;
};

class SwipeIdTest : public ::testing::TestWithParam<SwipeCase> {
 protected:
  // Runs once before the first case of the suite; this fixture loads no game, so it has to fill
  // the registry itself.
  static void SetUpTestSuite() { B::RegisterOnce(); }
};

TEST_P(SwipeIdTest, ColourFamily) { EXPECT_EQ(B::GetSwipeId(GetParam().id), GetParam().family); }

// Coloured ids reduce to a family from 0 to 6: 14 gives 4, 1263 gives 3, and 171 gives 1. Ids
// outside the coloured set, such as 27 or the unregistered 999, come back unchanged.
INSTANTIATE_TEST_SUITE_P(Part41, SwipeIdTest,
                         ::testing::Values(SwipeCase{14, 4}, SwipeCase{1263, 3}, SwipeCase{1250, 0}, SwipeCase{113, 3},
                                           SwipeCase{27, 27}, SwipeCase{1305, 1305}, SwipeCase{999, 999},
                                           SwipeCase{171, 1}, SwipeCase{109, 109}, SwipeCase{6, 6}, SwipeCase{26, 6},
                                           SwipeCase{36, 6}),
                         [](const auto& tc) { return "id_" + std::to_string(tc.param.id); });

// Six bases with seven colours each give 42 ids, and 113 and 171 make 44. Sorting is needed
// because those two are appended after 1266, while the scan they are compared with runs upwards.
std::vector<int> ExpectedNormalIds() {
  std::vector<int> ids;
  for (int base : {0, 10, 20, 30, 1250, 1260}) {
    for (int c = 0; c < 7; ++c) ids.push_back(base + c);
  }
  ids.push_back(113);
  ids.push_back(171);
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(Registry, NormalBubblesAreExactlyThe44ColouredIds) {
  B::RegisterOnce();
  std::vector<int> normal;
  // The scan starts below zero and runs past the highest coloured id, 1266, so gaps such as 7 to 9
  // and unregistered ids are checked for false positives too.
  for (int id = -20; id <= 2100; ++id) {
    if (B::IsNormalBubble(id)) normal.push_back(id);
  }
  EXPECT_EQ(normal.size(), 44u);
  EXPECT_EQ(normal, ExpectedNormalIds());
}

TEST(Registry, OneDistinctBehaviourObjectPerIdInRegistrationOrder) {
  B::RegisterOnce();
  const std::vector<int> order(B::kRegisteredIds.begin(), B::kRegisteredIds.end());
  EXPECT_EQ(B::RegisteredIds(), order);
  // Sets drop duplicates, so 83 distinct pointers mean that no two of the ids share an object.
  // Class names are stored as strings to be compared by text, and only 33 differ.
  std::set<const game::BaseBehaviour*> objects;
  std::set<std::string> classes;
  for (int id : order) {
    const game::BaseBehaviour* b = B::GetBehaviour(id, true);
    ASSERT_NE(b, nullptr) << id;
    objects.insert(b);
    classes.insert(b->ClassName());
  }
  EXPECT_EQ(objects.size(), 83u);
  EXPECT_EQ(classes.size(), 33u);
  // Same class, different objects: code elsewhere tells ids apart by object.
  EXPECT_NE(B::GetBehaviour(0, true), B::GetBehaviour(1, true));
  EXPECT_STREQ(B::GetBehaviour(0, true)->ClassName(), B::GetBehaviour(1, true)->ClassName());
}

TEST(Registry, ClassTestsPickExactlyTheirIds) {
  B::RegisterOnce();
  // The ids are collected in registration order, so the expected lists below depend on that order
  // as well as on the class tests.
  std::vector<int> colour, rope, paint;
  for (int id : B::RegisteredIds()) {
    const game::BaseBehaviour& b = *B::GetBehaviour(id, true);
    if (b.IsColorBubbleBehaviour()) colour.push_back(id);
    if (b.IsColorBubbleRopeBehaviour()) rope.push_back(id);
    if (b.IsPaintColorBubbleBehaviour()) paint.push_back(id);
  }
  EXPECT_EQ(colour, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 171}));
  EXPECT_EQ(rope, (std::vector<int>{1250, 1251, 1252, 1253, 1254, 1255, 1256}));
  EXPECT_EQ(paint, (std::vector<int>{138}));
  // A dog is normal but not a plain colour.
  EXPECT_TRUE(B::GetBehaviour(12, true)->IsNormal());
  EXPECT_FALSE(B::GetBehaviour(12, true)->IsColorBubbleBehaviour());
}

TEST(Registry, UnknownIdLogsOnlyWhenAsked) {
  B::RegisterOnce();
  // Capture begins after registration, so only the lookups below can add lines to it.
  testing_support::LogCapture log;
  EXPECT_EQ(B::GetBehaviour(999, true), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "GetBehaviour type: 999 NOT FOUND");
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  // Emptied so that the final check covers just the quiet calls: the lookup with false, the normal
  // test and the family lookup.
  log.Clear();
  EXPECT_EQ(B::GetBehaviour(999, false), nullptr);
  EXPECT_FALSE(B::IsNormalBubble(999));
  EXPECT_EQ(B::GetSwipeId(999), 999);
  EXPECT_TRUE(log.Lines().empty());
}

// ---- skins: the dictionary of the booted game ---------------------------------

class SkinTest : public BubbleTest {};

TEST_F(SkinTest, DogSkinsComeFromTheirSkinSet) {
  ASSERT_EQ(Dict().SkinSetCount(), 3u);
  const engine::Skin* yellow2 = Dict().GetSkinBubble(2, B::TYPE_YELLOW_DOG);
  ASSERT_NE(yellow2, nullptr);
  EXPECT_EQ(yellow2, Dict().specialSkeletons[2]->FindSkin("yellow_dog"));
  EXPECT_TRUE(Dict().specialSkeletons[2]->Owns(yellow2));
  const engine::Skin* yellow0 = Dict().GetSkinBubble(0, B::TYPE_YELLOW_DOG);
  ASSERT_NE(yellow0, nullptr);
  // The same id in another set must give a different skin object, which shows that the set index
  // really selects the skeleton.
  EXPECT_NE(yellow0, yellow2);
  EXPECT_TRUE(Dict().specialSkeletons[0]->Owns(yellow0));
}

TEST_F(SkinTest, PlainKindsShowTheSameSkinInEverySet) {
  const engine::Skin* ice0 = Dict().GetSkinBubble(0, B::TYPE_ICE);
  ASSERT_NE(ice0, nullptr);
  EXPECT_EQ(ice0, Dict().GetSkinBubble(2, B::TYPE_ICE));
  EXPECT_EQ(ice0, Dict().GetSkinBubble(1, B::TYPE_ICE));
  // The shared skin belongs to the normal skeleton, which is why the set index makes no difference
  // for this id.
  EXPECT_EQ(ice0, Dict().normalSkeleton->FindSkin("ice"));
  EXPECT_EQ(Dict().GetBehaviourInfoById(1, B::TYPE_ICE).skinName, "ice");
}

TEST_F(SkinTest, NoRecordGivesNothingAndNoLog) {
  testing_support::LogCapture log;
  EXPECT_EQ(Dict().GetSkinBubble(0, B::TYPE_RANDOM_COLOR_BUBBLE), nullptr);  // registered, never skinned
  EXPECT_EQ(Dict().GetSkinBubble(0, 999), nullptr);
  EXPECT_EQ(Dict().GetSkinBubble(1, 999), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SkinTest, EverySkinnedIdHasItsSkin) {
  // Every record of the shipped table names a skin its skeleton has.
  for (const game::BubbleSkinInfor& record : Dict().infos) {
    // Three sets, the count that SkinSetCount is expected to return; a new set would have to be
    // added to this loop.
    for (int set = 0; set < 3; ++set) {
      EXPECT_NE(Dict().GetSkinBubble(set, record.id), nullptr) << record.id << " in set " << set;
    }
  }
  EXPECT_EQ(Dict().infos.size(), 82u);  // every registered id but 171
}

TEST_F(SkinTest, InitTwiceIsHarmless) {
  // Pointers taken before the repeated Init calls; equal vectors afterwards prove that no
  // behaviour object was replaced, so pointers already held by bubbles stay current.
  std::vector<const game::BaseBehaviour*> before;
  for (int id : B::RegisteredIds()) before.push_back(B::GetBehaviour(id, true));
  const engine::Skin* dog = Dict().GetSkinBubble(1, B::TYPE_RED_DOG);

  testing_support::LogCapture log;
  Dict().Init();
  Dict().Init();

  EXPECT_EQ(B::RegisteredIds().size(), 83u);
  std::vector<const game::BaseBehaviour*> after;
  for (int id : B::RegisteredIds()) after.push_back(B::GetBehaviour(id, true));
  EXPECT_EQ(after, before);
  EXPECT_EQ(Dict().SkinSetCount(), 3u);
  EXPECT_EQ(Dict().GetSkinBubble(1, B::TYPE_RED_DOG), dog);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SkinTest, SortOrdersTheRecordsById) {
  // Reversing first keeps a table that is already in order from passing without any sorting.
  std::reverse(Dict().infos.begin(), Dict().infos.end());
  Dict().SortBubbleSkinInforById();
  EXPECT_TRUE(std::is_sorted(Dict().infos.begin(), Dict().infos.end(),
                             [](const auto& a, const auto& b) { return a.id < b.id; }));
  // The end values guard against lost records, which a check for order alone would not notice.
  EXPECT_EQ(Dict().infos.front().id, 0);
  EXPECT_EQ(Dict().infos.back().id, 1313);
}

}  // namespace
}  // namespace bubble_tests
