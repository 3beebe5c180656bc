#include "game/ui/popups/TutorialPopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/bubbles/CharacterSupport.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/SuperImage.h"

namespace game {
namespace {

// The hint's line keeps inside the canvas's 720 units, this far from its edges.
constexpr float kHintEdge = 20.0f;
constexpr float kCanvasHalfWidth = 360.0f;
// How far above the focus's final top the hint sits: the hand is between.
constexpr float kHintAbove = 200.0f;

// The centre a rectangle of this size takes to stay inside a room of that
// size, both centred on the same point; one larger than the room is centred.
engine::Vec2 Inside(engine::Vec2 at, engine::Vec2 size, engine::Vec2 room) {
  const auto keep = [](float v, float half, float roomHalf) {
    const float limit = std::max(0.0f, roomHalf - half);
    return std::clamp(v, -limit, limit);
  };
  return {keep(at.x, size.x / 2.0f, room.x / 2.0f), keep(at.y, size.y / 2.0f, room.y / 2.0f)};
}

}  // namespace

std::optional<TutorialData> TutorialPopup::ForLevel(int level) {
  if (level == kSwapTutorialLevel) {
    const BubbleCannon* cannon = BubbleCannon::Instance();
    TutorialData data(true, cannon != nullptr ? cannon->SwapButtonPosition() : engine::Vec3{}, 10.0f, 1.5f, {}, [] {
      if (auto* c = BubbleCannon::Instance()) c->SwapBubble();
    });
    data.title = "Swap bubbles";
    data.description = "Not the colour you need?\nTap the next bubble\nto swap it into the cannon.";
    data.hint = "Tap to swap!";
    return data;
  }
  if (level == kSupportTutorialLevel) {
    const CharacterSupport* support = CharacterSupport::Instance();
    TutorialData data(false, support != nullptr ? support->GetNode().Position() : engine::Vec3{}, 10.0f, 2.5f, {}, [] {
      if (auto* s = CharacterSupport::Instance()) s->Click_UseSupport();
    });
    data.title = "Your helper";
    data.description = "Your helper fills its heart as you shoot.\nTap it to throw its booster\ninto the cannon.";
    data.hint = "Tap your helper\nfor its booster!";
    return data;
  }
  return std::nullopt;
}

void TutorialPopup::OnCreate() {
  if (focusArea != nullptr) focusAreaSize = focusArea->Size();
}

void TutorialPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback callback,
                         bool showSuperImage) {
  (void)showSuperImage;
  // Its own overlay, with the hole where the player should look.
  GamePopup::Show(popup, isHideLastPopup, data, std::move(callback), false);
  isCanDoAction = false;
  SetCanCancel(false);
  focusTween.Kill();
  if (const auto* record = std::any_cast<TutorialData>(&data)) {
    tutorialData = *record;
  } else {
    engine::Log::Warning("TutorialPopup", "shown without a tutorial: nothing to point at");
    tutorialData = TutorialData{};
  }
  if (titleText != nullptr) titleText->SetText(tutorialData.title);
  if (descriptionText != nullptr) descriptionText->SetText(tutorialData.description);
  if (hintText != nullptr) hintText->GetNode().SetActive(false);
  if (hand != nullptr) hand->SetActive(false);
  if (!tutorialData.isShowPopupDescription) {
    FocusToTargetArea();
    return;
  }
  if (popupDescription != nullptr) {
    popupDescription->GetNode().SetActive(true);
    popupDescription->SetAnchoredPosition(
        Inside(popupDescription->AnchoredPosition(), popupDescription->Size(), ScreenSize()));
  }
  if (focusArea != nullptr) focusArea->GetNode().SetActive(false);
  if (background != nullptr) background->UpdateVertices(popupDescription, Margin);
  // Nothing moves on the box: a player may skip what it explains.
  SetCanCancel(true);
}

void TutorialPopup::SetCanCancel(bool can) {
  isCanCancel = can;
  if (skipButton != nullptr) skipButton->SetActive(can);
}

bool TutorialPopup::Cancel() {
  if (!isCanCancel) return false;
  isCanDoAction = false;
  SetCanCancel(false);
  focusTween.Kill();
  const TutorialData::Action action = tutorialData.cancelAction;
  if (action) action();
  return true;
}

engine::Vec2 TutorialPopup::ScreenSize() const {
  // The popup covers the whole canvas.
  const engine::RectTransform* self = engine::RectTransform::Of(GetNode());
  return self != nullptr ? self->Size() : engine::Vec2{2.0f * kCanvasHalfWidth, 1280.0f};
}

void TutorialPopup::FocusToTargetArea() {
  SetCanCancel(false);
  if (popupDescription != nullptr) popupDescription->GetNode().SetActive(false);
  if (hand != nullptr) hand->SetActive(false);
  if (focusArea == nullptr) return;
  focusArea->GetNode().SetActive(true);
  if (background != nullptr) background->UpdateVertices(focusArea, engine::Vec4{});
  const engine::Vec3 target = tutorialData.positionTarget;
  focusArea->SetWorldPosition({target.x, target.y, 0.0f});
  focusArea->SetSize(focusAreaSize * tutorialData.startSizeScale);
  const engine::Vec2 end = focusAreaSize * tutorialData.endSizeScale;
  // A target near the screen's edge: the settled focus moves in until it is
  // all on the screen; the target stays inside it.
  focusArea->SetAnchoredPosition(Inside(focusArea->AnchoredPosition(), end, ScreenSize()));

  if (hintText != nullptr) {
    // Over the settled focus, kept on the screen.
    engine::RectTransform* line = engine::RectTransform::Of(hintText->GetNode());
    const engine::Vec2 at = focusArea->AnchoredPosition();
    const float half = line != nullptr ? line->Size().x / 2.0f : 0.0f;
    const float x = std::clamp(at.x, -kCanvasHalfWidth + half + kHintEdge,
                               std::max(-kCanvasHalfWidth + half + kHintEdge, kCanvasHalfWidth - half - kHintEdge));
    if (line != nullptr) line->SetAnchoredPosition({x, at.y + end.y / 2.0f + kHintAbove});
    hintText->SetText(tutorialData.hint);
  }

  engine::RectTransform* area = focusArea;
  focusTween.Kill();
  focusTween =
      GetRuntime()
          .Tweens()
          .To([area] { return area->Size(); }, [area](engine::Vec2 size) { area->SetSize(size); }, end, kFocusTime)
          .SetTarget(&area->GetNode())
          .OnUpdate([this] {
            if (background != nullptr) background->UpdateVertices();
          })
          .OnComplete([this] {
            if (hand != nullptr) hand->SetActive(true);
            if (hintText != nullptr && !tutorialData.hint.empty()) hintText->GetNode().SetActive(true);
            isCanDoAction = true;
            SetCanCancel(true);
          });
}

void TutorialPopup::DoClickAction() {
  if (!isCanDoAction) return;
  isCanDoAction = false;
  SetCanCancel(false);
  // Copied: the action may open this popup again with another record.
  const TutorialData::Action action = tutorialData.clickAction;
  if (action) action();
  DefaultClosePopup();
}

void TutorialPopup::DoCancelAction() {
  if (Cancel()) DefaultClosePopup();
}

void TutorialPopup::OnEscapeKeyClicked() {
  if (Cancel()) GamePopup::OnEscapeKeyClicked();
}

}  // namespace game
