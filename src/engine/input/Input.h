#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Vec2.h"

namespace engine {

// One pointer (a touch or the mouse) in screen pixels with y down, the back
// key, and the function keys of a desktop keyboard (development aids use
// them). The window loop (or a test) feeds events between frames; the game
// reads them during the frame.
class Input {
 public:
  enum class Key : std::uint8_t { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };

  // Clears the edges of the last frame; called before the new events arrive.
  void BeginFrame() {
    pointerDown_ = false;
    pointerUp_ = false;
    back_ = false;
    keysPressed_ = 0;
    wheel_ = 0.0f;
  }

  void PressPointer(Vec2 screen) {
    position_ = screen;
    if (!held_) pointerDown_ = true;
    held_ = true;
  }
  void MovePointer(Vec2 screen) { position_ = screen; }
  void ReleasePointer(Vec2 screen) {
    position_ = screen;
    if (held_) pointerUp_ = true;
    held_ = false;
  }
  void PressBack() { back_ = true; }
  // The mouse wheel turned this many notches (positive: away from the
  // player, which scrolls up) over the pointer's place.
  void TurnWheel(float notches) { wheel_ += notches; }
  float WheelNotches() const { return wheel_; }

  bool PointerDown() const { return pointerDown_; }
  bool PointerHeld() const { return held_; }
  bool PointerUp() const { return pointerUp_; }
  Vec2 PointerPosition() const { return position_; }
  bool BackPressed() const { return back_; }

  // A key held down counts as pressed only in the frame it went down, so a
  // toggle bound to it flips once however long it is held.
  void PressKey(Key key) {
    if ((keysHeld_ & Bit(key)) == 0) keysPressed_ |= Bit(key);
    keysHeld_ |= Bit(key);
  }
  void ReleaseKey(Key key) { keysHeld_ &= ~Bit(key); }
  bool KeyPressed(Key key) const { return (keysPressed_ & Bit(key)) != 0; }
  bool KeyHeld(Key key) const { return (keysHeld_ & Bit(key)) != 0; }

  // Only one touch is ever seen when multi-touch is off (the game's choice).
  void SetMultiTouch(bool on) { multiTouch_ = on; }
  bool MultiTouch() const { return multiTouch_; }

  // The UI layer installs the test; without a UI nothing is over it.
  void SetOverUiTest(std::function<bool(Vec2)> test) { overUi_ = std::move(test); }
  bool IsPointerOverUi() const { return IsOverUi(position_); }
  // Whether a pointer at that screen point would be over the UI.
  bool IsOverUi(Vec2 screen) const { return overUi_ && overUi_(screen); }

 private:
  static constexpr std::uint32_t Bit(Key key) { return std::uint32_t{1} << static_cast<unsigned>(key); }

  Vec2 position_{};
  bool held_ = false;
  bool pointerDown_ = false;
  bool pointerUp_ = false;
  bool back_ = false;
  float wheel_ = 0.0f;
  bool multiTouch_ = true;
  std::uint32_t keysHeld_ = 0;
  std::uint32_t keysPressed_ = 0;
  std::function<bool(Vec2)> overUi_;
};

}  // namespace engine
