/*
 * Keeps one play root alive across scene loads and turns a level number into a running level:
 * path, text, parsed record, session, then grid. The catalogue, session and flow are built once,
 * on the surviving node, and later levels reuse them. A level that fails to load leaves the
 * previous session as it was.
 */
#include "game/level/Gameplay.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/grid/BubbleGridManager.h"
#include "game/level/LevelReader.h"

namespace game {

Gameplay* Gameplay::instance_ = nullptr;
int Gameplay::IndexDogUse = -1;

void Gameplay::OnCreate() {
  // A second copy leaves before building anything, so its session_ and flow_ stay null and the
  // save record is not loaded again over the running one.
  if (instance_ != nullptr && !instance_->GetNode().IsDestroyed()) {
    GetRuntime().Destroy(GetNode());
    return;
  }
  GetRuntime().KeepAcrossLoads(GetNode());
  instance_ = this;
  GameSetting::Instance().Init();
  SaveLoadData::LoadData();
  // The catalogue travels with this node, across scene loads.
  behaviourDicts = &GetRuntime().CreateNode("BehaviourDictionary", &GetNode()).AddComponent<BehaviourDictionary>();
  behaviourDicts->LoadDefaults(GetRuntime().Res());
  behaviourDicts->Init();
  session_ = std::make_unique<GameSession>();
  flow_ = std::make_unique<LevelFlow>(*this);
}

void Gameplay::OnDestroy() {
  flow_.reset();
  // A discarded duplicate must not clear the pointer to the live instance.
  if (instance_ == this) instance_ = nullptr;
}

std::string Gameplay::LevelPath(int level) const { return levelResouresPath + "/level_" + std::to_string(level); }

bool Gameplay::LoadLevel(int level, bool isFirstLoad, bool isActiveTwoSubBullet, bool isAddMoreBubble) {
  // Reset before the file is read, so a failed load resets it too.
  IndexDogUse = -1;
  const std::string path = LevelPath(level);
  const auto text = GetRuntime().Res().LoadText(path);
  if (!text) {
    engine::Log::Error("Level", path + ": the level file is missing");
    return false;
  }
  const LevelReader::Result read = LevelReader::ReadForPlay(*text, path, level);
  if (!read.level) {
    for (const auto& problem : read.problems) engine::Log::Error("Level", problem);
    return false;
  }
  for (const auto& warning : read.warnings) engine::Log::Warning("Level", warning);
  StartLevel(*read.level, isFirstLoad, isActiveTwoSubBullet, isAddMoreBubble);
  GetRuntime().Res().UnloadUnused();
  return true;
}

void Gameplay::StartLevel(const LevelJSON& level, bool isFirstLoad, bool isActiveTwoSubBullet, bool isAddMoreBubble) {
  // The session first: filling the grid and loading the cannon read it.
  session_->StartSession(level, isActiveTwoSubBullet, isAddMoreBubble);
  // Without a grid manager the session still starts, and LoadLevel still returns true.
  if (auto* grid = BubbleGridManager::Instance()) grid->PopulateGrid(level, isFirstLoad);
}

}  // namespace game
