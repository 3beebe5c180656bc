#include "game/audio/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace game {

SoundManager* SoundManager::instance_ = nullptr;

void SoundManager::Play(SoundType type) {
  if (instance_ != nullptr) instance_->PlaySound(type);
}

void SoundManager::OnCreate() {
  if (instance_ != nullptr && !instance_->GetNode().IsDestroyed()) {
    GetRuntime().Destroy(GetNode());
    return;
  }
  engine::Log::Info("SoundManager started");
  GetRuntime().KeepAcrossLoads(GetNode());
  instance_ = this;
  lastTimePlay_.fill(-1.0);
}

void SoundManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void SoundManager::PlaySound(SoundType type) {
  const auto i = static_cast<std::size_t>(type);
  if (i >= lastTimePlay_.size()) {
    engine::Log::Error(std::to_string(static_cast<int>(type)) + " not found in sound data");
    return;
  }
  // Game time is the same all through a frame, so this lets each sound
  // start once a frame.
  const double now = GetRuntime().GetClock().Time();
  if (lastTimePlay_[i] >= now) return;
  lastTimePlay_[i] = now;
  ++playCount_[i];
  // The clips and the effects source come with the audio layer.
}

}  // namespace game
