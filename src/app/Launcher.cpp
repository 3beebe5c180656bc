#include "app/Launcher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/LevelCheck.h"
#include "app/PlayCommand.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/DataDir.h"
#include "game/Game.h"
#include "game/bubbles/BehaviourCatalogue.h"

namespace app {
namespace {

std::string AssetsDir() {
  const char* env = std::getenv("MORVELINTA_ASSETS");
  return env != nullptr && env[0] != '\0' ? std::string(env) : game::Game::DefaultAssetsDir();
}

std::uint64_t SeedOf(const Options& o) {
  if (o.seed) return *o.seed;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

engine::RuntimeConfig ConfigFor(const Options& o, engine::Clock::Mode mode) {
  engine::RuntimeConfig c;
  c.clockMode = mode;
  c.seed = SeedOf(o);
  c.assetsDir = AssetsDir();
  c.dataDir = engine::DataDir::Resolve(o.dataDir);
  return c;
}

int RunHeadless(const Options& o) {
  engine::Runtime runtime(ConfigFor(o, engine::Clock::Mode::Fixed));
  runtime.SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
  game::Game gameRoot(runtime);
  gameRoot.Start();
  runtime.RunFrames(o.frames);
  gameRoot.Quit();
  return 0;
}

int RunWindow(const Options& o) {
  engine::Runtime runtime(ConfigFor(o, engine::Clock::Mode::Real));
  engine::Window window;
  if (!window.Open({"Morvelinta", o.width, o.height})) return 1;
  game::Game gameRoot(runtime);
  gameRoot.Start();
  double last = window.Now();
  while (!gameRoot.QuitRequested()) {
    const double frameStart = window.Now();
    runtime.GetInput().BeginFrame();
    if (!window.PumpEvents(runtime.GetInput())) break;
    runtime.SetScreenSize({static_cast<float>(window.Width()), static_cast<float>(window.Height())});
    runtime.Step(frameStart - last);
    last = frameStart;
    window.Present();
    window.WaitForFrame(frameStart, runtime.TargetFrameRate());
  }
  gameRoot.Quit();
  return 0;
}

}  // namespace

int Launcher::Main(const std::vector<std::string>& args) {
  // Whatever escapes the game ends as a message and exit code 1, not an abort.
  try {
    return Run(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvelinta: stopped by an unexpected error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "morvelinta: stopped by an unexpected error\n");
  }
  return 1;
}

int Launcher::Run(const std::vector<std::string>& args) {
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
    case Options::Mode::CheckLevels: return LevelCheck::Run(o.levelsDir, stdout);
    case Options::Mode::PlayHelp: std::fputs(CommandLine::PlayUsage().c_str(), stdout); return 0;
    case Options::Mode::Play: {
      if (o.shotsFile.empty()) return PlayCommand::Run(o, std::cin, stdout);
      std::ifstream shots(o.shotsFile);
      if (!shots) {
        std::fprintf(stderr, "morvelinta: cannot read %s\n", o.shotsFile.c_str());
        return 2;
      }
      return PlayCommand::Run(o, shots, stdout);
    }
    case Options::Mode::Catalogue: std::fputs(game::BehaviourCatalogue::Text().c_str(), stdout); return 0;
  }
  return 1;
}

}  // namespace app
