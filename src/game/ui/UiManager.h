#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Rgba.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/ui/GamePopup.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Node;
class RectTransform;
class UiImage;
}  // namespace engine

namespace game {

class GameplayPanel;
class ScoreBubble;
class SuperImage;
class WorldPanel;

// The one hub of the UI: the screens, the loading overlay, the popups (each
// made once, on first use, from its layout "Popups/<name>"), the overlay
// around the popup on top, the back key, and the pooled score texts.
class UiManager : public engine::Component {
 public:
  static UiManager* Instance() { return instance_; }

  // Set by the layout.
  engine::Canvas* rootCanvas = nullptr;
  SuperImage* superImage = nullptr;
  engine::Node* gamePopupParent = nullptr;
  // The world map screen, when there is one.
  WorldPanel* worldPanel = nullptr;
  GameplayPanel* gameplayPanel = nullptr;
  engine::CanvasGroup* loading = nullptr;
  engine::UiImage* iconLoading = nullptr;
  std::vector<std::string> iconSprites;
  // Where score texts made at run time live, and their template.
  engine::Node* scoreBubbleContainer = nullptr;
  engine::Prefab scoreBubbleTemp{"ScoreBubble"};

  engine::Canvas* RootCanvas() const { return rootCanvas; }
  GameplayPanel* CurrentGameplayPanel() const { return gameplayPanel; }
  GamePopup* CurrentPopup() const { return currentPopup; }
  engine::Rgba SuperImageColor() const;
  bool IsMainMenu() const { return isMainMenu; }

  // ---- popups
  // Opens popup T (made on first use) on top. Null, with a log line, when
  // there is no layout for it.
  template <class T>
  T* ShowPopup(const std::any& data = {}, GamePopup::CloseCallback closeCallback = {}, bool isHideLastPopup = true,
               bool isShowSuperImage = true) {
    return static_cast<T*>(ShowPopup(T::kName, data, std::move(closeCallback), isHideLastPopup, isShowSuperImage));
  }
  // Makes sure popup T exists, hidden.
  template <class T>
  T* LoadPopup() {
    return static_cast<T*>(LoadPopup(T::kName));
  }
  GamePopup* ShowPopup(const std::string& name, const std::any& data, GamePopup::CloseCallback closeCallback,
                       bool isHideLastPopup, bool isShowSuperImage);
  GamePopup* LoadPopup(const std::string& name);
  // Whether any popup is open over the game; the cannon does not fire then.
  bool IsHavePopupOpen() const { return GamePopup::IsHavePopupOpen(); }

  // ---- the overlay around the popup on top
  void ShowSuperImage(engine::RectTransform* rect, engine::Vec4 margin);
  void HideSuperImage();

  // ---- screens
  // Back to the map behind the loading overlay; `onShown`, when given, runs
  // once the map is up again (after the popup the map itself opens).
  void ShowWorldPanel(std::function<void()> onShown = {});
  void HideLoadingAndShowWorldPanel();
  void ShowGameplayPanel();
  void HideGameplayPanel();
  // Shows the loading overlay fading in, then calls back; hiding calls nothing.
  void ShowLoading(bool isShow, std::function<void()> actionCallback = {});
  // Puts the loading overlay up at once, fully covering, with an icon.
  void ShowLoadingAtOnce();
  // Takes the loading overlay away once the level behind it is in place.
  void HideLoadingWhenLevelPlaced();
  // The loading overlay covers the screen (fading in, or up at once).
  bool IsLoadingShown() const;

  // ---- score texts
  // A floating score at a world position, in the font of the swept
  // bubble's colour index (0 to 6; any other index takes the plain font).
  void ShowScoreText(int index, int score, engine::Vec3 worldPosition);
  void ReturnScoreBubbleToPool(ScoreBubble& scoreBubble);
  std::size_t FreeScoreBubbles() const { return scoreBubbles.size(); }

  // ---- the end of a level
  // The level flow decides which of these closes a level (LevelFlow::EndingPlayedOut).
  // The level is won: the level-complete popup.
  void ShowLevelComplete();
  // Out of shots the first time: the offer to continue.
  void ShowCountdown();
  // Lost for good: the level-failed popup.
  void ShowLevelFailed();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  GamePopup* Instantiate(const std::string& name);
  void OnEscape();
  // What the model asks for on the bus.
  void OnShowScoreText(const std::any& param);
  void OnShowMission();
  void OnShowLevelEnding(const std::any& param);
  void OnAskPopupOpen(const std::any& param);
  void OnShowNoConnection();
  // Game_Win and Game_Over: the rules have ended the level.
  void OnLevelDecided();
  void PickLoadingIcon();

  static UiManager* instance_;
  GamePopup* currentPopup = nullptr;
  std::map<std::string, GamePopup*> gamePopups;
  bool isMainMenu = true;
  std::vector<ScoreBubble*> scoreBubbles;
};

}  // namespace game
