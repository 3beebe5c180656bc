/*
 * Charges a booster as the player shoots and hands it to the cannon once the character is used.
 * Shots counted by OnUserShoot widen the gauge; at full width the ball pops in, a booster is drawn
 * and the tap target goes live, while StartNewGame fills the gauge without any shots.
 * Click_UseSupport then throws at once for a free booster or after an interstitial, and the throw
 * animation drives ReleaseBall and FinishThrow, which empties the gauge for the next round. Both
 * ways of charging run under the one handle gaugeRoutine, so StopGauge cancels whichever is under
 * way, and a supportType of 0 means nothing is ready.
 */
#include "game/bubbles/CharacterSupport.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/core/Constants.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/PresentationBus.h"
#include "game/grid/BubbleGridManager.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"

namespace game {
namespace {

constexpr const char* kTag = "CharacterSupport";
constexpr int kShotsPerBooster = Constants::NUMBER_BUBBLE_OPEN_SUPPORT;
// The ball flies in from the upper left of where it rests.
constexpr engine::Vec3 kBallPopFrom{-1.0f, 1.0f, 0.0f};

// Null while there is no Gameplay; callers treat that like having no level to play.
const GameSession* Session() {
  const Gameplay* gameplay = Gameplay::Instance();
  return gameplay != nullptr ? &gameplay->Session() : nullptr;
}

}  // namespace

CharacterSupport* CharacterSupport::instance_ = nullptr;

// Maps the 1 to 3 of a support type to the type id the cannon and the skins use. Anything else
// gives 0, which the callers read as no booster.
int CharacterSupport::BoosterId(int supportType) {
  switch (supportType) {
    case 1: return BehaviourDictionary::TYPE_FIRE;
    case 2: return BehaviourDictionary::TYPE_RAINBOW;
    case 3: return BehaviourDictionary::TYPE_SHURIKEN;
    default: return 0;
  }
}

// ---- life ----------------------------------------------------------------------

void CharacterSupport::OnCreate() {
  instance_ = this;
  // Ad callbacks hold only a weak reference to this pointer, so they can tell whether the
  // component still exists when they run.
  self_ = std::make_shared<CharacterSupport*>(this);
  EventDispatcherExtension::AddListener(EventID::Shoot, ActionCallback::Bind<&CharacterSupport::OnUserShoot>(this));
  EventDispatcherExtension::AddListener(EventID::Game_Over, ActionCallback::Bind<&CharacterSupport::OnGameover>(this));
  // A win and a loss need the same thing here: the charge under way must stop.
  EventDispatcherExtension::AddListener(EventID::Game_Win, ActionCallback::Bind<&CharacterSupport::OnGameover>(this));
  EventDispatcherExtension::AddListener(EventID::Start_New_Game,
                                        ActionCallback::Bind<&CharacterSupport::ResetSupport>(this));
}

void CharacterSupport::OnDestroy() {
  // The bus and the ads controller outlive the scene.
  EventDispatcherExtension::RemoveListener(EventID::Shoot, ActionCallback::Bind<&CharacterSupport::OnUserShoot>(this));
  EventDispatcherExtension::RemoveListener(EventID::Game_Over,
                                           ActionCallback::Bind<&CharacterSupport::OnGameover>(this));
  EventDispatcherExtension::RemoveListener(EventID::Game_Win,
                                           ActionCallback::Bind<&CharacterSupport::OnGameover>(this));
  EventDispatcherExtension::RemoveListener(EventID::Start_New_Game,
                                           ActionCallback::Bind<&CharacterSupport::ResetSupport>(this));
  // From here on the weak references held by pending ad callbacks no longer lock, so a late
  // callback does nothing.
  self_.reset();
  // Another instance may have registered itself in the meantime; its entry must survive this one's
  // end.
  if (instance_ == this) instance_ = nullptr;
}

void CharacterSupport::OnStart() {
  SetUpOnce();
  // Out of sight until a level of its own starts.
  const GameSession* session = Session();
  if (session == nullptr || session->Level() < kFirstLevel) GetNode().SetActive(false);
}

// The fields are set by the scene right after the component is added; a level
// may reset or charge the character before its first frame, so whichever
// comes first does this.
void CharacterSupport::SetUpOnce() {
  // A second pass would add the animation listeners again and could record a scale and position
  // taken in the middle of a pop.
  if (setUp_) return;
  setUp_ = true;
  if (skeletonBall != nullptr) {
    // BallPop overwrites both values on the node, so the resting ones have to be read before the
    // first pop.
    skeletonBallStartScale = skeletonBall->GetNode().LocalScale();
    skeletonBallRestPosition = skeletonBall->GetNode().LocalPosition();
  }
  if (skeletonCharacter != nullptr) {
    engine::AnimationState& state = skeletonCharacter->GetState();
    state.AddCompleteListener([this](engine::TrackEntry& entry) { OnAnimationStateComplete(entry); });
    state.AddEventListener(
        [this](engine::TrackEntry& entry, const engine::AnimationEvent& event) { OnEventAnimation(entry, event); });
  }
  ShowBall(false);
  SetCollider(false);
}

// ---- the pieces --------------------------------------------------------------------

bool CharacterSupport::IsColliderEnabled() const { return boxCollider != nullptr && boxCollider->Enabled(); }

float CharacterSupport::GaugeWidth() const { return fullHeart != nullptr ? fullHeart->Size().x : 0.0f; }

bool CharacterSupport::IsBallShown() const { return skeletonBall != nullptr && skeletonBall->GetNode().ActiveSelf(); }

bool CharacterSupport::IsLightShown() const { return light != nullptr && light->ActiveSelf(); }

void CharacterSupport::SetGaugeWidth(float width) {
  if (fullHeart != nullptr) fullHeart->SetSize({width, fullHeart->Size().y});
}

void CharacterSupport::SetCollider(bool enabled) {
  if (boxCollider != nullptr) boxCollider->SetEnabled(enabled);
}

void CharacterSupport::ShowBall(bool shown) {
  if (skeletonBall != nullptr) skeletonBall->GetNode().SetActive(shown);
}

void CharacterSupport::ShowLight(bool shown) {
  if (light != nullptr) light->SetActive(shown);
}

// Cancels the charge wherever it stands, ball pop included; the gauge keeps the width it had
// reached. A handle of 0 means there is nothing to stop.
void CharacterSupport::StopGauge() {
  if (gaugeRoutine != 0) StopRoutine(gaugeRoutine);
  gaugeRoutine = 0;
}

void CharacterSupport::SkinBall(int id) {
  if (skeletonBall == nullptr) return;
  BehaviourDictionary* dictionary = behaviourDictionary;
  // Without a dictionary of its own the character borrows the one of the running game; with
  // neither, the ball gets a null skin.
  if (dictionary == nullptr && Gameplay::Instance() != nullptr) dictionary = &Gameplay::Instance()->Dictionary();
  engine::Skeleton& skeleton = skeletonBall->GetSkeleton();
  skeleton.SetSkin(dictionary != nullptr ? dictionary->GetSkinBubble(0, id) : nullptr);
  skeleton.SetSlotsToSetupPose();
  // The ball moves as the cannon's figure of the same booster does.
  skeletonBall->GetState().SetAnimation(
      0, id == BehaviourDictionary::TYPE_FIRE ? BubbleCannon::anim_fire_ball : BubbleCannon::anim_idle, true);
  skeletonBall->GetState().Apply(skeleton);
}

int CharacterSupport::DrawSupportType() {
  // A rotating grid has no lines for a shuriken to cut.
  const BubbleGridManager* grid = BubbleGridManager::Instance();
  const bool rotating = grid != nullptr && grid->IsGridRotation();
  // The upper bound is exclusive: a rotating grid draws 1 or 2, any other 1 to 3, where 3 is the
  // shuriken. With no grid at all the shuriken stays in the draw.
  return GetRuntime().GetRandom().Range(1, rotating ? 3 : 4);
}

// The last step of both charges. supportType must be set before this, since CanUse refuses a tap
// while it is 0.
void CharacterSupport::BecomeReady() {
  ShowLight(true);
  PresentationBus::PlaySound(SoundType::Booster_active);
  SetCollider(true);
}

// ---- the gauge ------------------------------------------------------------------

void CharacterSupport::ResetSupport(const std::any& param) {
  (void)param;
  SetUpOnce();
  // This has to come before the fields are cleared: a charge still running would go on widening
  // the gauge and make a booster ready after the reset.
  StopGauge();
  // The tap target stands apart from the character: it goes off with it.
  SetCollider(false);
  const GameSession* session = Session();
  if (session == nullptr || session->Level() < kFirstLevel) {
    GetNode().SetActive(false);
    return;
  }
  GetNode().SetActive(true);
  isFreeSupport = false;
  supportType = 0;
  ShowLight(false);
  totalBubbleShooted = 0;
  SetGaugeWidth(minHeartValue);
  ShowBall(false);
  if (skeletonCharacter != nullptr) skeletonCharacter->GetState().SetAnimation(0, idleAnim, true);
  animationState = AnimationState::Idle;
  ballReleased_ = false;
}

void CharacterSupport::OnUserShoot(const std::any& param) {
  (void)param;
  // Once the count is full further shots are ignored, so none of them can restart the routine that
  // is popping the ball in and drawing the booster.
  if (totalBubbleShooted >= kShotsPerBooster || !IsActiveAndEnabled()) return;
  ++totalBubbleShooted;
  StopGauge();
  gaugeRoutine = StartRoutine(GaugeRoutine());
}

void CharacterSupport::OnGameover(const std::any& param) {
  (void)param;
  // Keeps a booster from becoming ready after the end. The count and the gauge stay as they are
  // until ResetSupport.
  StopGauge();
}

// Moves the width linearly, one step per frame. The clamp keeps a long last frame from
// overshooting, and a duration of 0 goes straight to the end width.
engine::Routine CharacterSupport::AnimateGauge(float from, float to, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    elapsed += GetRuntime().GetClock().DeltaTime();
    SetGaugeWidth(from + (to - from) * std::min(elapsed / duration, 1.0f));
  }
  SetGaugeWidth(to);
}

// Slides the ball to its resting place while it grows from nothing. Halfway through it sits 0.5 to
// the left of and 0.5 above its rest at half its scale; z scale is left alone throughout.
engine::Routine CharacterSupport::BallPop() {
  ShowBall(true);
  if (skeletonBall == nullptr) co_return;
  engine::Node& ball = skeletonBall->GetNode();
  const engine::Vec3 end = skeletonBallRestPosition;
  const engine::Vec3 start = end + kBallPopFrom;
  const engine::Vec3 scale = skeletonBallStartScale;
  ball.SetLocalPosition(start);
  ball.SetLocalScale(engine::Vec3{0.0f, 0.0f, scale.z});
  float elapsed = 0.0f;
  while (elapsed < kBallPopTime) {
    co_await engine::NextFrame{};
    elapsed += GetRuntime().GetClock().DeltaTime();
    const float t = std::min(elapsed / kBallPopTime, 1.0f);
    ball.SetLocalPosition(engine::Vec3::Lerp(start, end, t));
    ball.SetLocalScale(engine::Vec3{scale.x * t, scale.y * t, scale.z});
  }
  ball.SetLocalPosition(end);
  ball.SetLocalScale(scale);
}

engine::Routine CharacterSupport::GaugeRoutine() {
  // Full is the full width to the last bit, whatever the rounding on the way.
  const float fill = static_cast<float>(totalBubbleShooted) / static_cast<float>(kShotsPerBooster);
  // The share of shots fired is mapped onto the range between the two widths: with widths of 10
  // and 110, half the shots needed give 60.
  const float target =
      totalBubbleShooted >= kShotsPerBooster ? maxHeartValue : minHeartValue + (maxHeartValue - minHeartValue) * fill;
  // Starts from the width shown now, so a shot fired while the gauge is still moving carries on
  // from there without a jump.
  co_await AnimateGauge(GaugeWidth(), target, maxRunCollectTime);
  if (totalBubbleShooted < kShotsPerBooster) co_return;
  co_await BallPop();
  supportType = DrawSupportType();
  SkinBall(BoosterId(supportType));
  BecomeReady();
}

// ---- the start of a level ----------------------------------------------------------

void CharacterSupport::StartNewGame(int supportId) {
  if (!IsActiveAndEnabled()) return;
  SetUpOnce();
  // Decided from the id as it was passed in: a request for an unknown booster stays free even
  // though a drawn one replaces it below.
  isFreeSupport = supportId != 0;
  // Marks the gauge as full from the start, so that shots fired during the charge do not reach
  // GaugeRoutine and cut it short.
  totalBubbleShooted = kShotsPerBooster;
  StopGauge();
  if (isFreeSupport && BoosterId(supportId) == 0) {
    // A booster the cannon has no id for would be thrown and never arrive,
    // leaving the cannon waiting for it.
    engine::Log::Error(kTag, "no booster " + std::to_string(supportId) + ": one is drawn instead");
    supportId = 0;
  }
  if (supportId == 0) supportId = DrawSupportType();
  gaugeRoutine = StartRoutine(StartRoutineCharge(supportId));
}

engine::Routine CharacterSupport::StartRoutineCharge(int supportId) {
  co_await AnimateGauge(minHeartValue, maxHeartValue, kChargeTime);
  co_await BallPop();
  // Set only after the ball has landed; until then CanUse turns a tap down.
  supportType = supportId;
  if (supportId == 3) PresentationBus::PlaySound(SoundType::Ninja_in_out);
  if (supportId == 1) PresentationBus::PlaySound(SoundType::Booster_bomber_throw);
  SkinBall(BoosterId(supportId));
  BecomeReady();
}

// ---- the throw ------------------------------------------------------------------

bool CharacterSupport::CanUse() const {
  // Refuses a second throw while one is playing, and any throw before a charge is complete.
  if (animationState == AnimationState::Action || supportType == 0) return false;
  const GameSession* session = Session();
  if (session == nullptr || session->IsEndGame()) return false;
  const BubbleCannon* cannon = BubbleCannon::Instance();
  return cannon != nullptr && cannon->CanEquipItemSupport(BoosterId(supportType));
}

void CharacterSupport::Click_UseSupport() {
  if (!CanUse()) return;
  // Off before the ad is asked for, so a second tap cannot request another. Each way out that does
  // not throw turns it on again.
  SetCollider(false);
  if (isFreeSupport) {
    Throw();
    return;
  }
  const std::weak_ptr<CharacterSupport*> weak = self_;
  const bool shown = PresentationBus::ShowInterstitial(
      [weak] {
        if (const auto self = weak.lock()) (*self)->SetCollider(true);
      },
      [weak] {
        if (const auto self = weak.lock()) (*self)->OnInterstitialReward();
      });
  if (shown) return;
  SetCollider(true);
  PresentationBus::ShowNoConnection();
}

// The ad took its time: the level may have ended or the cannon moved on, and
// a throw the cannon cannot take would leave it waiting. The booster then
// stays ready (the closed callback gave the tap target back).
void CharacterSupport::OnInterstitialReward() {
  if (!IsActiveAndEnabled() || !CanUse()) return;
  // The closed callback may already have switched the tap target back on, so it goes off again for
  // the throw.
  SetCollider(false);
  Throw();
}

void CharacterSupport::Throw() {
  // The cannon is told to wait before the animation begins; EquipItemSupport later brings it the
  // booster.
  if (BubbleCannon* cannon = BubbleCannon::Instance()) cannon->WaitingSupportCharacter();
  // Set before the animation starts, because both animation listeners ignore whatever arrives
  // outside Action.
  animationState = AnimationState::Action;
  ballReleased_ = false;
  engine::TrackEntry* entry =
      skeletonCharacter != nullptr ? skeletonCharacter->GetState().SetAnimation(0, actionAnim, false) : nullptr;
  if (entry == nullptr) {
    // No throw to wait for: hand the ball over at once.
    ReleaseBall();
    FinishThrow();
  }
}

void CharacterSupport::OnEventAnimation(engine::TrackEntry& entry, const engine::AnimationEvent& event) {
  (void)entry;
  (void)event;
  // Only the throw lets go of the ball, and only once.
  if (animationState != AnimationState::Action) return;
  ReleaseBall();
}

void CharacterSupport::ReleaseBall() {
  if (ballReleased_) return;
  // Both the animation event and the end of the throw come through here; the flag lets only the
  // first one equip the cannon.
  ballReleased_ = true;
  ShowBall(false);
  const int id = BoosterId(supportType);
  if (id == 0) return;
  // The ball's world position is where the booster sets off from; without a ball it leaves from
  // the character itself.
  const engine::Vec3 from = skeletonBall != nullptr ? skeletonBall->GetNode().Position() : GetNode().Position();
  if (BubbleCannon* cannon = BubbleCannon::Instance()) cannon->EquipItemSupport(id, from);
}

void CharacterSupport::OnAnimationStateComplete(engine::TrackEntry& entry) {
  (void)entry;
  // The looping idle reports completions through the same listener. Without this check the end of
  // an idle loop would wipe the gauge.
  if (animationState != AnimationState::Action) return;
  FinishThrow();
}

void CharacterSupport::FinishThrow() {
  // A throw with no event still delivers.
  ReleaseBall();
  if (skeletonCharacter != nullptr) skeletonCharacter->GetState().SetAnimation(0, idleAnim, true);
  animationState = AnimationState::Idle;
  // Must follow ReleaseBall, which still reads the supportType that this clears. The gauge is then
  // empty and shots count again.
  ResetSupport({});
}

}  // namespace game
