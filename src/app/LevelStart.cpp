/*
 * Takes a run from its first scene into a level through a small stage machine. Prepare must come
 * before Open, because Open looks at the level it read to choose between the title and a level.
 * AfterFrame then moves the stage on as the game becomes ready, while BeforeFrame feeds in the
 * held pointer during HoldAim. Restart sends the machine back to OpenLevel when the scene is
 * loaded again. The static PlayLevel pair touches none of this state.
 */
#include "app/LevelStart.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/ads/AdsController.h"
#include "game/core/Constants.h"
#include "game/grid/BubbleGridManager.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelReader.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UiManager.h"

namespace app {
namespace {

// The cannon takes a shot now, as a player's finger would find it.
bool CanFire() {
  const auto* cannon = game::BubbleCannon::Instance();
  const auto* grid = game::BubbleGridManager::Instance();
  const auto* ui = game::UiManager::Instance();
  auto* gameplay = game::Gameplay::Instance();
  // A missing UI manager does not stop a shot, since it can have no popup open; a missing cannon,
  // grid or gameplay does.
  return cannon != nullptr && grid != nullptr && gameplay != nullptr && cannon->IsCanShoot() &&
         grid->IsReadyForNextShot() && !(ui != nullptr && ui->IsHavePopupOpen()) && !gameplay->Session().IsEndGame();
}

engine::Vec2 ScreenPointOf(engine::Vec2 world) {
  const engine::Camera* camera = engine::Camera::Main();
  return camera != nullptr ? camera->WorldToScreen({world, 0.0f}) : world;
}

}  // namespace

LevelStart::LevelStart(const Options& options) : options_(options) {}

bool LevelStart::Prepare() {
  if (options_.levelFile.empty()) return true;
  std::ifstream file(options_.levelFile, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // A failed open sets this. Copying through rdbuf() leaves the file's own flags alone, so an
  // empty file goes on to the reader as empty text.
  if (!file) {
    std::fprintf(stderr, "morvelinta: cannot read %s\n", options_.levelFile.c_str());
    return false;
  }
  auto read = game::LevelReader::ReadForPlay(text.str(), options_.levelFile, std::nullopt);
  if (!read.level) {
    for (const auto& p : read.problems) std::fprintf(stderr, "morvelinta: %s\n", p.c_str());
    return false;
  }
  for (const auto& w : read.warnings) std::fprintf(stderr, "morvelinta: warning: %s\n", w.c_str());
  levelFromFile_ = std::move(read.level);
  return true;
}

void LevelStart::Open(engine::Runtime& runtime, game::Game& gameRoot) {
  if (options_.level || levelFromFile_) {
    // The level starts once the main scene has had its first frame.
    runtime.LoadScene(game::Constants::SceneMainMenu);
    stage_ = Stage::OpenLevel;
  } else {
    gameRoot.Start();
    stage_ = Stage::Title;
  }
}

void LevelStart::Restart(engine::Runtime& runtime) {
  engine::Input& input = runtime.GetInput();
  // Without this release, the next HoldAim would carry on the old touch instead of starting a new
  // one.
  if (input.PointerHeld()) input.ReleasePointer(input.PointerPosition());
  if (stage_ == Stage::Title) {
    // A level opened through the title's Play starts over as well, the way
    // Play opened it; any other scene just comes back as it was built.
    const game::Gameplay* gameplay = game::Gameplay::Instance();
    // An empty bubble list is taken to mean that no level was opened. Returning here leaves the
    // stage at Title, where AfterFrame does nothing.
    if (runtime.ActiveScene() != game::Constants::SceneMainMenu || gameplay == nullptr ||
        gameplay->Session().GameLevelJson().bubbles.empty()) {
      return;
    }
    reopen_ = gameplay->Session().Level();
  }
  // A restarted --fire run holds its aim for the full count again.
  heldFrames_ = 0;
  stage_ = Stage::OpenLevel;
}

LevelStart::Stage LevelStart::AfterLevel() const {
  if (options_.booster) return Stage::LoadBooster;
  if (options_.aim) return Stage::Aim;
  return Stage::Playing;
}

game::GameplayPanel* LevelStart::ShownHud() {
  auto* ui = game::UiManager::Instance();
  game::GameplayPanel* panel = ui != nullptr ? ui->CurrentGameplayPanel() : nullptr;
  if (panel == nullptr) return nullptr;
  // As the level popup's Play does: the map's banner goes, none shows over play.
  if (auto* ads = game::AdsController::ExistingInstance()) ads->HideBanner();
  ui->ShowGameplayPanel();
  return panel;
}

bool LevelStart::PlayLevel(int level) {
  // Where there is a panel its answer is final: a refusal is not tried again on the gameplay.
  if (game::GameplayPanel* panel = ShownHud()) return panel->LoadGame(level, true, false, false);
  game::Gameplay* gameplay = game::Gameplay::Instance();
  return gameplay != nullptr && gameplay->LoadLevel(level, true, false, false);
}

// Reports nothing back, and does nothing when there is neither a panel nor a gameplay, so
// StartLevel checks for a gameplay first.
void LevelStart::PlayLevel(const game::LevelJSON& level) {
  if (game::GameplayPanel* panel = ShownHud()) {
    panel->LoadGame(level, true, false, false);
  } else if (game::Gameplay* gameplay = game::Gameplay::Instance()) {
    gameplay->StartLevel(level, true, false, false);
  }
}

bool LevelStart::StartLevel() {
  if (game::Gameplay::Instance() == nullptr) {
    std::fprintf(stderr, "morvelinta: the main scene has no gameplay to start a level in\n");
    return false;
  }
  // A level file wins over a level number, and stays stored after play so that a restart can use
  // it again.
  if (levelFromFile_ && !reopen_) {
    PlayLevel(*levelFromFile_);
    return true;
  }
  // Both sources count one below the number shown to players: 4 here is reported as level 5.
  const int level = reopen_ ? *reopen_ : options_.LevelIndex();
  if (PlayLevel(level)) return true;
  if (reopen_) {
    std::fprintf(stderr, "morvelinta: level %d cannot be played again\n", level + 1);
  } else {
    std::fprintf(stderr, "morvelinta: level %d cannot be played (the log above says why)\n", level + 1);
  }
  return false;
}

void LevelStart::BeforeFrame(engine::Runtime& runtime) {
  if (stage_ != Stage::HoldAim) return;
  // HoldAim is reached only through Aim, which is entered only when options_.aim is set, so there
  // is a value to read.
  const engine::Vec2 at = ScreenPointOf(*options_.aim);
  // Tested before the press: with the limit at 30, the pointer is pressed in 30 calls and let go
  // in the 31st. Without --fire it stays held.
  if (options_.fire && heldFrames_ >= kFramesBeforeFire) {
    runtime.GetInput().ReleasePointer(at);
    stage_ = Stage::Playing;
    return;
  }
  // Pressed again each frame at the point's place on screen, which moves
  // while the camera does; only the first press is a new touch.
  runtime.GetInput().PressPointer(at);
  ++heldFrames_;
}

bool LevelStart::AfterFrame() {
  // A call moves on by one stage at most, so loading a booster and starting an aim fall in
  // separate frames.
  switch (stage_) {
    case Stage::Title:
    case Stage::Playing: break;
    case Stage::OpenLevel:
      if (!StartLevel()) return false;
      stage_ = AfterLevel();
      break;
    case Stage::LoadBooster: {
      auto* cannon = game::BubbleCannon::Instance();
      // CanFire is false without a cannon, so the second test never reads through null. Until both
      // pass, the stage stays and the next frame tries again.
      if (!CanFire() || !cannon->CanEquipItemSupport(*options_.booster)) break;
      // Thrown in from beside the dog, as the helper character throws it.
      const engine::Vec3 seat = cannon->ballOnDog != nullptr ? cannon->ballOnDog->Position() : engine::Vec3{};
      cannon->WaitingSupportCharacter();
      cannon->EquipItemSupport(*options_.booster, seat + engine::Vec3{1.6f, 0.4f, 0.0f});
      stage_ = options_.aim ? Stage::Aim : Stage::Playing;
      break;
    }
    case Stage::Aim: {
      if (!CanFire()) break;
      const auto& queue = game::BubbleCannon::Instance()->BulletIds();
      // With a booster asked for, the aim waits until its id is at the front of the queue, so that
      // the preview and the shot are the booster's.
      if (!options_.booster || (!queue.empty() && queue.front() == *options_.booster)) stage_ = Stage::HoldAim;
      break;
    }
    case Stage::HoldAim: {
      const auto* cannon = game::BubbleCannon::Instance();
      if (!aimWarned_ && cannon != nullptr && !cannon->Aim().IsShowLineShot()) {
        engine::Log::Warning("Start",
                             "the pointer held at the --aim point shows no aim: it is below the line "
                             "where aiming starts, or over the interface");
        aimWarned_ = true;
      }
      break;
    }
  }
  return true;
}

}  // namespace app
