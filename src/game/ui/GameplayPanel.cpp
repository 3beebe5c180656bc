/*
 * Runs the HUD of a level: it starts levels, counts the shown score up, sends stars and rescued
 * dogs flying to their icons and keeps the mission count. Both LoadGame forms cover a first load,
 * start the level through Gameplay and then reset the HUD, so the reset reads the new level's rule
 * and grid. Score events only set a target; OnUpdate moves the shown score towards it, and the
 * stars follow the shown score. A rescue event launches a dog, and DogCollected refreshes the
 * count and starts the icon's pulse.
 */
#include "game/ui/GameplayPanel.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/ItemFlyRequest.h"
#include "game/fx/SpawnItemFly.h"
#include "game/grid/BubbleGridManager.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/render/ChangeSizeCamera.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/SettingPopup.h"

namespace game {

GameplayPanel* GameplayPanel::instance_ = nullptr;

namespace {
constexpr int kLastLevel = 999;
// The mission icon's pulse when a dog arrives.
constexpr float kIconPulseTime = 0.4f;
// Settings opened from a level.
constexpr int kSettingsInLevel = 2;

// A node with a rectangle gives its centre, one without gives its position, and no node at all
// gives the fallback.
engine::Vec3 WorldOf(const engine::Node* node, engine::Vec3 fallback) {
  if (node == nullptr) return fallback;
  if (const auto* rect = engine::RectTransform::Of(*node)) return rect->WorldCentre();
  return node->Position();
}
}  // namespace

void GameplayPanel::OnCreate() {
  instance_ = this;
  // A level the flow starts (the level popup's Play) shows in the HUD.
  if (auto* gameplay = Gameplay::Instance()) {
    // The panel passes itself as the key, and OnDestroy clears the loader with the same key; the
    // lambda holds this, so it must not outlive the panel.
    gameplay->Flow().SetLevelLoader(this, [this](int level, bool isFirstLoad, bool two, bool more) {
      return LoadGame(level, isFirstLoad, two, more);
    });
  }
  EventDispatcherExtension::AddListener(EventID::Score_Change,
                                        ActionCallback::Bind<&GameplayPanel::OnScoreChange>(this));
  EventDispatcherExtension::AddListener(EventID::Goal_Progress,
                                        ActionCallback::Bind<&GameplayPanel::UpdateDogCount>(this));
  EventDispatcherExtension::AddListener(EventID::Dog_Rescued, ActionCallback::Bind<&GameplayPanel::OnDogRescued>(this));
}

void GameplayPanel::OnDestroy() {
  if (auto* gameplay = Gameplay::Instance()) gameplay->Flow().ClearLevelLoader(this);
  EventDispatcherExtension::RemoveListener(EventID::Score_Change,
                                           ActionCallback::Bind<&GameplayPanel::OnScoreChange>(this));
  EventDispatcherExtension::RemoveListener(EventID::Goal_Progress,
                                           ActionCallback::Bind<&GameplayPanel::UpdateDogCount>(this));
  EventDispatcherExtension::RemoveListener(EventID::Dog_Rescued,
                                           ActionCallback::Bind<&GameplayPanel::OnDogRescued>(this));
  // A newer panel may have taken the place already; its pointer must stay.
  if (instance_ == this) instance_ = nullptr;
}

void GameplayPanel::OnStart() { StartRoutine(HideBeforePlay()); }

engine::Routine GameplayPanel::HideBeforePlay() {
  // Laid out shown; hidden before play unless a level started meanwhile.
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (levelStarted_) co_return;
  if (gameplayArea != nullptr) gameplayArea->SetActive(false);
  GetNode().SetActive(false);
}

// Takes the camera's drift from home off the marker's world position: with the camera 0.5 to the
// right of home and the marker read at x = -2, the result is -2.5.
engine::Vec2 GameplayPanel::TopLeftPosition() const {
  if (topLeft == nullptr) return {};
  const auto* rect = engine::RectTransform::Of(*topLeft);
  const engine::Camera* camera = engine::Camera::Main();
  if (rect == nullptr || camera == nullptr) return topLeft->Position().XY();
  // The marker is on the screen; the grid it bounds hangs in the world. Read
  // it with the camera at home, so an opening sweep or a shake does not move it.
  const engine::Vec3 away = camera->GetNode().Position() - ChangeSizeCamera::OriginPosition();
  const engine::Vec3 world = rect->WorldPosition(camera);
  return {world.x - away.x, world.y - away.y};
}

void GameplayPanel::CoverFirstLoad(bool isFirstLoad) {
  // A first load waits behind the loading overlay until the grid is placed.
  // The level popup puts it up before; a level started any other way (the
  // title's Play, one asked for when the game starts) gets it here.
  if (!isFirstLoad) return;
  UiManager* ui = UiManager::Instance();
  // An overlay that is already up is left to whoever raised it, so its hiding is not arranged a
  // second time.
  if (ui == nullptr || ui->loading == nullptr || ui->loading->GetNode().ActiveSelf()) return;
  ui->ShowLoadingAtOnce();
  ui->HideLoadingWhenLevelPlaced();
}

bool GameplayPanel::LoadGame(int level, bool isFirstLoad, bool isActiveTwoSubBullet, bool isAddMoreBubble) {
  CoverFirstLoad(isFirstLoad);
  if (auto* sound = SoundManager::Instance()) sound->PlayAll();
  currentLevel_ = level;
  // Forgets a level given as data, so Restart goes by number again.
  levelFromFile_.reset();
  Gameplay* gameplay = Gameplay::Instance();
  const bool loaded =
      gameplay != nullptr && gameplay->LoadLevel(level, isFirstLoad, isActiveTwoSubBullet, isAddMoreBubble);
  ResetForLevel(loaded);
  return loaded;
}

void GameplayPanel::LoadGame(const LevelJSON& level, bool isFirstLoad, bool isActiveTwoSubBullet,
                             bool isAddMoreBubble) {
  CoverFirstLoad(isFirstLoad);
  if (auto* sound = SoundManager::Instance()) sound->PlayAll();
  // Kept for Restart, which prefers it to currentLevel_; the number itself stays as it was.
  levelFromFile_ = level;
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay != nullptr) gameplay->StartLevel(level, isFirstLoad, isActiveTwoSubBullet, isAddMoreBubble);
  ResetForLevel(gameplay != nullptr);
}

// Must run after the level has started, since the rule and the mission counts are read from it. It
// also marks the level as started, even when loading failed, which keeps HideBeforePlay from
// hiding the panel.
void GameplayPanel::ResetForLevel(bool loaded) {
  levelStarted_ = true;
  Gameplay* gameplay = Gameplay::Instance();
  targetScore = 0;
  currentShowScore = 0.0f;
  runScoreTime = 0.0f;
  if (scoreText != nullptr) scoreText->SetText("0");
  indexStarShowNext = 1;
  // After a failed load the previous rule stays.
  if (loaded) rule = gameplay->Session().Rule();
  for (StarInformation* star : {&star1, &star2, &star3}) {
    if (star->iconStarDone != nullptr) star->iconStarDone->SetActive(false);
    if (star->starEffect != nullptr) star->starEffect->SetActive(false);
  }
  dogsSpawned_ = 0;
  dogsCollected_ = 0;
  UpdateDogCount();
  if (missionIcon != nullptr) {
    const auto* grid = BubbleGridManager::Instance();
    // The layout gives the icon its size; both pictures are drawn to it.
    missionIcon->SetSprite(grid != nullptr && grid->TargetBubbleType() == 4 ? diamondMissionSprite : dogMissionSprite);
  }
}

void GameplayPanel::Restart() {
  if (levelFromFile_) {
    // LoadGame assigns to levelFromFile_, so it is handed a copy rather than a reference into that
    // same member.
    const LevelJSON level = *levelFromFile_;
    LoadGame(level, false, false, false);
  } else {
    LoadGame(currentLevel_, false, false, false);
  }
}

// Moves the number only and loads nothing; at 999 it stays at 999.
void GameplayPanel::NextLevel() { currentLevel_ = std::clamp(currentLevel_ + 1, 0, kLastLevel); }

void GameplayPanel::Open() {
  if (gameplayArea != nullptr && !gameplayArea->ActiveSelf()) gameplayArea->SetActive(true);
}

void GameplayPanel::Close() {
  if (gameplayArea != nullptr) gameplayArea->SetActive(false);
  GetNode().SetActive(false);
  // Drops a half-run pulse, so none is left over for the next opening.
  iconPulse_ = 0.0f;
}

// ---- score and stars

void GameplayPanel::OnScoreChange(const std::any& param) {
  const int* score = std::any_cast<int>(&param);
  if (score == nullptr) return;
  // The count starts a new ramp from the number now shown, not from zero.
  runScoreTime = 0.0f;
  targetScore = *score;
}

void GameplayPanel::OnUpdate() {
  const float dt = GetRuntime().GetClock().DeltaTime();
  CountUp(dt);
  if (iconPulse_ > 0.0f) iconPulse_ = std::max(0.0f, iconPulse_ - dt);
}

// Adds a growing share of what is still missing, so the number eases in and lands exactly on the
// target when the time is up. From 0 to 100 in four equal steps it goes 25, 62.5, about 90.6, 100.
// A target at or below the shown score changes nothing: the count never runs down.
void GameplayPanel::CountUp(float dt) {
  if (currentShowScore >= static_cast<float>(targetScore)) return;
  runScoreTime += dt;
  const float t = std::clamp(runScoreTime / kCountUpTime, 0.0f, 1.0f);
  currentShowScore += (static_cast<float>(targetScore) - currentShowScore) * t;
  if (currentShowScore >= static_cast<float>(targetScore)) currentShowScore = static_cast<float>(targetScore);
  if (scoreText != nullptr) scoreText->SetText(std::to_string(static_cast<int>(currentShowScore)));
  CheckStars();
}

void GameplayPanel::CheckStars() {
  const int thresholds[] = {rule.starMeter_one, rule.starMeter_two, rule.starMeter_three};
  // One frame's jump can pass several thresholds, hence the loop. With thresholds 100, 200 and 300
  // and a shown score of 250, stars 1 and 2 fly and 3 is next. Advancing the index keeps a star
  // from being sent twice in a level; the icons themselves are lit by ShowStarAndEffect.
  while (indexStarShowNext >= 1 && indexStarShowNext <= 3 &&
         currentShowScore >= static_cast<float>(thresholds[indexStarShowNext - 1])) {
    if (auto* fly = SpawnItemFly::Instance()) fly->SpawnStar(StarTarget(indexStarShowNext), indexStarShowNext);
    ++indexStarShowNext;
  }
}

StarInformation* GameplayPanel::Star(int index) {
  switch (index) {
    case 1: return &star1;
    case 2: return &star2;
    case 3: return &star3;
    default: return nullptr;
  }
}

engine::Vec3 GameplayPanel::StarTarget(int index) {
  const StarInformation* star = Star(index);
  // Without an icon the three stars aim at x = -0.6, 0 and 0.6, all at the same height.
  const engine::Vec3 fallback{-0.6f + 0.6f * static_cast<float>(index - 1), 4.55f, 0.0f};
  return WorldOf(star != nullptr ? star->iconStarDone : nullptr, fallback);
}

void GameplayPanel::ShowStarAndEffect(int index) {
  StarInformation* star = Star(index);
  if (star == nullptr) return;
  if (star->iconStarDone != nullptr) star->iconStarDone->SetActive(true);
  if (star->starEffect != nullptr) star->starEffect->SetActive(true);
}

// An index outside 1 to 3, or a star without an icon, counts as not shown.
bool GameplayPanel::StarShown(int index) const {
  const StarInformation* star = index == 1 ? &star1 : index == 2 ? &star2 : index == 3 ? &star3 : nullptr;
  return star != nullptr && star->iconStarDone != nullptr && star->iconStarDone->ActiveSelf();
}

// ---- the mission

void GameplayPanel::UpdateDogCount() {
  const auto* grid = BubbleGridManager::Instance();
  if (missionRemainingText == nullptr || grid == nullptr) return;
  missionRemainingText->SetText(std::to_string(grid->CurrentSpecialBubbleCount()) + "/" +
                                std::to_string(grid->MaxSpecialBubble()));
}

engine::Vec3 GameplayPanel::MissionTarget() const {
  return WorldOf(missionIcon != nullptr ? &missionIcon->GetNode() : nullptr, missionIconPosition);
}

void GameplayPanel::SpawnDog(int indexDogSprite, engine::Vec3 worldPosition) {
  ++dogsSpawned_;
  if (auto* fly = SpawnItemFly::Instance()) fly->SpawnDog(indexDogSprite, worldPosition, MissionTarget());
}

void GameplayPanel::OnDogRescued(const std::any& param) {
  // The latest HUD counts, as one scene's is replaced by the next one's.
  if (instance_ != this) return;
  // The event must carry exactly an ItemFlyRequest pointer; any other type makes the cast give
  // null. The request is marked taken through that pointer, so the sender's own object changes.
  auto* const* found = std::any_cast<ItemFlyRequest*>(&param);
  if (found == nullptr || *found == nullptr) return;
  SpawnDog((*found)->value, (*found)->position);
  (*found)->taken = true;
}

void GameplayPanel::DogCollected() {
  ++dogsCollected_;
  UpdateDogCount();
  iconPulse_ = kIconPulseTime;
  const auto* grid = BubbleGridManager::Instance();
  // The grid's own counts decide which sound plays, not dogsCollected_; without a grid it is the
  // ordinary one.
  const bool all = grid != nullptr && grid->CurrentSpecialBubbleCount() == grid->MaxSpecialBubble();
  SoundManager::Play(all ? SoundType::Victory_end : SoundType::Pet_hit_goal);
}

void GameplayPanel::Click_Setting() {
  const Gameplay* gameplay = Gameplay::Instance();
  // Once the game has ended the settings stay shut; with no Gameplay at all they still open.
  if (gameplay != nullptr && gameplay->Session().IsEndGame()) return;
  if (auto* ui = UiManager::Instance()) ui->ShowPopup<SettingPopup>(std::any(kSettingsInLevel));
}

}  // namespace game
