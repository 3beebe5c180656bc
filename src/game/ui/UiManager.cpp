/*
 * Switches the game between its map and its levels and shows the popups, the loading overlay and
 * the score texts. Requests come in as events or direct calls; a popup is built on first use, kept
 * by name in gamePopups and shown again from there. Score texts go round through the scoreBubbles
 * pool. The event handlers check instance_ first, so when two managers exist for a while only the
 * newest answers. isMainMenu says which screen is meant and decides what the back key opens, so
 * the methods that change screens must keep it in step.
 */
#include "game/ui/UiManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsController.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/ScoreTextRequest.h"
#include "game/fx/SmallDog.h"
#include "game/grid/BubbleGridManager.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelEnding.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/PopupLayouts.h"
#include "game/ui/ScoreBubble.h"
#include "game/ui/SuperImage.h"
#include "game/ui/WorldPanel.h"
#include "game/ui/popups/CountdownPopup.h"
#include "game/ui/popups/LevelCompletePopup.h"
#include "game/ui/popups/LevelFailedPopup.h"
#include "game/ui/popups/MissionPopup.h"
#include "game/ui/popups/NoWifiPopup.h"
#include "game/ui/popups/QuitGamePopup.h"
#include "game/ui/popups/SettingPopup.h"

namespace game {

UiManager* UiManager::instance_ = nullptr;

namespace {
// A new score text this close to a shown one of its colour joins it (world
// units: about the width and height of a "500").
constexpr float kScoreMergeWidth = 0.45f;
constexpr float kScoreMergeHeight = 0.4f;
// The loading overlay fades in over this long before its callback.
constexpr float kLoadingFade = 0.5f;
// How long the loading overlay stays up before the world map shows.
constexpr float kWorldMapDelay = 2.0f;
}  // namespace

void UiManager::OnCreate() {
  // Taken over without a check, so the manager created last is the one in charge.
  instance_ = this;
  isMainMenu = true;
  EventDispatcherExtension::AddListener(EventID::Show_Score_Text,
                                        ActionCallback::Bind<&UiManager::OnShowScoreText>(this));
  EventDispatcherExtension::AddListener(EventID::Show_Mission, ActionCallback::Bind<&UiManager::OnShowMission>(this));
  EventDispatcherExtension::AddListener(EventID::Show_Level_Ending,
                                        ActionCallback::Bind<&UiManager::OnShowLevelEnding>(this));
  EventDispatcherExtension::AddListener(EventID::Ask_Popup_Open,
                                        ActionCallback::Bind<&UiManager::OnAskPopupOpen>(this));
  EventDispatcherExtension::AddListener(EventID::Show_No_Connection,
                                        ActionCallback::Bind<&UiManager::OnShowNoConnection>(this));
  EventDispatcherExtension::AddListener(EventID::Game_Win, ActionCallback::Bind<&UiManager::OnLevelDecided>(this));
  EventDispatcherExtension::AddListener(EventID::Game_Over, ActionCallback::Bind<&UiManager::OnLevelDecided>(this));
}

void UiManager::OnDestroy() {
  // Each listener added in OnCreate is removed here with the same event and method; one left
  // behind would call into a destroyed manager.
  EventDispatcherExtension::RemoveListener(EventID::Show_Score_Text,
                                           ActionCallback::Bind<&UiManager::OnShowScoreText>(this));
  EventDispatcherExtension::RemoveListener(EventID::Show_Mission,
                                           ActionCallback::Bind<&UiManager::OnShowMission>(this));
  EventDispatcherExtension::RemoveListener(EventID::Show_Level_Ending,
                                           ActionCallback::Bind<&UiManager::OnShowLevelEnding>(this));
  EventDispatcherExtension::RemoveListener(EventID::Ask_Popup_Open,
                                           ActionCallback::Bind<&UiManager::OnAskPopupOpen>(this));
  EventDispatcherExtension::RemoveListener(EventID::Show_No_Connection,
                                           ActionCallback::Bind<&UiManager::OnShowNoConnection>(this));
  EventDispatcherExtension::RemoveListener(EventID::Game_Win, ActionCallback::Bind<&UiManager::OnLevelDecided>(this));
  EventDispatcherExtension::RemoveListener(EventID::Game_Over, ActionCallback::Bind<&UiManager::OnLevelDecided>(this));
  // By now the next scene's manager may have put itself here, and its pointer must stay.
  if (instance_ == this) instance_ = nullptr;
}

// ---- what the model asks for (the latest hub answers, as one scene's is
// replaced by the next one's)

void UiManager::OnShowScoreText(const std::any& param) {
  if (instance_ != this) return;
  // The pointer form of any_cast gives null for another type, so an event with a different payload
  // is ignored and does not throw.
  if (const auto* r = std::any_cast<ScoreTextRequest>(&param)) ShowScoreText(r->index, r->score, r->position);
}

void UiManager::OnShowMission() {
  if (instance_ == this) ShowPopup<MissionPopup>();
}

void UiManager::OnShowLevelEnding(const std::any& param) {
  if (instance_ != this) return;
  const auto* ending = std::any_cast<LevelEnding>(&param);
  if (ending == nullptr) return;
  switch (*ending) {
    case LevelEnding::Complete: ShowLevelComplete(); break;
    case LevelEnding::Countdown: ShowCountdown(); break;
    case LevelEnding::Failed: ShowLevelFailed(); break;
  }
}

void UiManager::OnShowNoConnection() {
  if (instance_ == this) ShowPopup<NoWifiPopup>();
}

void UiManager::OnLevelDecided() {
  if (instance_ != this || !GamePopup::IsHavePopupOpen()) return;
  // The rules have decided the level (a shot that was still resolving when
  // the settings opened): its ending is the level flow's now. Settings, or
  // the question to leave or restart, would act on a level that is over, so
  // they make way for the ending and its result popup.
  engine::Log::Info("UiManager", "the level has ended: its open popups close");
  GamePopup::ClearAllPopup();
  HideSuperImage();
}

void UiManager::OnAskPopupOpen(const std::any& param) {
  if (instance_ != this) return;
  // The event carries a bool* for the answer. The outer pointer is null when the payload is of
  // another type, the inner one when the sender passed null.
  auto* const* open = std::any_cast<bool*>(&param);
  // Only true is ever written, so the sender must set its flag to false before asking.
  if (open != nullptr && *open != nullptr && IsHavePopupOpen()) **open = true;
}

void UiManager::OnStart() {
  // The two popups that open during a level are ready before it starts.
  LoadPopup<MissionPopup>();
  // The cannon hides the win's rescued dogs as each level starts.
  if (auto* complete = LoadPopup<LevelCompletePopup>(); complete != nullptr && BubbleCannon::Instance() != nullptr) {
    // The dogs are read from the built popup, so it has to be loaded first. The cannon gets plain
    // node pointers, which hold only while that popup exists.
    for (SmallDog* dog : complete->smallDogsOnPopup) BubbleCannon::Instance()->rescuedDogs.push_back(&dog->GetNode());
  }
  // The scene opens on the map: its banner and its sound.
  if (auto* ads = AdsController::ExistingInstance()) ads->ShowBanner();
  if (auto* sound = SoundManager::Instance()) sound->PlayAll();
}

engine::Rgba UiManager::SuperImageColor() const {
  // Without an overlay the answer is black at 0.7 opacity.
  return superImage != nullptr ? superImage->Colour() : engine::Rgba{0.0f, 0.0f, 0.0f, 0.7f};
}

// ---- popups

GamePopup* UiManager::Instantiate(const std::string& name) {
  // Each name is built once; later calls get the same object, with whatever state its last showing
  // left in it.
  if (const auto it = gamePopups.find(name); it != gamePopups.end()) return it->second;
  engine::Node* parent = gamePopupParent != nullptr ? gamePopupParent : &GetNode();
  GamePopup* popup = PopupLayouts::Build(PopupLayouts::kFolder + name, *parent);
  if (popup == nullptr) {
    engine::Log::Error("UiManager", "no popup layout \"" + std::string(PopupLayouts::kFolder) + name + "\"");
    return nullptr;
  }
  // Only a popup that was built is stored, so an unknown name is looked up and logged again on
  // each call.
  gamePopups[name] = popup;
  return popup;
}

GamePopup* UiManager::LoadPopup(const std::string& name) {
  GamePopup* popup = Instantiate(name);
  // This also hits a popup taken from gamePopups: loading one that is on screen would hide it
  // without closing it, so load before showing.
  if (popup != nullptr) popup->GetNode().SetActive(false);
  return popup;
}

GamePopup* UiManager::ShowPopup(const std::string& name, const std::any& data, GamePopup::CloseCallback closeCallback,
                                bool isHideLastPopup, bool isShowSuperImage) {
  GamePopup* popup = Instantiate(name);
  if (popup == nullptr) return nullptr;
  // Set before Show, so that anything Show sets off already finds the new popup here.
  currentPopup = popup;
  popup->Show(popup, isHideLastPopup, data, std::move(closeCallback), isShowSuperImage);
  return popup;
}

void UiManager::ShowSuperImage(engine::RectTransform* rect, engine::Vec4 margin) {
  if (superImage == nullptr) return;
  superImage->GetNode().SetActive(true);
  // Without a hole its insets mean nothing, so they are set to zero whatever the caller passed.
  superImage->UpdateVertices(rect, rect != nullptr ? margin : engine::Vec4{});
}

void UiManager::HideSuperImage() {
  if (superImage != nullptr) superImage->GetNode().SetActive(false);
}

// ---- the back key

void UiManager::OnUpdate() {
  if (GetRuntime().GetInput().BackPressed()) OnEscape();
}

void UiManager::OnEscape() {
  // Nothing shows under the loading overlay yet: the key would open a popup
  // the player cannot see.
  if (IsLoadingShown()) return;
  // An open popup takes the key, and the return keeps the same press from opening another one as
  // well.
  if (GamePopup::IsHavePopupOpen()) {
    GamePopup::CurrentPopups().front()->OnEscapeKeyClicked();
    return;
  }
  if (isMainMenu) {
    // The back key on the map asks whether to leave the game.
    ShowPopup<QuitGamePopup>();
    return;
  }
  const Gameplay* gameplay = Gameplay::Instance();
  // With no gameplay, or once the session has ended, the key does nothing, so settings cannot open
  // over a finished level.
  if (gameplay != nullptr && !gameplay->Session().IsEndGame()) ShowPopup<SettingPopup>(std::any(2));
}

// ---- screens

void UiManager::PickLoadingIcon() {
  if (iconLoading == nullptr || iconSprites.empty()) return;
  // The number is used as an index as it stands: with three sprites it must be 0, 1 or 2. An empty
  // list has already returned above.
  const int pick = GetRuntime().GetLookRandom().Range(0, static_cast<int>(iconSprites.size()));
  iconLoading->SetSprite(iconSprites[static_cast<std::size_t>(pick)]);
  // Comes after SetSprite because the native size is that of the sprite now set.
  iconLoading->SetNativeSize();
}

void UiManager::ShowWorldPanel(std::function<void()> onShown) {
  if (loading != nullptr) {
    loading->GetNode().SetActive(true);
    // Set outright, as ShowLoading may have left the overlay see-through at the start of a fade.
    loading->SetAlpha(1.0f);
  }
  PickLoadingIcon();
  if (gameplayPanel != nullptr) gameplayPanel->Close();
  if (auto* sound = SoundManager::Instance()) sound->StopAll();
  if (auto* ads = AdsController::ExistingInstance()) ads->HideBanner();
  // The rest runs two seconds later, so onShown is moved into the callback and does not depend on
  // this call's arguments. It runs last, when the map is already up. isMainMenu changes only then
  // too; until that moment OnEscape is held off by the overlay.
  Invoke("HideLoadingAndShowWorldPanel", kWorldMapDelay, [this, onShown = std::move(onShown)] {
    HideLoadingAndShowWorldPanel();
    if (onShown) onShown();
  });
}

void UiManager::HideLoadingAndShowWorldPanel() {
  if (loading != nullptr) loading->GetNode().SetActive(false);
  isMainMenu = true;
  if (worldPanel != nullptr) {
    worldPanel->GetNode().SetActive(true);
    worldPanel->ScrollWorldMapToCurrentLevel();
    worldPanel->CheckPosition(true);
  }
  if (auto* sound = SoundManager::Instance()) sound->PlayAll();
  if (auto* ads = AdsController::ExistingInstance()) ads->ShowBanner();
}

void UiManager::ShowGameplayPanel() {
  // From here on the back key means settings and no longer the question to quit.
  isMainMenu = false;
  if (worldPanel != nullptr) worldPanel->GetNode().SetActive(false);
  if (gameplayPanel != nullptr) {
    gameplayPanel->GetNode().SetActive(true);
    gameplayPanel->Open();
  }
}

void UiManager::HideGameplayPanel() {
  // Hides the map as well as the level's panel and leaves isMainMenu as it was.
  if (worldPanel != nullptr) worldPanel->GetNode().SetActive(false);
  if (gameplayPanel != nullptr) gameplayPanel->Close();
}

void UiManager::ShowLoading(bool isShow, std::function<void()> actionCallback) {
  if (loading == nullptr) {
    // With no overlay to fade in, the callback runs at once, so that what the caller planned
    // behind it still happens.
    if (isShow && actionCallback) actionCallback();
    return;
  }
  loading->GetNode().SetActive(isShow);
  // Hiding ends here: a callback passed along with false is not called.
  if (!isShow) return;
  PickLoadingIcon();
  // The fade starts from clear, and the callback waits the half second until the overlay is
  // opaque, so what it changes on the screen is covered.
  loading->SetAlpha(0.0f);
  GetRuntime().Tweens().Fade(*loading, 1.0f, kLoadingFade).OnComplete([callback = std::move(actionCallback)] {
    if (callback) callback();
  });
}

// Asks for the whole chain of parents: an overlay that is active under an inactive parent does not
// count as shown.
bool UiManager::IsLoadingShown() const { return loading != nullptr && loading->GetNode().ActiveInHierarchy(); }

void UiManager::ShowLoadingAtOnce() {
  if (loading == nullptr) return;
  loading->GetNode().SetActive(true);
  loading->SetAlpha(1.0f);
  PickLoadingIcon();
}

void UiManager::HideLoadingWhenLevelPlaced() {
  // The wait is the grid's own loading time, so a change to that constant moves this moment with
  // it.
  Invoke("HideLoading", BubbleGridManager::kLoadingTime, [this] { ShowLoading(false); });
}

// ---- score texts

void UiManager::ShowScoreText(int index, int score, engine::Vec3 worldPosition) {
  // Font 0 is the fallback, so colours move up by one: index 3 uses font 4, while -1 or 9 uses
  // font 0.
  const int font = index >= 0 && index <= 6 ? index + 1 : 0;
  // A score landing on one of its colour still showing adds to it, so a pile
  // of pops or leftover shots reads as one number instead of a heap.
  if (scoreBubbleContainer != nullptr) {
    for (std::size_t i = 0; i < scoreBubbleContainer->ChildCount(); ++i) {
      engine::Node& node = scoreBubbleContainer->Child(i);
      ScoreBubble* shown = node.GetComponent<ScoreBubble>();
      // Pooled texts stay children of the container, hidden, so they have to be passed over here
      // along with other colours.
      if (shown == nullptr || !node.ActiveSelf() || shown->FontIndex() != font) continue;
      const engine::Vec3 at = node.Position();
      // For example, a 20 at (1.3, 2.2) is 0.3 and 0.2 away from a 50 at (1.0, 2.0), so that text
      // becomes 70. At x = 1.5 the distance is 0.5 and the 20 gets a text of its own.
      if (std::abs(at.x - worldPosition.x) < kScoreMergeWidth && std::abs(at.y - worldPosition.y) < kScoreMergeHeight) {
        // Setup on a shown text starts its pop again, so the new sum stays up for the full time,
        // at the old text's place.
        shown->Setup(font, shown->Score() + score);
        return;
      }
    }
  }
  if (!scoreBubbles.empty()) {
    ScoreBubble* text = scoreBubbles.front();
    // Taken out of the pool before it is shown; it comes back through ReturnScoreBubbleToPool when
    // its pop ends. The text that has waited longest goes first.
    scoreBubbles.erase(scoreBubbles.begin());
    // Placed before Setup, which makes the text visible.
    text->GetNode().SetPosition(worldPosition);
    text->Setup(font, score);
    return;
  }
  // With an empty pool and no template to copy, the score is simply not shown.
  if (scoreBubbleTemp.Empty()) return;
  engine::Node& node = scoreBubbleTemp.Instantiate(GetRuntime().Tree(),
                                                   scoreBubbleContainer != nullptr ? scoreBubbleContainer : &GetNode());
  node.SetPosition(worldPosition);
  ScoreBubble* text = node.GetComponent<ScoreBubble>();
  // A template without the component still works, as the copy is given one here.
  if (text == nullptr) text = &node.AddComponent<ScoreBubble>();
  text->Setup(font, score);
}

// Expects a text that is already hidden, and each one once only: a double entry would give the
// same text to two scores. The pool holds pointers, and the nodes stay where they are in the tree.
void UiManager::ReturnScoreBubbleToPool(ScoreBubble& scoreBubble) { scoreBubbles.push_back(&scoreBubble); }

// ---- the end of a level

void UiManager::ShowLevelComplete() {
  engine::Log::Info("UiManager", "level complete popup");
  // OnStart has already built this popup, so as a rule it only has to be shown; the countdown and
  // failed popups are built the first time they are needed.
  ShowPopup<LevelCompletePopup>();
}

void UiManager::ShowCountdown() {
  engine::Log::Info("UiManager", "countdown popup");
  ShowPopup<CountdownPopup>();
}

void UiManager::ShowLevelFailed() {
  engine::Log::Info("UiManager", "level failed popup");
  ShowPopup<LevelFailedPopup>();
}

}  // namespace game
