#include "app/DriveState.h"

#include <cmath>

#include "app/DriveSession.h"
#include "app/ReachableButtons.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/Game.h"
#include "game/bubbles/Bubble.h"
#include "game/core/Constants.h"
#include "game/core/LivesCountdown.h"
#include "game/core/SaveLoadData.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/GamePopup.h"
#include "game/ui/LevelMap.h"
#include "game/ui/ScoreBubble.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiText.h"
#include "game/ui/WorldPanel.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Pixels to a tenth, so the numbers stay short and exact enough to tap.
double Round(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }

// A number on the play field, where it stands on the window: its centre
// and its height, in pixels.
Json PlacedText(const game::UiText& text) {
  Json e;
  e["text"] = text.Text();
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return e;
  const engine::Vec3 at = text.GetNode().Position();
  const float half = 0.5f * text.Height() * text.GetNode().LocalScale().y;
  const engine::Vec2 centre = camera->WorldToScreen(at);
  const engine::Vec2 top = camera->WorldToScreen({at.x, at.y + half, at.z});
  e["x"] = Round(centre.x);
  e["y"] = Round(centre.y);
  e["h"] = Round(2.0f * std::abs(centre.y - top.y));
  return e;
}

std::string CountdownText(const game::SaveLoadData& record, std::time_t now) {
  if (record.LifeCount >= game::Constants::MAX_LIFE) return "Full";
  const auto last = game::LivesCountdown::ParseDate(record.LastDateTimeAddLife);
  if (!last) return game::LivesCountdown::Text(game::LivesCountdown::kDefaultTimePerLife);
  const auto r = game::LivesCountdown::Compute(*last, now, game::LivesCountdown::kDefaultTimePerLife, record.LifeCount);
  return r.secondsLeft <= 0 ? "Full" : game::LivesCountdown::Text(r.secondsLeft);
}

// Every text shown under a node that is not a button's label, in the
// order they are laid out.
void ShownTexts(const engine::Node& node, Json& out) {
  if (!node.ActiveSelf() || node.IsDestroyed() || node.GetComponent<engine::Button>() != nullptr) return;
  if (const auto* text = node.GetComponent<engine::UiText>(); text != nullptr && !text->Text().empty()) {
    out.push_back(text->Text());
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) ShownTexts(node.Child(i), out);
}

}  // namespace

std::string DriveState::Scene(DriveSession& session) { return Scene(session.Runtime()); }

Json DriveState::Of(DriveSession& session) { return Of(session.Runtime(), session.DeviceNow()); }

bool DriveState::ReadyToShoot() {
  const auto* cannon = game::BubbleCannon::Instance();
  const auto* grid = game::BubbleGridManager::Instance();
  const auto* ui = game::UiManager::Instance();
  const auto* gameplay = game::Gameplay::Instance();
  return cannon != nullptr && grid != nullptr && gameplay != nullptr && ui != nullptr && !ui->IsMainMenu() &&
         cannon->IsCanShoot() && grid->IsReadyForNextShot() && !ui->IsHavePopupOpen() &&
         !gameplay->Session().IsEndGame();
}

std::string DriveState::Scene(engine::Runtime& runtime) {
  if (runtime.ActiveScene() != game::Constants::SceneMainMenu) return "title";
  const auto* ui = game::UiManager::Instance();
  return ui == nullptr || ui->IsMainMenu() ? "map" : "level";
}

Json DriveState::Of(engine::Runtime& runtime, std::time_t deviceNow) {
  Json j;
  j["ok"] = true;
  const std::string scene = Scene(runtime);
  j["scene"] = scene;
  Json popups = Json::array();
  const auto& open = game::GamePopup::CurrentPopups();
  for (auto it = open.rbegin(); it != open.rend(); ++it) popups.push_back((*it)->GetNode().Name());
  j["popups"] = popups;
  // What the popup on top says, beside its buttons.
  if (!open.empty()) {
    Json texts = Json::array();
    ShownTexts(open.front()->GetNode(), texts);
    j["popup_texts"] = texts;
  }
  Json buttons = Json::array();
  const engine::Vec2 screen = runtime.ScreenSize();
  for (const auto& b : ReachableButtons::Find(runtime)) {
    if (b.centre.x < 0.0f || b.centre.y < 0.0f || b.centre.x > screen.x || b.centre.y > screen.y) continue;
    Json e;
    e["id"] = b.id;
    e["text"] = b.text;
    e["x"] = Round(b.centre.x);
    e["y"] = Round(b.centre.y);
    e["w"] = Round(b.size.x);
    e["h"] = Round(b.size.y);
    if (const auto* level = b.button->GetNode().GetComponent<game::LevelMap>()) {
      e["locked"] = !level->IsUnlocked();
      e["stars"] = level->StarsShown();
    }
    buttons.push_back(e);
  }
  j["buttons"] = buttons;
  const game::SaveLoadData& record = game::SaveLoadData::Data();
  j["lives"] = record.LifeCount;
  j["countdown"] = CountdownText(record, deviceNow);
  j["level_max"] = record.CurrentLevelMax + 1;
  j["sound"] = record.IsSoundOn;
  j["music"] = record.IsMusicOn;
  // On the map, the end of the world when it is in view: its top and bottom
  // edges in window pixels (the view stops with its top at the window's).
  if (const auto* map = game::WorldPanel::Instance();
      scene == "map" && map != nullptr && map->worldEnd != nullptr && map->worldEnd->GetNode().ActiveInHierarchy()) {
    const engine::UiRect end = map->worldEnd->ScreenRect();
    if (end.y < screen.y && end.y + end.height > 0.0f) {
      j["world_end"] = {{"top", Round(end.y)}, {"bottom", Round(end.y + end.height)}};
    }
  }
  if (scene == "level") {
    if (const auto* gameplay = game::Gameplay::Instance()) {
      const game::GameSession& s = gameplay->Session();
      j["level"] = s.Level() + 1;
      j["score"] = s.Score();
      j["shots"] = s.BulletCount();
      j["stars"] = s.GetStarCount();
      j["ready"] = ReadyToShoot();
    }
    // The cannon's loaded bubble first, then the next ones, by type id.
    if (const auto* cannon = game::BubbleCannon::Instance()) {
      Json queue = Json::array();
      for (const int id : cannon->BulletIds()) queue.push_back(id);
      j["queue"] = queue;
      // What shows round the cannon: the few-shots warning, the count, the
      // bubble that comes next.
      Json shown = Json::array();
      if (cannon->ballsLeft != nullptr && cannon->ballsLeft->ActiveInHierarchy()) shown.push_back("last_shots");
      if (cannon->bulletCountText != nullptr && cannon->bulletCountText->GetNode().ActiveInHierarchy()) {
        shown.push_back("count");
      }
      if (cannon->bulletSkeletons.size() > 1 && cannon->bulletSkeletons[1]->GetNode().ActiveInHierarchy()) {
        shown.push_back("next");
      }
      j["cannon_shows"] = shown;
      if (cannon->bulletCountText != nullptr) j["shot_count"] = PlacedText(*cannon->bulletCountText);
    }
    // Every occupied cell as [grid index, type id], as play's lines have them.
    if (const auto* grid = game::BubbleGridManager::Instance(); grid != nullptr && grid->Matrix() != nullptr) {
      Json cells = Json::array();
      const auto& list = grid->Matrix()->bubbleList();
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] != nullptr) cells.push_back(Json::array({i, list[i]->BehaviourId()}));
      }
      j["cells"] = cells;
    }
    // Where the view stands, so a point of the level (as play's aims are
    // given) can be turned into window pixels: the world point at the
    // window's centre and half the view's height in world units.
    if (const engine::Camera* camera = engine::Camera::Main()) {
      const engine::Vec3 centre = camera->GetNode().Position();
      Json view;
      view["x"] = centre.x;
      view["y"] = centre.y;
      view["half_height"] = camera->orthographicSize;
      j["view"] = view;
    }
    // The score texts floating up where bubbles went.
    Json texts = Json::array();
    const auto* ui = game::UiManager::Instance();
    if (ui != nullptr && ui->scoreBubbleContainer != nullptr) {
      for (std::size_t i = 0; i < ui->scoreBubbleContainer->ChildCount(); ++i) {
        const engine::Node& node = ui->scoreBubbleContainer->Child(i);
        const auto* score = node.GetComponent<game::ScoreBubble>();
        if (score != nullptr && score->scoreText != nullptr && node.ActiveInHierarchy()) {
          texts.push_back(PlacedText(*score->scoreText));
        }
      }
    }
    j["score_texts"] = texts;
  }
  j["time"] = std::round(runtime.GetClock().Time() * 1000.0) / 1000.0;
  return j;
}

}  // namespace app
