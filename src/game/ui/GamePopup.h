#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/core/Vec4.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

// The base of every popup. The open popups form one stack shared by all,
// most recent first: showing a popup hides (or keeps) the one below, and
// hiding the top one brings the one below back with its overlay. A popup's
// close callback runs before the one below returns, so a callback that opens
// another popup puts it on top first.
class GamePopup : public engine::Component {
 public:
  using CloseCallback = std::function<void()>;

  // Insets of the overlay's hole around this popup: x left, y top, z right,
  // w bottom (layout units; positive shrinks the hole).
  engine::Vec4 Margin{};

  // The open popups, the top one first.
  static const std::vector<GamePopup*>& CurrentPopups() { return currentPopups; }
  static int NumberPopupShow() { return static_cast<int>(currentPopups.size()); }
  static bool IsHavePopupOpen() { return !currentPopups.empty(); }
  // Hides every open popup and forgets them; the overlay stays as it is.
  static void ClearAllPopup();

  // The popup's own rectangle (looked up once).
  engine::RectTransform* RectTransform();
  bool IsShowSuperImage() const { return isShowSuperImage; }

  // Puts popup on top (this popup for every caller in the game), hiding
  // the one below when isHideLastPopup. data is whatever the popup reads.
  virtual void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
                    bool isShowSuperImage);
  // What the back key does while this popup is on top: close it.
  virtual void OnEscapeKeyClicked() { Hide(true); }
  // What the close buttons call.
  void DefaultClosePopup() { Hide(true); }

 protected:
  // Takes the top popup down, whichever it is; this popup's close callback
  // runs only when it was the top one.
  virtual void Hide(bool isStopCurrentSound);
  // A popup that goes away for good leaves the stack, so nothing touches it.
  void OnDestroy() override;

 private:
  static std::vector<GamePopup*> currentPopups;
  engine::RectTransform* rectTransform = nullptr;
  CloseCallback closeCallback;
  bool isShowSuperImage = false;
};

}  // namespace game
