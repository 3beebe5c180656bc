#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/core/SoundType.h"

namespace game {

// One entry of the sound table: which sound, and the clip that plays it.
struct SoundData {
  std::string SoundName;  // the name of AudioType, for people reading the table
  SoundType AudioType = SoundType::Bomb_3x3;
  std::shared_ptr<const engine::AudioClip> AudioClip;  // null when the entry has none or it did not load
  std::string AudioClipName;                           // the clip the table names; empty when it names none
  // Game time at which the sound last started; -1 when never.
  double LastTimePlay = -1.0;
};

}  // namespace game
