#pragma once

#include <functional>

#include "engine/core/Vec2.h"

namespace engine {

// One pointer (a touch or the mouse) and the back key, in screen pixels with
// y down. The window loop (or a test) feeds events between frames; the game
// reads them during the frame.
class Input {
 public:
  // Clears the edges of the last frame; called before the new events arrive.
  void BeginFrame() {
    pointerDown_ = false;
    pointerUp_ = false;
    back_ = false;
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

  bool PointerDown() const { return pointerDown_; }
  bool PointerHeld() const { return held_; }
  bool PointerUp() const { return pointerUp_; }
  Vec2 PointerPosition() const { return position_; }
  bool BackPressed() const { return back_; }

  // Only one touch is ever seen when multi-touch is off (the game's choice).
  void SetMultiTouch(bool on) { multiTouch_ = on; }
  bool MultiTouch() const { return multiTouch_; }

  // The UI layer installs the test; without a UI nothing is over it.
  void SetOverUiTest(std::function<bool(Vec2)> test) { overUi_ = std::move(test); }
  bool IsPointerOverUi() const { return overUi_ && overUi_(position_); }

 private:
  Vec2 position_{};
  bool held_ = false;
  bool pointerDown_ = false;
  bool pointerUp_ = false;
  bool back_ = false;
  bool multiTouch_ = true;
  std::function<bool(Vec2)> overUi_;
};

}  // namespace engine
