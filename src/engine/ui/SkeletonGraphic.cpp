/*
 * Builds and animates a skeleton, then turns its slots into sprites on the UI's draw list.
 * Initialize and OnUpdate both go through Advance, which leaves the rig posed, and Draw only reads
 * that pose.
 */
#include "engine/ui/SkeletonGraphic.h"

#include "engine/anim/Attachment.h"
#include "engine/anim/Slot.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic(std::shared_ptr<const SkeletonData> data, float unitScale) : unitScale_(unitScale) {
  rig_.SetData(std::move(data));
  Initialize(true);
}

void SkeletonGraphic::Initialize(bool overwrite) {
  if (rig_.Data() == nullptr) Log::Error("Ui", "skeleton graphic has no skeleton data to initialise from");
  if (rig_.Build(overwrite, {})) Advance(0.0f);
}

void SkeletonGraphic::Advance(float seconds) {
  if (!IsValid()) return;
  GetState().Update(seconds);
  GetState().Apply(GetSkeleton());
  // Comes last because it works from the pose that Apply has just set: run earlier, it would leave
  // Draw with the previous step's pose.
  GetSkeleton().UpdateWorldTransform();
}

void SkeletonGraphic::OnUpdate() { Advance(GetRuntime().GetClock().DeltaTime()); }

void SkeletonGraphic::Draw(DrawList& list, const UiDrawContext& context) const {
  const RectTransform* rect = Rect();
  if (rect == nullptr || !IsValid()) return;
  const Vec2 centre = rect->Rect().Centre();
  // The right-hand factor applies first: at a unit scale of 128, skeleton point (1, 0.5) lands 128
  // right of the rectangle's centre and 64 above it, and toCanvas then places that on the canvas.
  const Affine2 toCanvas = context.toCanvas * Affine2{unitScale_, 0.0f, 0.0f, unitScale_, centre.x, centre.y};
  const Rgba tint = Colour();
  const Rgba whole = GetSkeleton().Color();
  for (const Slot* slot : GetSkeleton().DrawOrder()) {
    const Attachment* a = slot->GetAttachment();
    if (a == nullptr || a->region.empty()) continue;
    const Rgba c = slot->Color();
    const Rgba colour{c.r * whole.r * tint.r, c.g * whole.g * tint.g, c.b * whole.b * tint.b,
                      c.a * whole.a * tint.a * context.alpha};
    if (colour.a <= 0.0f) continue;
    list.AddSprite(context.order, a->region, toCanvas * slot->AttachmentTransform(), {a->width, a->height}, colour);
  }
}

}  // namespace engine
