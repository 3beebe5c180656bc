#pragma once

#include <any>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/LivesCountdown.h"

namespace engine {
class RectTransform;
class ScrollView;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class MapInWorld;

// The world map: a tall strip of pages (ten levels each) for all the
// levels, scrolled by the player, laid out with only a few pooled pages
// whatever the level count; the player's avatar on the highest unlocked
// level and an edge indicator that scrolls back to it; clouds drifting at a
// third of the pace; and the lives with the countdown to the next, granting
// the lives that came back over time, also while the game was closed.
class WorldPanel : public engine::Component {
 public:
  enum class AvatarPositionState { Top = 0, Center = 1, Bot = 2 };

  static WorldPanel* Instance() { return instance_; }

  // The automatic scroll back to the avatar takes this long.
  static constexpr float kScrollToLevelTime = 1.0f;
  // The highlight sits this far under the avatar's foot (the button's centre).
  static constexpr float kLightBelowAvatar = 65.5f;
  // The strip goes on this far above the last page: the end of the world.
  static constexpr float kContentExtra = 800.0f;
  // The edge indicator keeps this far in from the screen's right edge, off
  // the path (which swings at most 275 units from the middle, badges and all).
  static constexpr float kIndicatorSideGap = 6.0f;

  // Set by the layout.
  engine::UiText* numberLifeText = nullptr;
  engine::UiText* countdownTimeText = nullptr;
  int timePerLife = LivesCountdown::kDefaultTimePerLife;
  engine::RectTransform* contentRectTransform = nullptr;
  engine::ScrollView* scrollView = nullptr;
  std::vector<MapInWorld*> mapsInWorld;
  int numberLevelPerMap = 10;
  engine::RectTransform* userAvatar = nullptr;
  engine::RectTransform* lightLevelMap = nullptr;
  // The end of the world: the picture over the strip's last kContentExtra
  // units, where the walk ends and the scroll stops.
  engine::RectTransform* worldEnd = nullptr;
  std::vector<engine::RectTransform*> cloudInSky;
  engine::UiImage* userAvatarScrollFast = nullptr;
  std::string avatarDefaultSprite = "map_edge/down";
  std::string avatarUpperSprite = "map_edge/up";
  // The bar over the map's top edge: the indicator at the top goes under it.
  float topBarHeight = 0.0f;
  int numberMapPerCloud = 3;

  // ---- what the screens call
  void OnUserScrollMap(engine::Vec2 direction);
  void CheckPosition(bool isNeedUpdate);
  void ScrollWorldMapToCurrentLevel();
  void Click_Setting();
  void Click_Life();
  void Click_ScrollToLevelMax();

  // ---- what the map shows, for tools and tests
  float ScreenHeight() const { return screenHeight; }
  int MapCount() const { return mapCount; }
  int LevelMapIndex() const { return levelMap; }
  int CountdownTime() const { return countdownTime; }
  std::string CountdownText() const;
  AvatarPositionState AvatarState() const { return avatarPositionState; }
  bool IsStarted() const { return started_; }
  bool IsAutoScrolling() const { return autoScrolling_; }
  // How far the map's view stands above the bottom of the screen, in layout
  // units: the height of the banner while one shows, so the lowest levels
  // stay in reach.
  float BannerInset() const { return bannerInset_; }
  // Where level L's button is on the strip (its top, the avatar's foot), and
  // the content's offset that shows it.
  engine::Vec2 LevelPosition(int level);
  float ContentOffsetFor(int level);
  float ContentY() const;
  // Where the avatar stands for level L (the middle of its bottom edge): on
  // the button, or beside it when the path's next button stands there.
  engine::Vec2 AvatarPlace(int level);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine StartPanel();
  void InitCountdownTime();
  void OnLifeChange(const std::any& param);
  void ShowCountdown();
  void ShowLives();
  void PlaceAvatar(int level);
  void UpdateAvatarIndicator();
  // Where the indicator's bottom edge goes: at the bottom of the view or
  // under the top bar, in the right-hand corner, with its arrow on the edge.
  engine::Vec2 IndicatorPlace(bool top) const;
  void MoveContent(float y);
  void FitAboveBanner();

  static WorldPanel* instance_;
  float screenHeight = 1280.0f;
  int mapCount = 0;
  int levelMap = 0;
  int lastIndexMap = -1;
  int currentIndexMap = 0;
  // The bottom page at the last layout: a jump by a whole pool of pages
  // lands on the same slot but needs new pages all the same.
  int lastLevelMap_ = -1;
  int countdownTime = 0;
  double startCountdownTime = 0.0;
  // The device's time at the last countdown step: when it and the game's
  // clock part (the device clock was set, or the game was away), the
  // countdown is worked out again from the record.
  std::time_t deviceAtStep_ = 0;
  engine::Vec2 contentPositionAtLevelMax{};
  int lastLevelMax = -1;
  AvatarPositionState avatarPositionState = AvatarPositionState::Center;
  float bannerInset_ = 0.0f;
  bool started_ = false;
  bool autoScrolling_ = false;
  bool listening_ = false;   // off while the panel changes the lives itself
  bool registered_ = false;  // on the bus
};

}  // namespace game
