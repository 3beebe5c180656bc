#include "app/Launcher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/AdPreview.h"
#include "app/CommandLine.h"
#include "app/DevelopmentAids.h"
#include "app/DriveCommand.h"
#include "app/FrameLoop.h"
#include "app/GameFolders.h"
#include "app/GenerateCommand.h"
#include "app/LevelCheck.h"
#include "app/LevelStart.h"
#include "app/PageState.h"
#include "app/PlayCommand.h"
#include "app/SolveCommand.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RetainedRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/DataDir.h"
#include "game/Game.h"
#include "game/bubbles/BehaviourCatalogue.h"
#include "game/level/Gameplay.h"
#include "game/render/GameRenderer.h"

namespace app {
namespace {

// Without a given seed the steady clock's tick count is used, so runs differ; pass a seed to make
// a run repeatable.
std::uint64_t SeedOf(const Options& o) {
  if (o.seed) return *o.seed;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

engine::RuntimeConfig ConfigFor(const Options& o, engine::Clock::Mode mode) {
  engine::RuntimeConfig c;
  c.clockMode = mode;
  c.seed = SeedOf(o);
  c.assetsDir = GameFolders::Assets();
  c.dataDir = engine::DataDir::Resolve(o.dataDir);
  return c;
}

// Draws the frame as it stands offscreen at --size and writes it.
bool WriteScreenshot(const Options& o, engine::Runtime& runtime, game::GameRenderer& drawing) {
  engine::OffscreenRenderer picture(o.width, o.height);
  drawing.Draw(picture);
  if (!picture.WritePng(o.screenshot)) {
    std::fprintf(stderr, "morvelinta: cannot write the screenshot %s\n", o.screenshot.c_str());
    return false;
  }
  engine::Log::Info("Render",
                    "screenshot of frame " + std::to_string(runtime.GetClock().FrameCount()) + " in " + o.screenshot);
  return true;
}

int RunHeadless(const Options& o) {
  LevelStart start(o);
  if (!start.Prepare()) return 1;
  // No sound card is needed headless (nor in CI): the mixer runs on SDL's dummy driver.
  engine::AudioDevice audio;
  audio.Open(engine::AudioDevice::Driver::Dummy);
  engine::Runtime runtime(ConfigFor(o, engine::Clock::Mode::Fixed));
  runtime.SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
  // The art, read before the scenes are built: the interface measures its pictures in it.
  game::GameRenderer drawing(runtime, GameFolders::Art());
  game::Game gameRoot(runtime);
  gameRoot.SetArt(&drawing.Atlas());
  DevelopmentAids aids;
  FrameLoop loop(runtime, start, aids);
  start.Open(runtime, gameRoot);
  AdPreview preview(o.showAd);
  int code = 0;
  for (int frame = 1; frame <= o.frames; ++frame) {
    runtime.GetInput().BeginFrame();
    if (!loop.Frame(0.0, engine::Clock::kFixedDelta)) {
      code = 1;
      break;
    }
    preview.AfterFrame();
  }
  if (code == 0 && !o.screenshot.empty() && !WriteScreenshot(o, runtime, drawing)) code = 1;
  gameRoot.Quit();
  return code;
}

// A run in a window, kept together on the heap so that the platform's main loop can own it:
// in the browser the loop outlives the call that starts it, and with it the caller's stack.
class WindowRun {
 public:
  explicit WindowRun(const Options& o) : o_(o), start_(o_) {}

  bool Prepare() { return start_.Prepare(); }

  // False when no window could be made.
  bool Open() {
    if (!window_.Open({"Morvelinta", o_.width, o_.height, o_.renderer})) return false;
    aids_.ShowRenderer(window_.RendererName());
    runtime_ = std::make_unique<engine::Runtime>(ConfigFor(o_, engine::Clock::Mode::Real));
    // Without a sound device the game plays silently; Open says so in the log.
    audio_.Open();
    screen_ = std::make_unique<engine::WindowRenderer>(window_);
    // A picture that stays between frames is drawn again only where it changed.
    if (screen_->KeepsPicture()) retained_ = std::make_unique<engine::RetainedRenderer>(*screen_);
    drawing_ = std::make_unique<game::GameRenderer>(*runtime_, GameFolders::Art());
    game_ = std::make_unique<game::Game>(*runtime_);
    game_->SetArt(&drawing_->Atlas());
    // Only a player at a window gets the browser for the settings' links.
    runtime_->App().SetOpensLinks(true);
    loop_ = std::make_unique<FrameLoop>(*runtime_, start_, aids_);
    start_.Open(*runtime_, *game_);
    PageState::Watch(runtime_.get());
    last_ = window_.Now();
    return true;
  }

  // One frame; false once the run is over.
  bool Frame() {
    if (game_->QuitRequested()) return false;
    window_.WaitForFrame(runtime_->TargetFrameRate());
    const double frameStart = window_.Now();
    runtime_->GetInput().BeginFrame();
    if (!window_.PumpEvents(runtime_->GetInput())) return false;
    runtime_->SetScreenSize({static_cast<float>(window_.Width()), static_cast<float>(window_.Height())});
    // The counter reads the real time between frames, not the game's clamped step.
    const bool ok = loop_->Frame(frameStart - last_, frameStart - last_);
    last_ = frameStart;
    ++frames_;
    if (!ok) {
      code_ = 1;
      return false;
    }
    preview_.AfterFrame();
    drawing_->Draw(retained_ ? static_cast<engine::Renderer&>(*retained_) : *screen_, &aids_.Counter());
    window_.Present();
    if (!o_.screenshot.empty() && frames_ >= o_.frames) {
      if (!WriteScreenshot(o_, *runtime_, *drawing_)) code_ = 1;
      return false;
    }
    return true;
  }

  // Saves what must survive; the exit code.
  int Finish() {
    PageState::Watch(nullptr);
    game_->Quit();
    return code_;
  }

 private:
  Options o_;
  LevelStart start_;
  engine::Window window_;
  // Made once the window is open, in this order (the renderers draw the runtime's scene).
  std::unique_ptr<engine::Runtime> runtime_;
  engine::AudioDevice audio_;
  std::unique_ptr<engine::WindowRenderer> screen_;
  std::unique_ptr<engine::RetainedRenderer> retained_;
  std::unique_ptr<game::GameRenderer> drawing_;
  std::unique_ptr<game::Game> game_;
  DevelopmentAids aids_;
  std::unique_ptr<FrameLoop> loop_;
  AdPreview preview_{o_.showAd};
  int code_ = 0;
  int frames_ = 0;
  double last_ = 0.0;
};

int RunWindow(const Options& o) {
  auto run = std::make_shared<WindowRun>(o);
  if (!run->Prepare()) return 1;
  if (!run->Open()) {
    if (o.screenshot.empty()) return 1;
    // A screenshot needs no display: take it headless instead (the runtime
    // comes after, as there may be only one).
    engine::Log::Warning("Window", "no window: the screenshot is taken headless");
    run.reset();
    Options headless = o;
    headless.mode = Options::Mode::Headless;
    return RunHeadless(headless);
  }
  engine::RunMainLoop([run] { return run->Frame(); });
  // Not reached in the browser, whose page goes on until it is closed.
  return run->Finish();
}

}  // namespace

int Launcher::Main(const std::vector<std::string>& args) {
  // Whatever escapes the game ends as a message and exit code 1, not an abort.
  try {
    return Run(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvelinta: stopped by an unexpected error: %s\n", e.what());
  } catch (...) {
    // Catches what is thrown without deriving from std::exception, which has no message to print.
    std::fprintf(stderr, "morvelinta: stopped by an unexpected error\n");
  }
  return 1;
}

int Launcher::Run(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "solve") return SolveCommand::Main(args, stdout);
  if (!args.empty() && args[0] == "generate") return GenerateCommand::Main(args, stdout);
  const ParseResult parsed = CommandLine::Parse(args);
  if (!parsed.options) {
    std::fprintf(stderr, "morvelinta: %s\n(try morvelinta --help)\n", parsed.error.c_str());
    return 2;
  }
  const Options& o = *parsed.options;
  switch (o.mode) {
    case Options::Mode::Help: std::fputs(CommandLine::Usage().c_str(), stdout); return 0;
    case Options::Mode::Headless: return RunHeadless(o);
    case Options::Mode::Window: return RunWindow(o);
    case Options::Mode::CheckLevels:
      return LevelCheck::Run(
          o.levelsDir.empty() ? GameFolders::Assets() + "/" + game::Gameplay::kDefaultLevelFolder : o.levelsDir,
          stdout);
    case Options::Mode::PlayHelp: std::fputs(CommandLine::PlayUsage().c_str(), stdout); return 0;
    case Options::Mode::Play: {
      if (o.shotsFile.empty()) return PlayCommand::Run(o, std::cin, stdout);
      // A folder opens, then reads as no commands at all: that would pass
      // for an empty script. A pipe is a script (process substitution).
      std::error_code error;
      if (std::filesystem::is_directory(o.shotsFile, error)) {
        std::fprintf(stderr, "morvelinta: cannot read %s: it is a folder\n", o.shotsFile.c_str());
        return 2;
      }
      std::ifstream shots(o.shotsFile);
      if (!shots) {
        std::fprintf(stderr, "morvelinta: cannot read %s\n", o.shotsFile.c_str());
        return 2;
      }
      return PlayCommand::Run(o, shots, stdout);
    }
    case Options::Mode::DriveHelp: std::fputs(CommandLine::DriveUsage().c_str(), stdout); return 0;
    case Options::Mode::Drive: return DriveCommand::Run(o, std::cin, stdout);
    case Options::Mode::Catalogue: std::fputs(game::BehaviourCatalogue::Text().c_str(), stdout); return 0;
  }
  return 1;
}

}  // namespace app
