/*
 * Hands out bubble and diamond nodes by scanning for the first inactive one and building another
 * only when none is free. It also moves the whole bubble pool between the plain root and the
 * rotating one, and reports how far the latter leans.
 */
#include "game/grid/BubbleFactory.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/bubbles/Bubble.h"
#include "game/grid/BubbleGridManager.h"

namespace game {

void BubbleFactory::Init(BubbleGridManager& manager) {
  bubbleGridManager_ = &manager;
  // Only the lists are emptied; nodes from an earlier Init are left alone but no longer handed
  // out.
  bubbles_.clear();
  diamonds_.clear();
  for (int i = 0; i < preloadCount; ++i) CreateBubble(spawnRoot);
}

Bubble& BubbleFactory::CreateBubble(engine::Node* parent) {
  engine::Node& node = bbTemplate.Instantiate(GetNode().Tree(), parent);
  Bubble* bubble = node.GetComponent<Bubble>();
  if (bubble == nullptr) {
    // A template without a bubble is a build fault; give it one rather than fail.
    engine::Log::Error("BubbleFactory", "the bubble template has no Bubble; adding one");
    bubble = &node.AddComponent<Bubble>();
  }
  bubble->Init();
  bubbles_.push_back(bubble);
  return *bubble;
}

Bubble& BubbleFactory::GetBubble() {
  const bool rotating = bubbleGridManager_ != nullptr && bubbleGridManager_->IsGridRotation();
  engine::Node* parent = rotating ? spawnRootRotation : spawnRoot;
  for (Bubble* b : bubbles_) {
    if (b->IsActive()) continue;
    b->GetNode().SetParent(parent, true);
    return *b;
  }
  return CreateBubble(parent);
}

// The node stays free until the caller activates it, so two calls without that return the same
// diamond.
engine::Node& BubbleFactory::GetDiamond() {
  for (engine::Node* d : diamonds_) {
    if (!d->ActiveSelf()) return *d;
  }
  engine::Node& d = diamondTemplate.Instantiate(GetNode().Tree(), spawnRoot);
  d.SetActive(false);
  diamonds_.push_back(&d);
  return d;
}

void BubbleFactory::ClearAll() {
  for (Bubble* b : bubbles_) {
    if (b->IsActive()) b->ResetBubble();
  }
  for (engine::Node* d : diamonds_) d->SetActive(false);
}

void BubbleFactory::MoveAllBubbleToRootParent() {
  // Turned back while the bubbles may still hang under it, so that they swing upright with it
  // before changing parent.
  if (spawnRootRotation != nullptr) spawnRootRotation->SetLocalRotation(0.0f);
  for (Bubble* b : bubbles_) b->GetNode().SetParent(spawnRoot, true);
}

void BubbleFactory::MoveAllBubbleToNewParent(Bubble& bubble) {
  if (spawnRootRotation == nullptr) return;
  // The pivot goes to this bubble first, so that later turns of the root spin the grid around it.
  spawnRootRotation->SetPosition(bubble.GetNode().Position());
  for (Bubble* b : bubbles_) b->GetNode().SetParent(spawnRootRotation, true);
  bubble.GetNode().SetLocalScale({1.0f, 1.0f, 1.0f});
}

float BubbleFactory::AngleInDegreesBetweenUpAndRootRotation() const {
  if (spawnRootRotation == nullptr) return 0.0f;
  // The parent's up is world up turned by its rotation; only its lean matters.
  const float r = spawnRootRotation->Rotation() * 3.14159265358979323846f / 180.0f;
  const float ux = -std::sin(r);
  const float uy = std::cos(r);
  // The clamp keeps a rounding error from pushing acos out of its range, which would give NaN.
  // Acos loses the side, so the sign comes from ux: a rotation of 30 gives 30, and 330 gives -30.
  const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, uy))) * 180.0f / 3.14159265358979323846f;
  return ux < 0.0f ? angle : -angle;
}

}  // namespace game
