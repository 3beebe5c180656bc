#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/bubbles/BaseBehaviour.h"
#include "game/bubbles/BubbleSkinInfor.h"

namespace engine {
class Resources;
class SkeletonData;
}  // namespace engine

namespace game {

// The registry of bubble type ids. Level files, the cannon and the grid all
// speak in these ids; colour families carry the colour (0..6) in the last
// digit. It turns an id into its behaviour object, its colour family and the
// skin each skin set shows for it.
class BehaviourDictionary : public engine::Component {
 public:
  // Plain colours.
  static constexpr int TYPE_BLUE = 0;
  static constexpr int TYPE_RED = 1;
  static constexpr int TYPE_YELLOW = 2;
  static constexpr int TYPE_GREEN = 3;
  static constexpr int TYPE_PINK = 4;
  static constexpr int TYPE_PURPLE = 5;
  static constexpr int TYPE_BLUE_SKY = 6;
  // Dogs.
  static constexpr int TYPE_BLUE_DOG = 10;
  static constexpr int TYPE_RED_DOG = 11;
  static constexpr int TYPE_YELLOW_DOG = 12;
  static constexpr int TYPE_GREEN_DOG = 13;
  static constexpr int TYPE_PINK_DOG = 14;
  static constexpr int TYPE_PURPLE_DOG = 15;
  static constexpr int TYPE_BLUE_SKY_DOG = 16;
  // Shot minus 3.
  static constexpr int TYPE_BLUE_DECREASE_3 = 20;
  static constexpr int TYPE_RED_DECREASE_3 = 21;
  static constexpr int TYPE_YELLOW_DECREASE_3 = 22;
  static constexpr int TYPE_GREEN_DECREASE_3 = 23;
  static constexpr int TYPE_PINK_DECREASE_3 = 24;
  static constexpr int TYPE_PURPLE_DECREASE_3 = 25;
  static constexpr int TYPE_BLUE_SKY_DECREASE_3 = 26;
  // Shot plus 3.
  static constexpr int TYPE_BLUE_ADD_3 = 30;
  static constexpr int TYPE_RED_ADD_3 = 31;
  static constexpr int TYPE_YELLOW_ADD_3 = 32;
  static constexpr int TYPE_GREEN_ADD_3 = 33;
  static constexpr int TYPE_PINK_ADD_3 = 34;
  static constexpr int TYPE_PURPLE_ADD_3 = 35;
  static constexpr int TYPE_BLUE_SKY_ADD_3 = 36;
  // Shot plus 5.
  static constexpr int TYPE_BLUE_ADD_5 = 1260;
  static constexpr int TYPE_RED_ADD_5 = 1261;
  static constexpr int TYPE_YELLOW_ADD_5 = 1262;
  static constexpr int TYPE_GREEN_ADD_5 = 1263;
  static constexpr int TYPE_PINK_ADD_5 = 1264;
  static constexpr int TYPE_PURPLE_ADD_5 = 1265;
  static constexpr int TYPE_BLUE_SKY_ADD_5 = 1266;
  // Rope.
  static constexpr int TYPE_BLUE_ROPE = 1250;
  static constexpr int TYPE_RED_ROPE = 1251;
  static constexpr int TYPE_YELLOW_ROPE = 1252;
  static constexpr int TYPE_GREEN_ROPE = 1253;
  static constexpr int TYPE_PINK_ROPE = 1254;
  static constexpr int TYPE_PURPLE_ROPE = 1255;
  static constexpr int TYPE_BLUE_SKY_ROPE = 1256;
  // Special kinds.
  static constexpr int TYPE_RAINBOW = 27;
  static constexpr int TYPE_SHURIKEN = 28;
  static constexpr int TYPE_BOLT = 101;
  static constexpr int TYPE_STEEL = 102;
  static constexpr int TYPE_ICE = 103;
  static constexpr int TYPE_METEORITE = 106;
  static constexpr int TYPE_PLASTER_LEVEL_5 = 107;
  static constexpr int TYPE_PLASTER_LEVEL_4 = 1301;
  static constexpr int TYPE_PLASTER_LEVEL_3 = 1302;
  static constexpr int TYPE_PLASTER_LEVEL_2 = 1303;
  static constexpr int TYPE_PLASTER_LEVEL_1 = 1304;
  static constexpr int TYPE_PLASTER_LEVEL_0 = 1305;
  static constexpr int TYPE_FIRE = 109;
  static constexpr int TYPE_BOMB = 111;
  static constexpr int TYPE_DOG_CHAINED = 113;
  static constexpr int TYPE_HIVE = 119;
  static constexpr int TYPE_AIR_DOG = 128;
  static constexpr int TYPE_SPINE_LEVEL_3 = 129;
  static constexpr int TYPE_SPINE_LEVEL_2 = 1306;
  static constexpr int TYPE_SPINE_LEVEL_1 = 1307;
  static constexpr int TYPE_POLLUTE_ICE = 130;
  static constexpr int TYPE_AIR = 131;
  static constexpr int TYPE_CLOUD_BALL = 132;
  static constexpr int TYPE_CLOUD_BALL_BREAK = 1313;
  static constexpr int TYPE_POLLUTE = 137;
  static constexpr int TYPE_PAINT_COLOR = 138;
  static constexpr int TYPE_RANDOM_COLOR_BUBBLE = 171;
  static constexpr int TYPE_UNKNOWN = 173;
  static constexpr int TYPE_ROTATION_DOG = 174;
  static constexpr int TYPE_ICE_3 = 201;
  static constexpr int TYPE_ICE_3_BREAK = 1311;
  static constexpr int TYPE_ICE_7 = 203;
  static constexpr int TYPE_ICE_7_BREAK = 1312;
  static constexpr int TYPE_BLACK_HOLE = 205;
  static constexpr int TYPE_AIR_DOG_7 = 206;
  static constexpr int TYPE_AIR_DOG_3 = 207;
  static constexpr int TYPE_FISH = 208;
  static constexpr int TYPE_TIME_3 = 210;
  static constexpr int TYPE_TIME_2 = 1308;
  static constexpr int TYPE_TIME_1 = 1309;
  static constexpr int TYPE_TIME_0 = 1310;

  // Ids that level files use without a constant: 135 is air, 136 a dog in air.
  static constexpr int ALIAS_AIR = 135;
  static constexpr int ALIAS_AIR_DOG = 136;

  // Every registered id, in registration order.
  static constexpr std::array<int, 83> kRegisteredIds = {
      0,    1,    2,    3,    4,    5,    6,    171,  10,   11,  12,   13,   14,   15,   16,   20,   21,
      22,   23,   24,   25,   26,   30,   31,   32,   33,   34,  35,   36,   1260, 1261, 1262, 1263, 1264,
      1265, 1266, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 131, 102,  1307, 1306, 129,  103,  106,  137,
      130,  173,  111,  101,  174,  109,  138,  27,   28,   128, 206,  207,  113,  119,  107,  1301, 1302,
      1303, 1304, 1305, 210,  1308, 1309, 1310, 201,  1311, 203, 1312, 205,  208,  132,  1313};

  // Where the skins come from: the skeleton of the kinds that are not dogs,
  // one skeleton per dog skin set, and one record per skinned id.
  std::shared_ptr<const engine::SkeletonData> normalSkeleton;
  std::vector<std::shared_ptr<const engine::SkeletonData>> specialSkeletons;
  std::vector<BubbleSkinInfor> infos;

  // The shipped skeletons and skin table, from the assets.
  void LoadDefaults(const engine::Resources& resources);

  // Registers one behaviour object per id (once per process: the map is
  // shared by every dictionary) and builds this dictionary's skin tables.
  void Init();

  // The skin of an id in a skin set, or null.
  const engine::Skin* GetSkinBubble(int indexDogSprite, int id) const;
  // The record of an id in a skin set; an empty record (logged) when missing.
  const BubbleSkinInfor& GetBehaviourInfoById(int indexDogSprite, int id) const;
  void SortBubbleSkinInforById();
  std::size_t SkinSetCount() const { return behaviourInfosDictionary.size(); }
  // Registers every behaviour once per process; what Init starts with.
  static void RegisterOnce();

  // The behaviour of a type id, or null (logged when logError).
  static BaseBehaviour* GetBehaviour(int type, bool logError = true);
  // The colour family: id modulo 10 for normal kinds, else the id itself.
  static int GetSwipeId(int typeId);
  static bool IsNormalBubble(int id);
  // Registered ids in registration order, once Init has run.
  static const std::vector<int>& RegisteredIds() { return registrationOrder_; }

  static constexpr bool IsRegisteredId(int id) {
    for (int registered : kRegisteredIds) {
      if (registered == id) return true;
    }
    return false;
  }
  // What a level file may hold in a cell: a registered id or an alias.
  static constexpr bool IsLevelCellId(int id) { return IsRegisteredId(id) || id == ALIAS_AIR || id == ALIAS_AIR_DOG; }

 private:
  static void RegisterAll();
  template <class T>
  static void Register(std::initializer_list<int> ids);

  std::vector<std::map<int, BubbleSkinInfor>> behaviourInfosDictionary;

  static std::map<int, std::unique_ptr<BaseBehaviour>> baseBehaviours_;
  static std::vector<int> registrationOrder_;
};

}  // namespace game
