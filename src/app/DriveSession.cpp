#include "app/DriveSession.h"

#include <algorithm>
#include <cmath>

#include "app/DriveState.h"
#include "app/FrameLoop.h"
#include "app/GameFolders.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/DataDir.h"
#include "game/Game.h"
#include "game/grid/BubbleGridManager.h"
#include "game/level/Gameplay.h"
#include "game/render/GameRenderer.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/UiManager.h"

namespace app {
namespace {

// The title comes up whatever the options name besides.
Options TitleOptions(Options o) {
  o.level.reset();
  o.levelFile.clear();
  o.booster.reset();
  o.aim.reset();
  o.fire = false;
  o.showAd.reset();
  return o;
}

}  // namespace

DriveSession::DriveSession(const Options& options) : options_(TitleOptions(options)), start_(options_) {
  // No sound card is needed headless: the mixer runs on SDL's dummy driver.
  audio_.Open(engine::AudioDevice::Driver::Dummy);
  launch_ = options_.deviceTime ? static_cast<std::time_t>(*options_.deviceTime) : std::time(nullptr);
  engine::RuntimeConfig config;
  config.clockMode = engine::Clock::Mode::Fixed;
  config.seed = options_.seed ? *options_.seed : 1;
  config.assetsDir = GameFolders::Assets();
  config.dataDir = engine::DataDir::Resolve(options_.dataDir);
  runtime_ = std::make_unique<engine::Runtime>(config);
  if (!options_.levelFolder.empty())
    runtime_->Res().ReplaceFolder(game::Gameplay::kDefaultLevelFolder, options_.levelFolder);
  runtime_->SetScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
  // The art, read before the scenes are built: the interface measures its pictures in it.
  drawing_ = std::make_unique<game::GameRenderer>(*runtime_, GameFolders::Art());
  // The device's clock runs with the fixed frames from the launch's time on.
  game_ = std::make_unique<game::Game>(*runtime_, launch_);
  game_->SetArt(&drawing_->Atlas());
  loop_ = std::make_unique<FrameLoop>(*runtime_, start_, aids_);
  start_.Open(*runtime_, *game_);
  // The first scene sets itself up at its first frame.
  Step();
}

DriveSession::~DriveSession() {
  Quit();
  loop_.reset();
  game_.reset();
  drawing_.reset();
  runtime_.reset();
}

bool DriveSession::QuitRequested() const { return game_->QuitRequested(); }

void DriveSession::FollowDeviceClock() {
  const double ran = runtime_ != nullptr ? runtime_->GetClock().UnscaledTime() : 0.0;
  game_->GetServices().DeviceClock().Fix(launch_ + static_cast<std::time_t>(std::floor(ran)));
}

std::time_t DriveSession::DeviceNow() const { return game_->GetServices().DeviceClock().Now(); }

void DriveSession::Step() {
  loop_->Frame(0.0, engine::Clock::kFixedDelta);
  FollowDeviceClock();
  // The next frame's events come after this one's edges are cleared.
  runtime_->GetInput().BeginFrame();
}

void DriveSession::Wait(double seconds) {
  const double until = runtime_->GetClock().Time() + seconds;
  const double unscaledUntil = runtime_->GetClock().UnscaledTime() + seconds;
  // Game time may run slow or stop (a pause): the wait is in frames then.
  while (runtime_->GetClock().Time() + 1e-9 < until && runtime_->GetClock().UnscaledTime() + 1e-9 < unscaledUntil) {
    Step();
  }
}

void DriveSession::TapAt(engine::Vec2 at) {
  runtime_->GetInput().PressPointer(at);
  Step();
  runtime_->GetInput().ReleasePointer(at);
  Step();
}

void DriveSession::Drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  engine::Input& input = runtime_->GetInput();
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / engine::Clock::kFixedDelta)));
  input.PressPointer(from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    input.PressPointer(from + (to - from) * t);
    Step();
  }
  input.ReleasePointer(to);
  Step();
}

bool DriveSession::CanFire() const { return DriveState::ReadyToShoot(); }

std::string DriveSession::Shoot(engine::Vec2 at) {
  const auto* ui = game::UiManager::Instance();
  if (ui == nullptr || ui->IsMainMenu()) return "shoot: not in a level";
  const double limit = runtime_->GetClock().UnscaledTime() + kShotWaitSeconds;
  while (!CanFire()) {
    if (runtime_->GetClock().UnscaledTime() > limit) return "shoot: the cannon could not fire within 30 s";
    Step();
  }
  // The finger goes down a little above the dog, where aiming starts.
  const engine::Camera* camera = engine::Camera::Main();
  const auto* cannon = game::BubbleCannon::Instance();
  engine::Vec3 above = cannon->GetNode().Position();
  above.y += 1.2f;
  const engine::Vec2 from = camera != nullptr ? camera->WorldToScreen(above) : at;
  engine::Input& input = runtime_->GetInput();
  input.PressPointer(from);
  Step();
  constexpr int kMoveFrames = 12;
  for (int i = 1; i <= kMoveFrames; ++i) {
    input.PressPointer(from + (at - from) * (static_cast<float>(i) / kMoveFrames));
    Step();
  }
  // Held a moment on the point, so the aim settles there.
  for (int i = 0; i < 3; ++i) {
    input.PressPointer(at);
    Step();
  }
  input.ReleasePointer(at);
  Step();
  return {};
}

void DriveSession::PressBack() {
  runtime_->GetInput().PressBack();
  Step();
  Step();
}

void DriveSession::PressKey(int functionKey) {
  const auto key = static_cast<engine::Input::Key>(functionKey - 1);
  runtime_->GetInput().PressKey(key);
  Step();
  runtime_->GetInput().ReleaseKey(key);
  Step();
}

void DriveSession::MoveDeviceClock(long long seconds) { game_->GetServices().DeviceClock().Move(seconds); }

std::string DriveSession::Screenshot(const std::string& file) {
  engine::OffscreenRenderer picture(options_.width, options_.height);
  drawing_->Draw(picture);
  if (!picture.WritePng(file)) return "screenshot: cannot write " + file;
  return {};
}

void DriveSession::Quit() {
  if (quit_) return;
  quit_ = true;
  game_->Quit();
}

}  // namespace app
