/*
 * Turns bubble type ids into behaviour objects and skins. The behaviour objects and their
 * registration order are shared by the whole process, while the skeletons, skin records and skin
 * tables belong to one dictionary. LoadDefaults reads the skeletons and records, and Init then
 * registers the behaviours if needed and resolves every record against every skin set. The skin
 * lookups read only the tables Init built, so Init has to run again after new records are loaded.
 */
#include "game/bubbles/BehaviourDictionary.h"

#include <string>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "game/bubbles/behaviours/AirBubbleBehaviour.h"
#include "game/bubbles/behaviours/AirDog3BubbleBehaviour.h"
#include "game/bubbles/behaviours/AirDog7BubbleBehaviour.h"
#include "game/bubbles/behaviours/AirDogBubbleBehaviour.h"
#include "game/bubbles/behaviours/BlackHoleBubbleBehaviour.h"
#include "game/bubbles/behaviours/BoltBubbleBehaviour.h"
#include "game/bubbles/behaviours/BombBubbleBehaviour.h"
#include "game/bubbles/behaviours/CloudBallBubbleBehaviour.h"
#include "game/bubbles/behaviours/ColorBubbleAdd3Behaviour.h"
#include "game/bubbles/behaviours/ColorBubbleAdd5Behaviour.h"
#include "game/bubbles/behaviours/ColorBubbleBehaviour.h"
#include "game/bubbles/behaviours/ColorBubbleDecrease3Behaviour.h"
#include "game/bubbles/behaviours/ColorBubbleRopeBehaviour.h"
#include "game/bubbles/behaviours/ColorDogBehaviour.h"
#include "game/bubbles/behaviours/DogChainedBubbleBehaviour.h"
#include "game/bubbles/behaviours/FireBubbleBehaviour.h"
#include "game/bubbles/behaviours/FishBubbleBehaviour.h"
#include "game/bubbles/behaviours/HiveBubbleBehaviour.h"
#include "game/bubbles/behaviours/Ice3BubbleBehaviour.h"
#include "game/bubbles/behaviours/Ice7BubbleBehaviour.h"
#include "game/bubbles/behaviours/IceBubbleBehaviour.h"
#include "game/bubbles/behaviours/MeteoriteBubbleBehaviour.h"
#include "game/bubbles/behaviours/PaintColorBubbleBehaviour.h"
#include "game/bubbles/behaviours/PlasterBubbleBehaviour.h"
#include "game/bubbles/behaviours/PolluteBubbleBehaviour.h"
#include "game/bubbles/behaviours/PolluteIceBubbleBehaviour.h"
#include "game/bubbles/behaviours/RainbowBubbleBehaviour.h"
#include "game/bubbles/behaviours/RotationDogBubbleBehaviour.h"
#include "game/bubbles/behaviours/ShurikenBubbleBehaviour.h"
#include "game/bubbles/behaviours/SpineBubbleBehaviour.h"
#include "game/bubbles/behaviours/SteelBubbleBehaviour.h"
#include "game/bubbles/behaviours/TimeBubbleBehaviour.h"
#include "game/bubbles/behaviours/UnknownBubbleBehaviour.h"

namespace game {

// Owns the behaviours. Callers hold plain pointers into it, so replacing an entry would leave them
// dangling.
std::map<int, std::unique_ptr<BaseBehaviour>> BehaviourDictionary::baseBehaviours_;
// Kept apart from the map, which sorts by id and so forgets the order of registration.
std::vector<int> BehaviourDictionary::registrationOrder_;

template <class T>
void BehaviourDictionary::Register(std::initializer_list<int> ids) {
  // One object per id, even where ids share a class: callers compare
  // behaviour objects to tell ids apart.
  for (int id : ids) {
    // An id listed twice would destroy the first object here and still appear twice in the order
    // below.
    baseBehaviours_[id] = std::make_unique<T>();
    registrationOrder_.push_back(id);
  }
}

// The order of these calls, and of the ids within them, is repeated by hand in kRegisteredIds. A
// new id has to go into both at the same place, or level cells and RegisteredIds() disagree about
// what exists.
void BehaviourDictionary::RegisterAll() {
  Register<ColorBubbleBehaviour>({0, 1, 2, 3, 4, 5, 6, 171});
  Register<ColorDogBehaviour>({10, 11, 12, 13, 14, 15, 16});
  Register<ColorBubbleDecrease3Behaviour>({20, 21, 22, 23, 24, 25, 26});
  Register<ColorBubbleAdd3Behaviour>({30, 31, 32, 33, 34, 35, 36});
  Register<ColorBubbleAdd5Behaviour>({1260, 1261, 1262, 1263, 1264, 1265, 1266});
  Register<ColorBubbleRopeBehaviour>({1250, 1251, 1252, 1253, 1254, 1255, 1256});
  Register<AirBubbleBehaviour>({131});
  Register<SteelBubbleBehaviour>({102});
  Register<SpineBubbleBehaviour>({1307, 1306, 129});
  Register<IceBubbleBehaviour>({103});
  Register<MeteoriteBubbleBehaviour>({106});
  Register<PolluteBubbleBehaviour>({137});
  Register<PolluteIceBubbleBehaviour>({130});
  Register<UnknownBubbleBehaviour>({173});
  Register<BombBubbleBehaviour>({111});
  Register<BoltBubbleBehaviour>({101});
  Register<RotationDogBubbleBehaviour>({174});
  Register<FireBubbleBehaviour>({109});
  Register<PaintColorBubbleBehaviour>({138});
  Register<RainbowBubbleBehaviour>({27});
  Register<ShurikenBubbleBehaviour>({28});
  Register<AirDogBubbleBehaviour>({128});
  Register<AirDog7BubbleBehaviour>({206});
  Register<AirDog3BubbleBehaviour>({207});
  Register<DogChainedBubbleBehaviour>({113});
  Register<HiveBubbleBehaviour>({119});
  Register<PlasterBubbleBehaviour>({107, 1301, 1302, 1303, 1304, 1305});
  Register<TimeBubbleBehaviour>({210, 1308, 1309, 1310});
  Register<Ice3BubbleBehaviour>({201, 1311});
  Register<Ice7BubbleBehaviour>({203, 1312});
  Register<BlackHoleBubbleBehaviour>({205});
  Register<FishBubbleBehaviour>({208});
  Register<CloudBallBubbleBehaviour>({132, 1313});
}

void BehaviourDictionary::RegisterOnce() {
  // The map is process-wide; a later dictionary (a new scene, a new test)
  // reuses it rather than registering every id a second time.
  if (baseBehaviours_.empty()) RegisterAll();
}

// Replaces the skeletons and the records but leaves the built skin tables alone. The old records
// go before the text is read, so a missing or malformed table leaves the dictionary with skeletons
// and no records.
void BehaviourDictionary::LoadDefaults(const engine::Resources& resources) {
  normalSkeleton = engine::SkeletonReader::Load(resources, "skeletons/bubble");
  specialSkeletons.clear();
  // Loads dog_0 to dog_2, one skeleton per dog skin set. Bubble::SetData cycles its dog index
  // modulo 3, so the two counts have to change together.
  for (int set = 0; set < 3; ++set) {
    specialSkeletons.push_back(engine::SkeletonReader::Load(resources, "skeletons/dog_" + std::to_string(set)));
  }
  infos.clear();
  const auto text = resources.LoadText("BubbleSkins");
  if (!text) return;
  // With exceptions switched off, malformed text gives a discarded value. That is not an array
  // either, so it ends in the same error below.
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_array()) {
    engine::Log::Error("BehaviourDictionary", "BubbleSkins is not a list of skin records");
    return;
  }
  for (const auto& entry : doc) {
    // Each key is tested before it is read, because indexing a const JSON object with a missing
    // key is undefined. A bad record costs only itself and the loop goes on.
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
        !entry.contains("skinName") || !entry["skinName"].is_string()) {
      engine::Log::Error("BehaviourDictionary",
                         "BubbleSkins holds a record without an id and a skin name: " + entry.dump());
      continue;
    }
    BubbleSkinInfor info;
    info.id = entry["id"].get<int>();
    info.skinName = entry["skinName"].get<std::string>();
    if (entry.contains("name") && entry["name"].is_string()) info.name = entry["name"].get<std::string>();
    infos.push_back(std::move(info));
  }
}

void BehaviourDictionary::Init() {
  RegisterOnce();
  // Starting from empty tables lets Init run again without piling up more skin sets.
  behaviourInfosDictionary.clear();
  for (std::size_t set = 0; set < specialSkeletons.size(); ++set) {
    auto& table = behaviourInfosDictionary.emplace_back();
    // The record is taken by reference and its skin is rewritten on each pass. The tables hold
    // copies, while infos itself ends up with the skins of the last set.
    for (BubbleSkinInfor& record : infos) {
      // An id with a skin record but no behaviour is logged once per skin set and treated as a
      // kind that is not a dog.
      const BaseBehaviour* behaviour = GetBehaviour(record.id, true);
      // Only dogs differ between sets; the other kinds get the same skin in every table.
      const auto& data = behaviour != nullptr && behaviour->IsSpecial() ? specialSkeletons[set] : normalSkeleton;
      record.skinObject = data != nullptr ? data->FindSkin(record.skinName) : nullptr;
      // When two records share an id, the later one wins.
      table[record.id] = record;
    }
  }
}

const engine::Skin* BehaviourDictionary::GetSkinBubble(int indexDogSprite, int id) const {
  // The sign is tested before the cast, since -1 as an unsigned index would be huge.
  if (indexDogSprite < 0 || indexDogSprite >= static_cast<int>(behaviourInfosDictionary.size())) return nullptr;
  const auto& table = behaviourInfosDictionary[static_cast<std::size_t>(indexDogSprite)];
  const auto it = table.find(id);
  return it == table.end() ? nullptr : it->second.skinObject;
}

// The reference points into this dictionary's tables and lasts until Init rebuilds them; the empty
// record lasts as long as the process.
const BubbleSkinInfor& BehaviourDictionary::GetBehaviourInfoById(int indexDogSprite, int id) const {
  static const BubbleSkinInfor kMissing;
  if (indexDogSprite >= 0 && indexDogSprite < static_cast<int>(behaviourInfosDictionary.size())) {
    const auto& table = behaviourInfosDictionary[static_cast<std::size_t>(indexDogSprite)];
    if (const auto it = table.find(id); it != table.end()) return it->second;
  }
  engine::Log::Error("BehaviourDictionary",
                     "no skin record for id " + std::to_string(id) + " in skin set " + std::to_string(indexDogSprite));
  return kMissing;
}

void BehaviourDictionary::SortBubbleSkinInforById() {
  // A stable sort keeps records with equal ids in their order, so the same one still wins in Init.
  std::stable_sort(infos.begin(), infos.end(),
                   [](const BubbleSkinInfor& a, const BubbleSkinInfor& b) { return a.id < b.id; });
}

// The map keeps ownership, so callers must not delete the result.
BaseBehaviour* BehaviourDictionary::GetBehaviour(int type, bool logError) {
  const auto it = baseBehaviours_.find(type);
  if (it != baseBehaviours_.end()) return it->second.get();
  if (logError) engine::Log::Error("GetBehaviour type: " + std::to_string(type) + " NOT FOUND");
  return nullptr;
}

// For a normal kind 1253 gives 1253 % 10 = 3; for any other kind, 102 stays 102. An unregistered
// id is not normal and also comes back unchanged.
int BehaviourDictionary::GetSwipeId(int typeId) { return IsNormalBubble(typeId) ? typeId % 10 : typeId; }

// An unknown id answers false without a log line, unlike GetBehaviour by default.
bool BehaviourDictionary::IsNormalBubble(int id) {
  const auto it = baseBehaviours_.find(id);
  return it != baseBehaviours_.end() && it->second->IsNormal();
}

}  // namespace game
