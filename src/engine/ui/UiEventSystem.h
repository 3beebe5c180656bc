#pragma once

#include <memory>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class Button;
class Canvas;
class Graphic;

// Turns the engine's pointer into button presses and clicks on the Canvas
// of its node, and answers Input::IsPointerOverUi for the game: the pointer
// is over the UI when a raycast target of any live canvas lies under it.
//
// It handles the frame's pointer at the start of each frame, before any
// component's update (a frame hook), so a click's listeners have run before
// game code reads the same frame's input. A press and a release in one
// frame are handled in that order.
class UiEventSystem : public Component {
 public:
  UiEventSystem();
  ~UiEventSystem() override;

  // The top-most raycast target at a screen point, or null.
  Graphic* Raycast(Vec2 screen) const;
  bool IsOverUi(Vec2 screen) const;
  // The button held down by the pointer, if any.
  Button* PressedButton() const { return pressed_; }
  // The button that answers a press at a screen point: the nearest enabled
  // one on the top-most graphic's node or above it; null when none.
  Button* ButtonAt(Vec2 screen) const;
  // Ends the press in progress without a click: a drag that became a
  // scroll takes the pointer from the button it began on. The button hears
  // its pointer go up, so what the press changed (its size) comes back.
  void CancelPress();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Button;

  const Canvas* GetCanvas() const;
  void Process();
  // Ends a press without a click.
  void Forget(Button& button);

  Button* pressed_ = nullptr;
  // What the frame hook holds, weakly: the hook outlives this component.
  std::shared_ptr<UiEventSystem*> self_;
  mutable bool warned_ = false;
};

}  // namespace engine
