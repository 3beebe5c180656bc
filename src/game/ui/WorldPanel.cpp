/*
 * Scrolls a tall vertical strip of levels using a small ring of page objects, and keeps the
 * player's avatar, the side indicator and the lives countdown in step with it. StartPanel sizes
 * the strip, starts the countdown and, a frame later, sets started_, before which scroll callbacks
 * and updates do nothing. From then on a scroll goes through OnUserScrollMap to CheckPosition,
 * which rehangs the pages, and then to UpdateAvatarIndicator. Strip coordinates grow upward from
 * the first page's bottom, while the content's own y is zero or negative as the player climbs.
 * OnUpdate tracks the banner's height and ticks the countdown, recomputing it from the saved date
 * when needed.
 */
#include "game/ui/WorldPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/SaveLoadData.h"
#include "game/core/Services.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/LevelMap.h"
#include "game/ui/MapInWorld.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/SettingPopup.h"

namespace game {

WorldPanel* WorldPanel::instance_ = nullptr;

namespace {

// The device clock and the game's may part by rounding alone; a gap this
// big means the device's time was set or the game was away.
constexpr long long kClockDrift = 2;
// Room kept between the banner's top and the first level's badge.
constexpr float kBannerGap = 12.0f;
// Room kept between the avatar and the level buttons next to its own.
constexpr float kAvatarGap = 3.0f;

// The saved date is text in local time, which InitCountdownTime reads back through
// LivesCountdown::ParseDate.
std::string DateTextOf(std::time_t t) { return SaveLoadData::DateText(engine::WallClock::Local(t)); }

}  // namespace

void WorldPanel::OnCreate() { instance_ = this; }

void WorldPanel::OnDestroy() {
  // Cleared only if it still points here, so a panel that has since taken over the instance keeps
  // it.
  if (instance_ == this) instance_ = nullptr;
  // StartPanel may not have reached its AddListener call, so the flag tells whether there is a
  // listener to remove.
  if (registered_) {
    EventDispatcherExtension::RemoveListener(EventID::Life_Change,
                                             ActionCallback::Bind<&WorldPanel::OnLifeChange>(this));
  }
}

void WorldPanel::OnStart() { StartRoutine(StartPanel()); }

// Runs as a routine because it spans two frames: sizes and lives first, then everything that
// depends on the scroll position. The sizes must come first, since LevelPosition, CheckPosition
// and the content's height are all worked out from screenHeight.
engine::Routine WorldPanel::StartPanel() {
  auto* ui = UiManager::Instance();
  const engine::Canvas* canvas =
      ui != nullptr && ui->RootCanvas() != nullptr ? ui->RootCanvas() : engine::Canvas::Of(GetNode());
  if (canvas != nullptr) screenHeight = canvas->Size().y;
  // Rounds up so that a part-filled last page still gets full height: 45 levels at 20 a page give
  // 64 / 20 = 3 pages.
  const int pages = (Constants::MAX_LEVEL + numberLevelPerMap - 1) / numberLevelPerMap;
  if (contentRectTransform != nullptr) {
    const engine::Vec2 size = contentRectTransform->Size();
    contentRectTransform->SetSize({size.x, static_cast<float>(pages) * screenHeight + kContentExtra});
  }
  mapCount = static_cast<int>(mapsInWorld.size());
  const float width = !mapsInWorld.empty() && mapsInWorld[0]->Rect() != nullptr
                          ? mapsInWorld[0]->Rect()->Size().x
                          : engine::Canvas::kReferenceResolution.x;
  for (MapInWorld* page : mapsInWorld) {
    if (page->Rect() != nullptr) page->Rect()->SetSize({width, screenHeight});
    if (page->levelMapContainer != nullptr) page->levelMapContainer->SetSize({width, screenHeight});
  }
  for (engine::RectTransform* cloud : cloudInSky) cloud->SetSize({width, screenHeight});
  // The closing piece starts where the last page ends and fills the kContentExtra added to the
  // content's height above.
  if (worldEnd != nullptr) {
    worldEnd->SetSize({width, kContentExtra});
    worldEnd->SetAnchoredPosition({0.0f, static_cast<float>(pages) * screenHeight});
  }
  InitCountdownTime();
  EventDispatcherExtension::AddListener(EventID::Life_Change, ActionCallback::Bind<&WorldPanel::OnLifeChange>(this));
  registered_ = true;
  listening_ = true;
  if (scrollView != nullptr) scrollView->AddOnValueChanged([this](engine::Vec2 at) { OnUserScrollMap(at); });
  // started_ is set only after this wait, so the scroll listener added above ignores earlier
  // calls. The banner is fitted before scrolling because it resizes the view, and CheckPosition
  // comes after the scroll because it reads the offset just set.
  co_await engine::NextFrame();
  started_ = true;
  FitAboveBanner();
  ScrollWorldMapToCurrentLevel();
  CheckPosition(false);
  UpdateAvatarIndicator();
}

float WorldPanel::ContentY() const {
  return contentRectTransform != nullptr ? contentRectTransform->AnchoredPosition().y : 0.0f;
}

// ---- the strip

engine::Vec2 WorldPanel::LevelPosition(int level) {
  // The point of a zero-based level in strip coordinates, worked out by arithmetic, so it is right
  // even for a page not hung at the moment. With 20 levels a page and 3 page objects, level 65 is
  // place 5 of page 3, which borrows object 0; its y is that place's y plus 3.5 screen heights, as
  // places are measured from the page's centre.
  if (mapsInWorld.empty() || numberLevelPerMap <= 0) return {};
  const int page = level / numberLevelPerMap;
  MapInWorld* slot = mapsInWorld[static_cast<std::size_t>(page % static_cast<int>(mapsInWorld.size()))];
  const engine::Vec2 b = slot->GetAnchoredPositionLevelMap(level % numberLevelPerMap);
  return {b.x, b.y + screenHeight * (static_cast<float>(page) + 0.5f)};
}

// The content y that puts a level at mid-screen. It is negative because the strip moves down to
// show what is higher up. With a 1280-high screen, a level at y 3000 gives -(3000 - 640) = -2360,
// while one at y 500 gives 0, so the strip never drops below its start.
float WorldPanel::ContentOffsetFor(int level) {
  const float y = LevelPosition(level).y - 0.5f * screenHeight;
  if (y < 0.0f) return 0.0f;
  const float height = contentRectTransform != nullptr ? contentRectTransform->Size().y : 0.0f;
  return -std::min(y, height + screenHeight);
}

void WorldPanel::MoveContent(float y) {
  if (scrollView != nullptr) {
    // Movement is stopped first, so that a scroll still under way does not carry the strip off the
    // new place.
    scrollView->StopMovement();
    scrollView->SetContentY(y);
  } else if (contentRectTransform != nullptr) {
    contentRectTransform->SetAnchoredPosition({0.0f, y});
  }
}

void WorldPanel::OnUserScrollMap(engine::Vec2 /*direction*/) {
  if (!started_) return;
  CheckPosition(false);
  UpdateAvatarIndicator();
}

// Hangs the page objects on the pages from the one at the view's bottom upward, and moves the
// clouds. isNeedUpdate forces the pages to be set up again even when the bottom page is the same.
void WorldPanel::CheckPosition(bool isNeedUpdate) {
  if (mapsInWorld.empty() || screenHeight <= 0.0f) return;
  mapCount = static_cast<int>(mapsInWorld.size());
  const float c = ContentY();
  // The page at the view's bottom edge: at c = -3000 and a 1280-high screen, floor(2.34) = 2.
  // Pulling the strip past its start makes c positive, and the max keeps the page at 0.
  levelMap = std::max(0, static_cast<int>(std::floor(-c / screenHeight)));
  // The clouds drift at a third of the strip's pace, each a page tall; they
  // live in the strip (under its buttons), so the strip's own move is taken off.
  if (!cloudInSky.empty() && numberMapPerCloud > 0) {
    const int count = static_cast<int>(cloudInSky.size());
    // The on-screen y of the lowest cloud, between minus one screen and 0 while c is not positive.
    // With a screen of 1000, 3 maps per cloud and c = -3500, levelMap is 3 and y is -1166.7 + 1000
    // = -166.7. The index below shifts by the same whole number of clouds, so each one keeps its
    // picture as it wraps.
    float y =
        c / static_cast<float>(numberMapPerCloud) + screenHeight * static_cast<float>(levelMap / numberMapPerCloud);
    for (int i = 0; i < count; ++i) {
      engine::RectTransform* cloud = cloudInSky[static_cast<std::size_t>((i + levelMap / numberMapPerCloud) % count)];
      cloud->SetAnchoredPosition({0.0f, y - c});
      y += screenHeight;
    }
  }
  currentIndexMap = std::clamp(levelMap % mapCount, 0, Constants::MAX_LEVEL);
  // Both values are compared because the ring index repeats: with 3 page objects a jump from page
  // 1 to page 4 leaves it at 1, yet the pages must be rehung. The clouds are moved before this
  // return since they shift on every scroll.
  if (currentIndexMap == lastIndexMap && levelMap == lastLevelMap_ && !isNeedUpdate) return;
  lastIndexMap = currentIndexMap;
  lastLevelMap_ = levelMap;
  for (int i = 0; i < mapCount; ++i) {
    // This picks object (levelMap + i) % mapCount, the same one LevelPosition uses for that page.
    // The two must agree, or the avatar would stand off its button.
    MapInWorld* page = mapsInWorld[static_cast<std::size_t>((i + currentIndexMap) % mapCount)];
    page->Setup(levelMap + i, {0.0f, (static_cast<float>(levelMap + i) + 0.5f) * screenHeight});
  }
}

// Finds a spot for the avatar's foot that stays inside the page and clear of the neighbouring
// buttons. It tries the level's own point, then small leans, then either side of the button. If
// nothing fits it returns the level's point and accepts the overlap.
engine::Vec2 WorldPanel::AvatarPlace(int level) {
  const engine::Vec2 at = LevelPosition(level);
  if (userAvatar == nullptr || mapsInWorld.empty() || mapsInWorld[0]->levelMaps.empty()) return at;
  const engine::RectTransform* buttonRect = mapsInWorld[0]->levelMaps[0]->Rect();
  if (buttonRect == nullptr) return at;
  const float half = 0.5f * buttonRect->Size().x;
  const engine::Vec2 size = userAvatar->Size();
  const float pageHalf = 0.5f * (mapsInWorld[0]->Rect() != nullptr ? mapsInWorld[0]->Rect()->Size().x
                                                                   : engine::Canvas::kReferenceResolution.x);
  // The buttons either side along the path (their top is their point).
  std::vector<engine::UiRect> around;
  for (int other : {level - 1, level + 1}) {
    if (other < 0 || other >= Constants::MAX_LEVEL) continue;
    const engine::Vec2 top = LevelPosition(other);
    // A square around the neighbour's button, widened by the gap on every side. The level's point
    // is the button's top, so the square's lower edge lies a full button height plus the gap
    // beneath it.
    around.push_back({top.x - half - kAvatarGap, top.y - 2.0f * half - kAvatarGap, 2.0f * (half + kAvatarGap),
                      2.0f * (half + kAvatarGap)});
  }
  // The avatar stands with its foot at p (the middle of its bottom edge).
  const auto fits = [&](engine::Vec2 p) {
    if (std::abs(p.x) + 0.5f * size.x > pageHalf) return false;
    const engine::UiRect avatar{p.x - 0.5f * size.x, p.y, size.x, size.y};
    for (const engine::UiRect& r : around) {
      if (avatar.XMin() < r.XMax() && r.XMin() < avatar.XMax() && avatar.YMin() < r.YMax() &&
          r.YMin() < avatar.YMax()) {
        return false;
      }
    }
    return true;
  };
  // Leaning away from the next level, the side the path does not go on.
  const float away = level + 1 < Constants::MAX_LEVEL && LevelPosition(level + 1).x > at.x ? -1.0f : 1.0f;
  // On its button, leaning no further than its foot stays on the button's
  // middle half; else (where the path turns, the next button stands right
  // above) beside it, its foot level with the button's middle.
  for (float lean = 0.0f; lean <= 0.5f * half; lean += 1.0f) {
    if (const engine::Vec2 p{at.x + away * lean, at.y}; fits(p)) return p;
  }
  // Far enough that the avatar's near edge clears its own button by the gap: with half 40 and an
  // avatar 60 wide, 40 + 30 + 3 = 73 from the button's centre.
  const float aside = half + 0.5f * size.x + kAvatarGap;
  const float y = at.y - half;
  for (const float side : {away, -away}) {
    if (const engine::Vec2 p{at.x + side * aside, y}; fits(p)) return p;
  }
  return at;
}

void WorldPanel::PlaceAvatar(int level) {
  const engine::Vec2 at = LevelPosition(level);
  if (userAvatar != nullptr) userAvatar->SetAnchoredPosition(AvatarPlace(level));
  if (lightLevelMap != nullptr) {
    lightLevelMap->GetNode().SetActive(true);
    lightLevelMap->SetAnchoredPosition({at.x, at.y - kLightBelowAvatar});
  }
}

void WorldPanel::ScrollWorldMapToCurrentLevel() {
  const int levelMax = SaveLoadData::GetCurrentLevelMax();
  // -1 marks the first showing, when there is no level to come back from: the strip goes to the
  // highest level and no popup opens. The state is set to Center without measuring, and
  // StartPanel's later UpdateAvatarIndicator call corrects it if the avatar is out of view.
  if (lastLevelMax == -1) {
    MoveContent(ContentOffsetFor(levelMax));
    PlaceAvatar(levelMax);
    avatarPositionState = AvatarPositionState::Center;
    if (userAvatar != nullptr) userAvatar->GetNode().SetActive(true);
    if (userAvatarScrollFast != nullptr) userAvatarScrollFast->GetNode().SetActive(false);
    lastLevelMax = levelMax;
    return;
  }
  // Back from a level: the map shows the level just played, and its popup.
  const GameplayPanel* hud = GameplayPanel::Instance();
  // The highest level can lie past the last one, so the value is clamped to a level that exists
  // before it is handed to the popup.
  const int level = std::clamp(hud != nullptr ? hud->CurrentLevel() : levelMax, 0, Constants::MAX_LEVEL - 1);
  MoveContent(ContentOffsetFor(level));
  if (levelMax != lastLevelMax) {
    PlaceAvatar(levelMax);
    lastLevelMax = levelMax;
  }
  UpdateAvatarIndicator();
  if (auto* ui = UiManager::Instance()) ui->ShowPopup("LevelPopup", std::any(level), {}, true, true);
}

// Swaps between the avatar and the side indicator as the avatar leaves or enters the view. Each
// branch acts only on a change of state, so sprites and active flags are not set again on every
// scroll step.
void WorldPanel::UpdateAvatarIndicator() {
  if (userAvatar == nullptr) return;
  const float a = userAvatar->AnchoredPosition().y;
  const float c = ContentY();
  const float h = userAvatar->Size().y;
  engine::RectTransform* indicator =
      userAvatarScrollFast != nullptr ? engine::RectTransform::Of(userAvatarScrollFast->GetNode()) : nullptr;
  // The view's bottom edge is at -c in the strip. With c = -3000, a 1280-high screen and an avatar
  // 100 tall, the avatar counts as visible while its foot is above 3000 and no higher than 4180,
  // so its head must fit too.
  if (a <= -c) {
    if (avatarPositionState == AvatarPositionState::Bot) return;
    avatarPositionState = AvatarPositionState::Bot;
    userAvatar->GetNode().SetActive(false);
    if (userAvatarScrollFast != nullptr) {
      userAvatarScrollFast->SetSprite(avatarDefaultSprite);
      userAvatarScrollFast->GetNode().SetActive(true);
    }
    if (indicator != nullptr) indicator->SetAnchoredPosition(IndicatorPlace(false));
  } else if (a > screenHeight - c - h) {
    if (avatarPositionState == AvatarPositionState::Top) return;
    avatarPositionState = AvatarPositionState::Top;
    userAvatar->GetNode().SetActive(false);
    if (userAvatarScrollFast != nullptr) {
      userAvatarScrollFast->SetSprite(avatarUpperSprite);
      userAvatarScrollFast->GetNode().SetActive(true);
    }
    if (indicator != nullptr) indicator->SetAnchoredPosition(IndicatorPlace(true));
  } else {
    if (avatarPositionState == AvatarPositionState::Center) return;
    avatarPositionState = AvatarPositionState::Center;
    userAvatar->GetNode().SetActive(true);
    if (userAvatarScrollFast != nullptr) userAvatarScrollFast->GetNode().SetActive(false);
  }
}

// The indicator's place measured from the screen's centre, near the right edge. At the top its own
// height is taken off as well as the bar's: on a 1280-high screen, a bar of 100 and a height of 80
// give 640 - 100 - 80 = 460. At the bottom it is lifted by the banner's inset.
engine::Vec2 WorldPanel::IndicatorPlace(bool top) const {
  const engine::RectTransform* indicator =
      userAvatarScrollFast != nullptr ? engine::RectTransform::Of(userAvatarScrollFast->GetNode()) : nullptr;
  const engine::Vec2 size = indicator != nullptr ? indicator->Size() : engine::Vec2{};
  const float width = contentRectTransform != nullptr ? contentRectTransform->Size().x : 720.0f;
  const float x = 0.5f * width - 0.5f * size.x - kIndicatorSideGap;
  if (top) return {x, 0.5f * screenHeight - topBarHeight - size.y};
  return {x, -0.5f * screenHeight + bannerInset_};
}

void WorldPanel::Click_ScrollToLevelMax() {
  if (contentRectTransform == nullptr) return;
  // Input stays off until OnComplete, so a drag cannot fight the tween over the content's
  // position.
  if (scrollView != nullptr) scrollView->SetInputEnabled(false);
  autoScrolling_ = true;
  contentPositionAtLevelMax = {0.0f, ContentOffsetFor(SaveLoadData::GetCurrentLevelMax())};
  if (scrollView != nullptr) {
    // The tween writes the content's position directly rather than through MoveContent, so the
    // target is held to the scroll range here.
    contentPositionAtLevelMax.y = std::clamp(contentPositionAtLevelMax.y, scrollView->MinY(), 0.0f);
  }
  GetRuntime()
      .Tweens()
      .MoveAnchored(*contentRectTransform, contentPositionAtLevelMax, kScrollToLevelTime)
      .SetEase(engine::Ease::OutExpo)
      .OnUpdate([this] { OnUserScrollMap(contentRectTransform->AnchoredPosition()); })
      .OnComplete([this] {
        autoScrolling_ = false;
        OnUserScrollMap(contentRectTransform->AnchoredPosition());
        if (scrollView != nullptr) scrollView->SetInputEnabled(true);
      });
}

// ---- buttons

void WorldPanel::Click_Setting() {
  if (auto* ui = UiManager::Instance()) ui->ShowPopup<SettingPopup>(std::any(SettingPopup::kOnMap));
}

void WorldPanel::Click_Life() {
  if (SaveLoadData::Data().LifeCount >= Constants::MAX_LIFE) return;
  if (auto* ui = UiManager::Instance()) ui->ShowPopup("MoreLifePopup", std::any(true), {}, true, true);
}

// ---- lives

std::string WorldPanel::CountdownText() const {
  if (SaveLoadData::Data().LifeCount >= Constants::MAX_LIFE || countdownTime <= 0) return "Full";
  return LivesCountdown::Text(countdownTime);
}

void WorldPanel::ShowCountdown() {
  if (countdownTimeText != nullptr) countdownTimeText->SetText(CountdownText());
}

void WorldPanel::ShowLives() {
  if (numberLifeText != nullptr) numberLifeText->SetText(std::to_string(SaveLoadData::Data().LifeCount));
}

// Works out the lives earned since the saved date and restarts the countdown from what is left. It
// runs at start, when a life is lost from full, when a countdown ends and when the device clock
// jumps. It can be called at any time, since the result comes from the saved date and not from the
// running countdown.
void WorldPanel::InitCountdownTime() {
  SaveLoadData& record = SaveLoadData::Data();
  const std::time_t now = Services::Now();
  const auto stored = LivesCountdown::ParseDate(record.LastDateTimeAddLife);
  // An unreadable moment counts from now, as a set-back clock does.
  const std::time_t last = stored ? *stored : now;
  const LivesCountdown::Result r = LivesCountdown::Compute(last, now, timePerLife, record.LifeCount);
  // The date is updated before AddLife, so anything that reacts to the life change already sees
  // the new one.
  if (r.moved || !stored) record.LastDateTimeAddLife = DateTextOf(r.last);
  if (r.earned != 0) {
    // AddLife posts the change this panel listens to; it is worked out here.
    listening_ = false;
    SaveLoadData::AddLife(r.earned);
    listening_ = true;
  } else if (r.moved || !stored) {
    SaveLoadData::SaveData();
  }
  // record is a reference, so this count already includes lives added above.
  if (record.LifeCount >= Constants::MAX_LIFE) {
    countdownTime = 0;
  } else {
    startCountdownTime = GetRuntime().GetClock().UnscaledTime();
    // The device time and the game clock are noted together, as OnUpdate later compares how far
    // each has moved.
    deviceAtStep_ = now;
    countdownTime = r.secondsLeft;
  }
  ShowCountdown();
  ShowLives();
}

void WorldPanel::OnLifeChange(const std::any& /*param*/) {
  if (!listening_) return;
  ShowLives();
  if (SaveLoadData::Data().LifeCount >= Constants::MAX_LIFE) {
    countdownTime = 0;
    // A countdown already running is left alone, so spending another life does not restart the
    // wait. Zero means none was running, as when the first life is spent from full.
    ShowCountdown();
  } else if (countdownTime == 0) {
    InitCountdownTime();
  }
}

void WorldPanel::FitAboveBanner() {
  // The banner is drawn over the map's bottom and takes the taps there: the
  // view ends above it (the ground under the first page fills in behind).
  const AdsController* ads = AdsController::ExistingInstance();
  const engine::LocalAdNetwork* network = ads != nullptr ? ads->LocalNetwork() : nullptr;
  const auto banner = network != nullptr ? network->Banner() : std::nullopt;
  const engine::Canvas* canvas = engine::Canvas::Of(GetNode());
  const float scale = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
  // Banner pixels are turned into canvas units first: 100 pixels at scale 2 give 50 + 12 = 62.
  const float inset = banner ? banner->heightPixels / scale + kBannerGap : 0.0f;
  // This runs every frame, and the layout is touched only when the inset changes.
  if (inset == bannerInset_) return;
  bannerInset_ = inset;
  if (scrollView != nullptr) {
    if (engine::RectTransform* view = engine::RectTransform::Of(scrollView->GetNode())) {
      // Shrinking by the inset and raising the centre by half of it lifts the bottom edge by the
      // full inset and leaves the top where it was.
      view->SetSizeDelta({0.0f, -inset});
      view->SetAnchoredPosition({0.0f, 0.5f * inset});
    }
  }
  // UpdateAvatarIndicator returns early while the state stays Bot, so an indicator already at the
  // bottom has to be moved here.
  if (avatarPositionState == AvatarPositionState::Bot && userAvatarScrollFast != nullptr) {
    if (engine::RectTransform* indicator = engine::RectTransform::Of(userAvatarScrollFast->GetNode())) {
      indicator->SetAnchoredPosition(IndicatorPlace(false));
    }
  }
  UpdateAvatarIndicator();
}

void WorldPanel::OnUpdate() {
  if (!started_) return;
  FitAboveBanner();
  const double clock = GetRuntime().GetClock().UnscaledTime();
  if (countdownTime > 0) {
    // The device's date and time moved on its own: work the lives out again.
    const long long expected =
        static_cast<long long>(deviceAtStep_) + static_cast<long long>(std::floor(clock - startCountdownTime));
    if (std::llabs(static_cast<long long>(Services::Now()) - expected) >= kClockDrift) {
      InitCountdownTime();
      return;
    }
  }
  if (countdownTime > 0 && clock - startCountdownTime >= 1.0) {
    // Only whole seconds are taken, and the rest stays for the next step: after 3.7 seconds the
    // countdown drops by 3 and 0.7 carries over. Both reference times move by the same step, so
    // the drift check above stays valid.
    const int step = static_cast<int>(std::floor(clock - startCountdownTime));
    startCountdownTime += step;
    deviceAtStep_ += step;
    countdownTime -= step;
    ShowCountdown();
    if (countdownTime <= 0) {
      // The moment the countdown reached zero.
      SaveLoadData::Data().LastDateTimeAddLife = DateTextOf(Services::Now() + countdownTime);
      countdownTime = 0;
      // With countdownTime at 0, OnLifeChange would itself call InitCountdownTime. Muting it
      // leaves the single call below.
      listening_ = false;
      SaveLoadData::AddLife(1);
      listening_ = true;
      InitCountdownTime();
    }
  }
}

}  // namespace game
