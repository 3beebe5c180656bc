// The function keys through the input layer: the edge of a press, the hold,
// and the window's events feeding them.
#include "engine/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Window.h"

namespace {

using engine::Input;
using Key = engine::Input::Key;

TEST(InputKeys, APressCountsInTheFrameItWentDownOnly) {
  // Each step: clear the frame's edges (or not), then an action, then what
  // F3 and F5 read.
  enum class Act { None, PressF3, ReleaseF3, PressF5 };
  struct Step {
    bool newFrame;
    Act act;
    bool f3Pressed, f3Held, f5Pressed, f5Held;
  };
  const std::vector<Step> steps = {
      {true, Act::None, false, false, false, false},
      {true, Act::PressF3, true, true, false, false},
      {true, Act::None, false, true, false, false},     // held down: no new press
      {true, Act::PressF3, false, true, false, false},  // a key repeat while held
      {false, Act::PressF5, false, true, true, true},   // another key, same frame
      {true, Act::ReleaseF3, false, false, false, true},
      {false, Act::PressF3, true, true, false, true},  // down again in the frame it came up
      {true, Act::None, false, true, false, true},
  };
  Input input;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& s = steps[i];
    if (s.newFrame) input.BeginFrame();
    if (s.act == Act::PressF3) input.PressKey(Key::F3);
    if (s.act == Act::ReleaseF3) input.ReleaseKey(Key::F3);
    if (s.act == Act::PressF5) input.PressKey(Key::F5);
    EXPECT_EQ(input.KeyPressed(Key::F3), s.f3Pressed);
    EXPECT_EQ(input.KeyHeld(Key::F3), s.f3Held);
    EXPECT_EQ(input.KeyPressed(Key::F5), s.f5Pressed);
    EXPECT_EQ(input.KeyHeld(Key::F5), s.f5Held);
    EXPECT_FALSE(input.KeyPressed(Key::F4));
    EXPECT_FALSE(input.BackPressed()) << "a function key is not the back key";
  }
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  return e;
}

TEST(InputKeys, TheWindowFeedsTheKeysItsEventsBring) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Window window;
  if (!window.Open({"keys", 120, 160})) GTEST_SKIP() << "no window on the dummy video driver";
  Input input;
  auto pump = [&](std::vector<SDL_Event> events) {
    input.BeginFrame();
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(window.PumpEvents(input));
  };

  pump({KeyEvent(SDL_KEYDOWN, SDLK_F3), KeyEvent(SDL_KEYDOWN, SDLK_F12), KeyEvent(SDL_KEYDOWN, SDLK_a)});
  EXPECT_TRUE(input.KeyPressed(Key::F3));
  EXPECT_TRUE(input.KeyPressed(Key::F12));
  EXPECT_FALSE(input.KeyPressed(Key::F1));
  EXPECT_FALSE(input.KeyPressed(Key::F5));
  EXPECT_FALSE(input.BackPressed());

  // The system's repeats of a held key are not new presses.
  pump({KeyEvent(SDL_KEYDOWN, SDLK_F3, 1)});
  EXPECT_FALSE(input.KeyPressed(Key::F3));
  EXPECT_TRUE(input.KeyHeld(Key::F3));

  pump({KeyEvent(SDL_KEYUP, SDLK_F3), KeyEvent(SDL_KEYDOWN, SDLK_F5), KeyEvent(SDL_KEYDOWN, SDLK_F1)});
  EXPECT_FALSE(input.KeyHeld(Key::F3));
  EXPECT_TRUE(input.KeyPressed(Key::F5));
  EXPECT_TRUE(input.KeyPressed(Key::F1));

  pump({KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)});
  EXPECT_TRUE(input.BackPressed());
  EXPECT_FALSE(input.KeyPressed(Key::F5));
}

}  // namespace
