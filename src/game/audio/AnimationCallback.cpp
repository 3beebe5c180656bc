/*
 * PlaySound forwards to SoundManager's static Play and keeps no state.
 */
#include "game/audio/AnimationCallback.h"

#include "game/audio/SoundManager.h"

namespace game {

void AnimationCallback::PlaySound(SoundType type) { SoundManager::Play(type); }

}  // namespace game
