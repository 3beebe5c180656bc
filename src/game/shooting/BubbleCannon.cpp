#include "game/shooting/BubbleCannon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/Constants.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/PresentationBus.h"
#include "game/grid/Boundary.h"
#include "game/grid/BubbleFactory.h"
#include "game/grid/BubbleGridExecutor.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/grid/BubbleGridMover.h"
#include "game/level/Gameplay.h"
#include "game/shooting/ShootContainer.h"
// Kept: the layout hands the cannon its shot counter (bulletCountText), a plain text it writes into.
#include "game/ui/UiText.h"

namespace game {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Null while there is no Gameplay, so callers have to test the result.
GameSession* Session() {
  auto* gameplay = Gameplay::Instance();
  return gameplay != nullptr ? &gameplay->Session() : nullptr;
}

// No session counts as no shots: boosters are then refused and NewBulletRoutine waits.
int BulletCount() {
  const GameSession* s = Session();
  return s != nullptr ? s->BulletCount() : 0;
}

}  // namespace

BubbleCannon* BubbleCannon::instance_ = nullptr;

void BubbleCannon::OnCreate() {
  instance_ = this;
  EventDispatcherExtension::AddListener(EventID::Bullet_Count_Change,
                                        ActionCallback::Bind<&BubbleCannon::OnBulletCountChange>(this));
  EventDispatcherExtension::AddListener(EventID::Game_Over, ActionCallback::Bind<&BubbleCannon::OnGameOver>(this));
  EventDispatcherExtension::AddListener(EventID::Game_Win, ActionCallback::Bind<&BubbleCannon::OnGameWin>(this));
}

void BubbleCannon::OnDestroy() {
  // The bus outlives scenes; a cannon that goes must not be called again.
  EventDispatcherExtension::RemoveListener(EventID::Bullet_Count_Change,
                                           ActionCallback::Bind<&BubbleCannon::OnBulletCountChange>(this));
  EventDispatcherExtension::RemoveListener(EventID::Game_Over, ActionCallback::Bind<&BubbleCannon::OnGameOver>(this));
  EventDispatcherExtension::RemoveListener(EventID::Game_Win, ActionCallback::Bind<&BubbleCannon::OnGameWin>(this));
  if (instance_ == this) instance_ = nullptr;
}

void BubbleCannon::TakeSceneReferences() {
  gridManager = BubbleGridManager::Instance();
  if (gridManager == nullptr) return;
  gridManager->Build();
  bubbleGridMatrix = gridManager->Matrix();
  factory = gridManager->Factory();
  aim_.TakeGrid(engine::Camera::Main(), gridManager);
}

// The scene sets the cannon's parts after adding it, so the set-up waits for
// its first frame, or for the first load of ammunition if that comes sooner
// (a level started in the scene's first frame, from the title's Play).
void BubbleCannon::OnStart() { SetUp(); }

void BubbleCannon::SetUp() {
  if (enabledOnce) return;
  enabledOnce = true;
  const engine::Camera* camera = engine::Camera::Main();
  const float h = camera != nullptr ? camera->orthographicSize : 5.0f;
  GetNode().SetPosition({0.0f, -h, 0.0f});
  TakeSceneReferences();
  if (engine::SkeletonAnimation* dog = dog_.figure) {
    dog->GetState().AddCompleteListener([this](engine::TrackEntry& e) { OnShotComplete(e); });
    dog->GetState().AddEventListener(
        [this](engine::TrackEntry& e, const engine::AnimationEvent& ev) { OnEventShot(e, ev); });
  }
  dog_.SetUp();
  dog_.Play(AnimationDogState::Idle);
  if (bulletSkeletons.size() > 1) subBulletSkeletonPosition = bulletSkeletons[1]->GetNode().Position();
}

void BubbleCannon::OnUpdate() {
  // Tried again each frame until the grid's manager exists; until then there is no input either.
  if (gridManager == nullptr) TakeSceneReferences();
  if (gridManager == nullptr) return;
  FollowDog();
  HandleInput();
}

void BubbleCannon::FollowDog() {
  // During a swap or reload the tweens move the figure, and following the seat would overwrite
  // them.
  if (isSwappingBullet || bulletSkeletons.empty() || ballOnDog == nullptr) return;
  engine::Node& figure = bulletSkeletons[0]->GetNode();
  figure.SetPosition(ballOnDog->Position());
  // Up along the seat's right axis.
  figure.SetRotation(ballOnDog->Rotation() - 90.0f);
}

void BubbleCannon::ShowFigure(std::size_t i, bool shown) {
  // An index past the end is ignored, so callers can name a slot without checking how many figures
  // the scene has.
  if (i < bulletSkeletons.size()) bulletSkeletons[i]->GetNode().SetActive(shown);
}

void BubbleCannon::ShowBulletCount() {
  if (bulletCountText == nullptr) return;
  const int count = BulletCount();
  bulletCountText->SetText(std::to_string(count));
  // Put away when the shots ran out; shots given back bring it again.
  if (count > 0) bulletCountText->GetNode().SetActive(true);
}

void BubbleCannon::PutAwayEmptyQueue() {
  // Out of shots: the warning, the "0" and the bubbles waiting their turn go, so
  // nothing of the queue shows behind the popups that follow. Shots given
  // back bring the bubbles up again (UpdateUI).
  if (ballsLeft != nullptr) ballsLeft->SetActive(false);
  if (bulletCountText != nullptr) bulletCountText->GetNode().SetActive(false);
  for (std::size_t i = 0; i < bulletSkeletons.size(); ++i) ShowFigure(i, false);
}

// ---- aiming ----------------------------------------------------------------------

bool BubbleCannon::IsEmptyBullet() const { return BulletCount() <= 0; }

// An empty slot (-1, no colour was on screen when it was filled) has nothing
// to fire: a bubble of no kind would neither seat nor leave.
bool BubbleCannon::HasLoadedBullet() const { return ammo_.HasLoaded(); }

bool BubbleCannon::GridReady() const { return gridManager != nullptr && gridManager->IsReadyForNextShot(); }

void BubbleCannon::HandleInput() {
  const GameSession* s = Session();
  if (s == nullptr || s->IsEndGame()) return;
  const engine::Input& input = GetRuntime().GetInput();
  aim_.TakePress(input);

  if (aim_.IsTouchToShot() && input.PointerHeld() && isCanShoot && GridReady() && !IsEmptyBullet() &&
      HasLoadedBullet()) {
    const engine::Vec3 w = aim_.RotateTowardPointer(input.PointerPosition());
    if (aim_.AboveLineFloor(w)) {
      UpdateLine();
      dog_.LeanToward(w);
      if (dog_.State() == AnimationDogState::Idle) dog_.Play(AnimationDogState::Aim);
    } else if (aim_.IsShowLineShot()) {
      RemoveLine();
    }
  }

  if (input.PointerUp()) {
    aim_.EndPress();
    const bool popupOpen = PresentationBus::IsPopupOpen();
    if (isCanShoot && aim_.IsShowLineShot() && GridReady() && !IsEmptyBullet() && HasLoadedBullet() && !popupOpen)
      Shoot();
    if (aim_.IsShowLineShot()) RemoveLine();
  }
}

void BubbleCannon::UpdateLine() { aim_.UpdateLine(ammo_.Loaded()); }

void BubbleCannon::RemoveLine() {
  if (dog_.State() == AnimationDogState::Aim) {
    StartBoneReturn();
    dog_.Play(AnimationDogState::Idle);
  }
  aim_.RemoveLine();
}

void BubbleCannon::StartBoneReturn() {
  dog_.StartBoneReturn([this] { return aim_.IsShowLineShot(); });
}

// ---- firing ----------------------------------------------------------------------

void BubbleCannon::Shoot() {
  isCanShoot = false;
  // The bubble leaves at the animation's event, the next comes at its end.
  if (dog_.PlayShoot()) return;
  Fire();
  FinishShot();
}

void BubbleCannon::OnEventShot(engine::TrackEntry& entry, const engine::AnimationEvent& event) {
  (void)entry;
  (void)event;
  // Neither the event's name nor its track is looked at, so a further event in one of the dog's
  // animations would fire another bubble.
  Fire();
}

void BubbleCannon::Fire() {
  if (GameSession* s = Session()) s->ReduceBullet();
  ShowBulletCount();
  EventDispatcherExtension::PostEvent(EventID::Shoot);
  Bubble& bubble = factory->GetBubble();
  bubble.SetData({}, bubbleGridMatrix->BubbleScale(), 0, ammo_.Loaded());
  shootContainer->Shoot(aim_.ShotFor(bubble));
  gridManager->Mover()->SetFlag(true);
  ShowFigure(0, false);
}

void BubbleCannon::OnShotComplete(engine::TrackEntry& entry) {
  if (entry.TrackIndex() != 1 || dog_.State() != AnimationDogState::Shoot) return;
  dog_.EndShoot();
  FinishShot();
}

void BubbleCannon::FinishShot() {
  StartRoutine(NewBulletRoutine());
  StartBoneReturn();
  ShowShotsLeft(BulletCount());
}

void BubbleCannon::ShowShotsLeft(int count) {
  if (count == 1) {
    dog_.Play(AnimationDogState::Sad);
  } else if (count == 0) {
    dog_.Play(AnimationDogState::Sad2);
    PutAwayEmptyQueue();
  } else {
    ShowLastShotsWarning(count);
    dog_.Play(AnimationDogState::Idle);
  }
}

void BubbleCannon::ShowLastShotsWarning(int count) {
  if (ballsLeft == nullptr) return;
  // A level already decided (the shot that won it, leaving its animation
  // after the win) has no last shots to warn of: what is left is the bonus.
  const GameSession* s = Session();
  if (count > 5 || (s != nullptr && s->IsEndGame())) {
    ballsLeft->SetActive(false);
  } else if (!ballsLeft->ActiveSelf()) {
    ballsLeft->SetActive(true);
    PresentationBus::PlaySound(SoundType::Alarm_5_shoot);
  }
}

// ---- the queue -------------------------------------------------------------------

void BubbleCannon::RefillSpawnable() {
  if (bubbleGridMatrix != nullptr) bubbleGridMatrix->FetchAllShootableIdsOnScreen(ammo_.Spawnable());
}

int BubbleCannon::GetSpawnBubbleId() {
  RefillSpawnable();
  return ammo_.RandomSpawnable(GetRuntime().GetRandom());
}

void BubbleCannon::LoadAmmo() {
  // The next bubble's place is known only once the cannon is set up.
  SetUp();
  // A level starts (a restart from the settings while the last shot still
  // resolves): nothing of the attempt before, its shot's turn, a bubble
  // coming up or the win's bonus, may act on this one.
  StopAllRoutines();
  isSwappingBullet = false;
  if (shootContainer != nullptr) shootContainer->CancelTurn();
  waitingForShots_ = false;
  if (gridManager == nullptr) TakeSceneReferences();
  for (engine::Node* rescued : rescuedDogs) rescued->SetActive(false);
  if (ballsLeft != nullptr) ballsLeft->SetActive(false);
  RefillSpawnable();
  const GameSession* s = Session();
  ammo_.Load(s != nullptr && s->Level() == kLevelWithBlueFirst);
  for (std::size_t i = static_cast<std::size_t>(ammo_.BulletIdCount()); i < bulletSkeletons.size(); ++i)
    ShowFigure(i, false);
  if (bulletSkeletons.size() > 2) {
    const engine::Vec3 mid = (subBulletSkeletonPosition + bulletSkeletons[2]->GetNode().Position()) * 0.5f;
    bulletSkeletons[1]->GetNode().SetPosition(mid);
  }
  UpdateUI(true);
  ShowBulletCount();
  aim_.ResetMuzzle();
  dog_.Play(AnimationDogState::Idle);
  isCanShoot = true;
}

void BubbleCannon::UpdateUI(bool needShowBulletSkeleton) {
  aim_.SetDotSprite(ammo_.Loaded());

  const BehaviourDictionary* dictionary =
      Gameplay::Instance() != nullptr ? &Gameplay::Instance()->Dictionary() : nullptr;
  const std::vector<int>& bulletIds = ammo_.BulletIds();
  for (int i = 0; i < ammo_.BulletIdCount() && static_cast<std::size_t>(i) < bulletSkeletons.size(); ++i) {
    const int id = static_cast<std::size_t>(i) < bulletIds.size() ? bulletIds[static_cast<std::size_t>(i)] : -1;
    engine::SkeletonAnimation& figure = *bulletSkeletons[static_cast<std::size_t>(i)];
    if (id == -1) {
      figure.GetNode().SetActive(false);
      continue;
    }
    if (needShowBulletSkeleton) figure.GetNode().SetActive(true);
    figure.GetSkeleton().SetSkin(dictionary != nullptr ? dictionary->GetSkinBubble(0, id) : nullptr);
    figure.GetSkeleton().SetToSetupPose();
    figure.GetState().SetAnimation(0, id == BehaviourDictionary::TYPE_FIRE ? anim_fire_ball : anim_idle, true);
  }
}

void BubbleCannon::RotateFigures(std::vector<engine::Vec3>& positions, std::vector<engine::Vec3>& scales) {
  const std::size_t n = std::min(static_cast<std::size_t>(ammo_.BulletIdCount()), bulletSkeletons.size());
  positions.clear();
  scales.clear();
  for (std::size_t i = 0; i < n; ++i) {
    positions.push_back(bulletSkeletons[i]->GetNode().Position());
    scales.push_back(bulletSkeletons[i]->GetNode().LocalScale());
  }
  // The first figure goes to the back, the others move up one place.
  if (n > 1) std::rotate(bulletSkeletons.begin(), bulletSkeletons.begin() + 1, bulletSkeletons.begin() + n);
  for (std::size_t i = 0; i < n; ++i) bulletSkeletons[i]->SetSortingOrder(static_cast<int>(n - i));
}

engine::Routine BubbleCannon::NewBulletRoutine() {
  // Out of shots, the queue waits: shots that come back (a +3 landing) move it on.
  waitingForShots_ = BulletCount() == 0;
  if (waitingForShots_) co_return;
  isCanShoot = false;
  isSwappingBullet = true;
  std::vector<engine::Vec3> targets;
  std::vector<engine::Vec3> scales;
  RotateFigures(targets, scales);
  ammo_.Advance(GetSpawnBubbleId());
  UpdateUI(true);

  auto& tweens = GetRuntime().Tweens();
  const float d =
      gridManager->IsGridRotation() ? Constants::CANNON_GET_NEW_BUBBLE_TIME_2 : Constants::CANNON_GET_NEW_BUBBLE_TIME_1;
  const std::size_t n = targets.size();
  if (n > 0) {
    engine::Node& first = bulletSkeletons[0]->GetNode();
    const engine::Vec3 via =
        (swapButton != nullptr ? swapButton->Position() : first.Position()) + engine::Vec3{0, 0.6f, 0};
    const std::array<engine::Vec3, 3> path{first.Position(), via, targets[0]};
    tweens.Path(first, path, d, {.type = engine::PathType::CatmullRom});
    if (n == 3) {
      tweens.Scale(first, scales[0], d);
      tweens.Move(bulletSkeletons[1]->GetNode(), targets[1], d);
    }
    if (n >= 2) tweens.Scale(bulletSkeletons[n - 2]->GetNode(), scales[n - 2], d);
    engine::Node& last = bulletSkeletons[n - 1]->GetNode();
    last.SetPosition(targets[n - 1] - engine::Vec3{0, 0.3f, 0});
    last.SetLocalScale(scales[n - 1]);
    co_await tweens.Move(last, targets[n - 1], d);
  }
  for (std::size_t i = 0; i < n; ++i) {
    bulletSkeletons[i]->GetNode().SetPosition(targets[i]);
    bulletSkeletons[i]->GetNode().SetLocalScale(scales[i]);
  }
  isSwappingBullet = false;
  isCanShoot = true;
}

void BubbleCannon::SwapBubble() {
  const GameSession* s = Session();
  if (s == nullptr || s->IsEndGame() || isSwappingBullet || !isCanShoot || !ammo_.CanSwap() || !GridReady()) return;
  PresentationBus::PlaySound(SoundType::BubbleSwitch);
  StartRoutine(SwapRoutine());
}

engine::Routine BubbleCannon::SwapRoutine() {
  isCanShoot = false;
  isSwappingBullet = true;
  std::vector<engine::Vec3> targets;
  std::vector<engine::Vec3> scales;
  RotateFigures(targets, scales);
  const std::size_t n = targets.size();
  ammo_.Swap(n);

  auto& tweens = GetRuntime().Tweens();
  const float d = Constants::BUBBLE_SWAP_TIME;
  const engine::Vec3 button = swapButton != nullptr ? swapButton->Position() : engine::Vec3{};
  if (n > 0) {
    engine::Node& first = bulletSkeletons[0]->GetNode();
    const std::array<engine::Vec3, 3> firstPath{first.Position(), button + engine::Vec3{0, 0.75f, 0}, targets[0]};
    tweens.Path(first, firstPath, d, {.type = engine::PathType::CatmullRom});
    if (n == 3) {
      tweens.Scale(first, scales[0], d);
      tweens.Move(bulletSkeletons[1]->GetNode(), targets[1], d);
    }
    if (n >= 2) tweens.Scale(bulletSkeletons[n - 2]->GetNode(), scales[n - 2], d);
    engine::Node& last = bulletSkeletons[n - 1]->GetNode();
    const std::array<engine::Vec3, 3> lastPath{last.Position(), button - engine::Vec3{0, 0.35f, 0}, targets[n - 1]};
    tweens.Path(last, lastPath, d, {.type = engine::PathType::CatmullRom});
    co_await tweens.Scale(last, scales[n - 1], d);
  }
  for (std::size_t i = 0; i < n; ++i) {
    bulletSkeletons[i]->GetNode().SetPosition(targets[i]);
    bulletSkeletons[i]->GetNode().SetLocalScale(scales[i]);
  }
  UpdateUI(true);
  isSwappingBullet = false;
  isCanShoot = true;
}

void BubbleCannon::CheckSpawnBubble() {
  RefillSpawnable();
  UpdateUI(ammo_.Refresh(GetRuntime().GetRandom()));
}

// ---- boosters --------------------------------------------------------------------

bool BubbleCannon::CanEquipItemSupport(int itemID) const {
  (void)itemID;
  return GridReady() && isCanShoot && !isSwappingBullet && BulletCount() > 0 && !ammo_.BulletIds().empty() &&
         BehaviourDictionary::IsNormalBubble(ammo_.Loaded());
}

void BubbleCannon::WaitingSupportCharacter() {
  // Holds the cannon as a swap does, with the seat empty, until EquipRoutine releases both flags.
  isSwappingBullet = true;
  isCanShoot = false;
  ShowFigure(0, false);
}

void BubbleCannon::EquipItemSupport(int itemID, engine::Vec3 from) {
  ammo_.Equip(itemID);
  if (!bulletSkeletons.empty()) {
    bulletSkeletons[0]->GetNode().SetPosition(from);
    StartRoutine(EquipRoutine(from));
  }
  UpdateUI(true);
}

engine::Routine BubbleCannon::EquipRoutine(engine::Vec3 from) {
  engine::Node& figure = bulletSkeletons[0]->GetNode();
  const engine::Vec3 seat = ballOnDog != nullptr ? ballOnDog->Position() : figure.Position();
  // Halfway and one unit up: from (0, 0) to a seat at (4, 2) the arc passes through (2, 2).
  const engine::Vec3 via = (from + seat) * 0.5f + engine::Vec3{0, 1.0f, 0};
  const std::array<engine::Vec3, 3> path{from, via, seat};
  co_await GetRuntime().Tweens().Path(figure, path, 0.5f, {.type = engine::PathType::CatmullRom});
  // From here FollowDog keeps the figure on the seat again.
  isSwappingBullet = false;
  isCanShoot = true;
}

void BubbleCannon::ActiveTwoSubBullet() { StartRoutine(ActiveTwoSubBulletRoutine()); }

engine::Routine BubbleCannon::ActiveTwoSubBulletRoutine() {
  PresentationBus::PlaySound(SoundType::Bonus_shoot_bubble);
  if (bulletSkeletons.size() < 3) co_return;
  PresentationBus::PlayEffect(EffectKind::ActiveTwoSubBullet, bulletSkeletons[2]->GetNode().Position());
  co_await GetRuntime().Tweens().Move(bulletSkeletons[1]->GetNode(), subBulletSkeletonPosition, 0.5f);
  ammo_.AddThird(GetRuntime().GetRandom());
  bulletSkeletons[1]->GetNode().SetPosition(subBulletSkeletonPosition);
  ShowFigure(2, true);
  UpdateUI(true);
}

void BubbleCannon::GameContinue() {
  waitingForShots_ = false;
  isCanShoot = true;
  if (ballsLeft != nullptr) ballsLeft->SetActive(false);
  RefillSpawnable();
  ammo_.Redraw(GetRuntime().GetRandom());
  UpdateUI(true);
  ShowBulletCount();
  aim_.ResetMuzzle();
  dog_.Play(AnimationDogState::Idle);
}

engine::Vec3 BubbleCannon::SwapButtonPosition() const {
  // Answers with the place of the count's text, not of swapButton, which the swap's arcs use;
  // without a text it is the origin.
  return bulletCountText != nullptr ? bulletCountText->GetNode().Position() : engine::Vec3{};
}

// ---- the count and the end -------------------------------------------------------

void BubbleCannon::OnBulletCountChange(const std::any& param) {
  (void)param;
  ShowBulletCount();
  if (bulletCountText != nullptr) {
    engine::Node& text = bulletCountText->GetNode();
    auto& tweens = GetRuntime().Tweens();
    bulletCountTextSequence.Kill(false);
    bulletCountTextSequence = tweens.CreateSequence();
    bulletCountTextSequence.Append(tweens.Scale(text, {1.5f, 1.5f, 1.0f}, scaleOutTime))
        .Append(tweens.Scale(text, {1.0f, 1.0f, 1.0f}, scaleInTime));
  }
  const GameSession* s = Session();
  if (s == nullptr || s->IsEndGame() || dog_.State() == AnimationDogState::Shoot) return;
  const int count = s->BulletCount();
  if (count > 0 && waitingForShots_) StartRoutine(NewBulletRoutine());
  ShowShotsLeft(count);
  if (count != 0) {
    ShowFigure(0, true);
  } else if (gridManager != nullptr && gridManager->Executor() != nullptr) {
    gridManager->Executor()->CheckGameOver();
  }
}

void BubbleCannon::OnGameWin() {
  // Won: the shots left are the bonus now, not a warning.
  if (ballsLeft != nullptr) ballsLeft->SetActive(false);
}

void BubbleCannon::OnGameOver(const std::any& param) {
  (void)param;
  dog_.Play(AnimationDogState::Sad2);
  if (BulletCount() == 0) {
    PutAwayEmptyQueue();
  } else {
    ShowFigure(0, false);
  }
}

void BubbleCannon::WinAnimation(std::function<void()> action) { StartRoutine(WinRoutine(std::move(action))); }

engine::Routine BubbleCannon::WinRoutine(std::function<void()> action) {
  PresentationBus::PlaySound(SoundType::Popup_win);
  dog_.Play(AnimationDogState::Happy);
  for (std::size_t i = 0; i < bulletSkeletons.size(); ++i) ShowFigure(i, false);
  auto flying = [] { return PresentationBus::ItemsInFlight() > 0; };
  co_await engine::Until([&] { return !flying(); });

  int n = BulletCount();
  if (const Gameplay* gameplay = Gameplay::Instance(); gameplay != nullptr && gameplay->settleEndingsAtOnce) {
    // What the thrown bubbles would add as they leave, and nothing else.
    if (n > 0) Gameplay::Instance()->Session().UpdateEndBallScore(n);
    if (bulletCountText != nullptr) bulletCountText->SetText("0");
    if (action) action();
    co_return;
  }
  // Shared with the bubbles' callbacks, which may outlive this routine.
  auto moving = std::make_shared<int>(n);
  // The bubbles leave from beside the counter and pop about there: their
  // 500s show a line above it, or "0" and "500" would read as "0500".
  const float textFloor = bulletCountText != nullptr ? bulletCountText->GetNode().Position().y + kBonusTextClearance
                                                     : -std::numeric_limits<float>::infinity();
  // One bubble every tenth of a second; with more shots left than the
  // throws a few seconds hold, several leave together, so the bonus never
  // keeps the result waiting long.
  const int perThrow = std::max(1, (n + kMostBonusThrows - 1) / kMostBonusThrows);
  while (n > 0) {
    for (int k = 0; k < perThrow && n > 0; ++k) {
      Bubble& bubble = factory->GetBubble();
      // Only their look: each pays the same.
      const int kind = GetRuntime().GetLookRandom().Range(1, 7);  // never the plain blue
      bubble.SetData({}, bubbleGridMatrix->BubbleScale(), 0, kind);
      bubble.GetNode().SetPosition(subBulletSkeletonPosition);
      bubble.PhysicMove(
          1.2f, [moving] { --*moving; }, textFloor);
      --n;
    }
    if (bulletCountText != nullptr) bulletCountText->SetText(std::to_string(n));
    co_await engine::Seconds(0.1f);
  }
  // Named: g++ 12 destroys a temporary awaiter whose lambda captures a
  // shared_ptr twice.
  const engine::Until allBack([moving] { return *moving <= 0; });
  co_await allBack;
  co_await engine::Seconds(0.6f);
  if (flying()) {
    co_await engine::Until([&] { return !flying(); });
    co_await engine::Seconds(0.5f);
  }
  if (action) action();
}

}  // namespace game
