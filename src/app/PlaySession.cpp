#include "app/PlaySession.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/GameFolders.h"
#include "app/LevelStart.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/Game.h"
#include "game/bubbles/Bubble.h"
#include "game/core/Constants.h"
#include "game/core/ItemFlyType.h"
#include "game/core/PresentationBus.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/TutorialPopup.h"

namespace app {
namespace {

// Needs a live Gameplay instance, which comes with the main scene.
game::GameSession& Session() { return game::Gameplay::Instance()->Session(); }

game::TutorialPopup* ShownTutorial() {
  const auto* ui = game::UiManager::Instance();
  if (ui == nullptr || !ui->IsHavePopupOpen()) return nullptr;
  auto* tutorial = dynamic_cast<game::TutorialPopup*>(ui->CurrentPopup());
  return tutorial != nullptr && tutorial->GetNode().ActiveInHierarchy() ? tutorial : nullptr;
}

}  // namespace

PlaySession::PlaySession(std::uint64_t seed, const std::string& assetsDir, const std::string& dataDir) {
  engine::RuntimeConfig config;
  config.clockMode = engine::Clock::Mode::Fixed;
  config.seed = seed;
  config.assetsDir = assetsDir;
  config.dataDir = dataDir;
  runtime_ = std::make_unique<engine::Runtime>(config);
  // Nothing is drawn, but the interface measures its pictures in the art.
  art_.Load(GameFolders::Art() + "/atlas.json");
  game_ = std::make_unique<game::Game>(*runtime_);
  game_->SetArt(&art_);
  runtime_->LoadScene(game::Constants::SceneMainMenu);
  // The scene's parts set themselves up at their first frame.
  runtime_->Step();
}

PlaySession::~PlaySession() {
  // Quit runs while both still exist, then the game goes before the runtime it was given.
  game_->Quit();
  game_.reset();
  runtime_.reset();
}

bool PlaySession::StartLevel(int level) { return LevelStart::PlayLevel(level); }

void PlaySession::StartLevel(const game::LevelJSON& level) { LevelStart::PlayLevel(level); }

// The condition is tested before the limit and before each step: one that already holds costs no
// step, and one met by the last step still counts. False means that more than limitSeconds of game
// time passed.
bool PlaySession::StepUntil(const std::function<bool()>& done, double limitSeconds) {
  const double start = runtime_->GetClock().Time();
  while (!done()) {
    if (runtime_->GetClock().Time() - start > limitSeconds) return false;
    // Clears the last frame's input edges, so a press or release is not seen again in the
    // following steps.
    runtime_->GetInput().BeginFrame();
    runtime_->Step();
  }
  return true;
}

// A missing UiManager does not block the shot; a missing cannon or grid does.
bool PlaySession::CanFire() const {
  const auto* cannon = game::BubbleCannon::Instance();
  const auto* grid = game::BubbleGridManager::Instance();
  const auto* ui = game::UiManager::Instance();
  return cannon != nullptr && grid != nullptr && cannon->IsCanShoot() && grid->IsReadyForNextShot() &&
         !(ui != nullptr && ui->IsHavePopupOpen()) && !Session().IsEndGame();
}

// The cannon takes a shot a moment after the last one landed, while the
// bubbles round it still sway (for 0.6 s), and an aim traced then is cast
// against where they are passing: let go on the first frame it could, a
// shot may land a cell away from where the same aim lands once they rest. A
// player takes longer than that to aim, so a script's aim waits for them.
bool PlaySession::ReadyToAim() const {
  if (!CanFire()) return false;
  const auto& cells = game::BubbleGridManager::Instance()->Matrix()->bubbleList();
  return std::none_of(cells.begin(), cells.end(), [](const game::Bubble* b) { return b != nullptr && b->IsNudged(); });
}

// A turn is over once the cannon takes the next aim and the shot texts it
// set flying have landed: one changes the shots left only when it reaches
// the cannon. Stars and freed dogs on their way to the top change nothing a
// shot needs, and a player fires without waiting for them.
bool PlaySession::TurnOver() const {
  return (ReadyToAim() && game::PresentationBus::ItemsInFlight(game::ItemFlyType::Text) == 0) || Result().has_value();
}

bool PlaySession::Aim(engine::Vec2 world) {
  ++turn_;
  aimRefusal_.reset();
  if (Result()) return true;  // the level is over; nothing to aim at
  if (!StepUntil([this] { return ReadyToAim() || Result().has_value(); }, kTurnLimitSeconds)) return false;
  if (Result()) return true;
  const engine::Vec2 screen = ScreenOf(world);
  engine::Input& input = runtime_->GetInput();
  // A finger there would land on the interface (the settings, the swap),
  // whose button letting go would press, or too low for the cannon to aim:
  // no shot, and no turn goes by.
  if (!TakesAim(world)) {
    --turn_;
    aimRefusal_ = input.IsOverUi(screen) ? OverInterface(world) : RefusalOf(world);
    return false;
  }
  input.BeginFrame();
  input.PressPointer(screen);
  runtime_->Step();
  // The cannon shows its aim only where it can fire; elsewhere letting go
  // fires nothing, and no turn goes by.
  const auto* cannon = game::BubbleCannon::Instance();
  const bool aiming = cannon != nullptr && cannon->Aim().IsShowLineShot();
  input.BeginFrame();
  input.ReleasePointer(screen);
  runtime_->Step();
  if (!aiming) {
    --turn_;
    aimRefusal_ = RefusalOf(world);
    return false;
  }
  // The turn starts once the shot is on its way; then it must end.
  return StepUntil([this] { return TurnOver(); }, kTurnLimitSeconds);
}

bool PlaySession::TakesAim(engine::Vec2 world) const {
  const auto* cannon = game::BubbleCannon::Instance();
  return cannon != nullptr && cannon->Aim().TakesAimAt(ScreenOf(world));
}

engine::Vec2 PlaySession::ScreenOf(engine::Vec2 world) {
  const engine::Camera* camera = engine::Camera::Main();
  return camera != nullptr ? camera->WorldToScreen({world, 0.0f}) : world;
}

bool PlaySession::WaitUntilReady() {
  return StepUntil([this] { return ReadyToAim() || Result().has_value() || TutorialShowing(); }, kTurnLimitSeconds);
}

bool PlaySession::TutorialShowing() const { return ShownTutorial() != nullptr; }

void PlaySession::Tap(engine::Vec2 screen) {
  engine::Input& input = runtime_->GetInput();
  input.BeginFrame();
  input.PressPointer(screen);
  runtime_->Step();
  input.BeginFrame();
  input.ReleasePointer(screen);
  runtime_->Step();
}

bool PlaySession::Tutorial() {
  if (!WaitUntilReady()) return false;
  game::TutorialPopup* tutorial = ShownTutorial();
  if (tutorial == nullptr) return true;
  if (tutorial->popupDescription != nullptr && tutorial->popupDescription->GetNode().ActiveSelf()) {
    if (const engine::Node* gotIt = tutorial->GetNode().Find("Description/got_it")) {
      if (const auto* rect = engine::RectTransform::Of(*gotIt)) Tap(rect->ScreenCentre());
    }
  }
  if (!StepUntil([&] { return ShownTutorial() != tutorial || tutorial->IsCanDoAction(); }, kTurnLimitSeconds)) {
    return false;
  }
  if (ShownTutorial() == tutorial && tutorial->focusArea != nullptr) Tap(tutorial->focusArea->ScreenCentre());
  return StepUntil([this] { return (ReadyToAim() && !TutorialShowing()) || Result().has_value(); }, kTurnLimitSeconds);
}

int PlaySession::PreviewLanding(engine::Vec2 world) const {
  auto* cannon = game::BubbleCannon::Instance();
  return cannon != nullptr ? cannon->Aim().PreviewLanding(ScreenOf(world)) : -1;
}

// Does not add to the turn count. It returns once the cannon has finished swapping, so the state
// printed next is not taken halfway.
bool PlaySession::Swap() {
  if (!StepUntil([this] { return CanFire() || Result().has_value(); }, kTurnLimitSeconds)) return false;
  if (auto* cannon = game::BubbleCannon::Instance()) cannon->SwapBubble();
  return StepUntil([] { return !game::BubbleCannon::Instance()->IsSwappingBullet(); }, kTurnLimitSeconds);
}

void PlaySession::Wait(double seconds) {
  const double until = runtime_->GetClock().Time() + seconds;
  // The small tolerance keeps rounding in the summed steps from costing one step more. The limit
  // is a second longer than the wait, so the condition ends it first; a wait of 0 takes no step.
  StepUntil([&] { return runtime_->GetClock().Time() + 1e-9 >= until; }, seconds + 1.0);
}

void PlaySession::SettleEndingsAtOnce() {
  if (auto* gameplay = game::Gameplay::Instance()) gameplay->settleEndingsAtOnce = true;
}

std::string PlaySession::RefusalOf(engine::Vec2 world) {
  const auto* cannon = game::BubbleCannon::Instance();
  const engine::Node* line = cannon != nullptr ? cannon->Aim().showBubbleLine : nullptr;
  char where[96];
  std::snprintf(where, sizeof where, "aim %g %g", static_cast<double>(world.x), static_cast<double>(world.y));
  if (line != nullptr && world.y <= line->Position().y) {
    char limit[64];
    std::snprintf(limit, sizeof limit, "%.2f", static_cast<double>(line->Position().y));
    return std::string(where) + " is below the cannon, which aims only above y = " + limit +
           ": the game takes no shot there";
  }
  return std::string(where) + ": the cannon takes no aim there (over a button?), so the game takes no shot";
}

std::string PlaySession::OverInterface(engine::Vec2 world) {
  char where[96];
  std::snprintf(where, sizeof where, "aim %g %g", static_cast<double>(world.x), static_cast<double>(world.y));
  return std::string(where) + " is over the interface (a button or the top bar), outside the play area: the game " +
         "takes no shot there";
}

std::optional<std::string> PlaySession::Result() const {
  const auto* gameplay = game::Gameplay::Instance();
  if (gameplay == nullptr) return std::nullopt;
  switch (gameplay->Flow().ShownOutcome()) {
    case game::LevelOutcome::Won: return "won";
    case game::LevelOutcome::Lost: return "lost";
    case game::LevelOutcome::None: break;
  }
  return std::nullopt;
}

// Builds one line of JSON by hand. The result is a quoted string, or a bare null while there is
// none.
std::string PlaySession::StateLine() const {
  const game::GameSession& s = Session();
  std::string line = "{\"turn\":" + std::to_string(turn_) + ",\"score\":" + std::to_string(s.Score()) +
                     ",\"bullets\":" + std::to_string(s.BulletCount()) +
                     ",\"ended\":" + (s.IsEndGame() ? "true" : "false") + ",\"result\":";
  const auto result = Result();
  line += result ? "\"" + *result + "\"" : "null";
  line += ",\"queue\":[";
  if (const auto* cannon = game::BubbleCannon::Instance()) {
    const auto& ids = cannon->BulletIds();
    for (std::size_t i = 0; i < ids.size(); ++i) line += (i ? "," : "") + std::to_string(ids[i]);
  }
  line += "],\"cells\":[";
  bool first = true;
  if (const auto* grid = game::BubbleGridManager::Instance()) {
    const auto& cells = grid->Matrix()->bubbleList();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // Empty cells are left out, so each entry carries its index: bubbles with id 2 in cell 0 and
      // id 5 in cell 7 give [[0,2],[7,5]].
      if (cells[i] == nullptr) continue;
      // The comma depends on first and not on i, because the first cells may be empty.
      line += (first ? "[" : ",[") + std::to_string(i) + "," + std::to_string(cells[i]->BehaviourId()) + "]";
      first = false;
    }
  }
  line += "]}";
  return line;
}

}  // namespace app
