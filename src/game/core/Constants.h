/*
 * Holds compile-time constants read straight from the struct, plus two links reached through
 * functions because they are strings put together at run time.
 */
#pragma once

#include <string>

namespace game {

// The game's shared fixed values. The two links are settings of the build.
struct Constants {
  static constexpr const char* SceneMainMenu = "MainMenu";

  static const std::string& APP_LINK();
  static const std::string& POLICY_LINK();

  // SaveLoadData::AddLife keeps the count within 0 to 5.
  static constexpr int MAX_LIFE = 5;
  // A fresh save gets this many level entries, so valid indexes run from 0 to 999.
  static constexpr int MAX_LEVEL = 1000;

  // Keys in the store: a renamed key leaves earlier saves unfound.
  static constexpr const char* FILE_SAVE_NAME = "morvelinta";
  static constexpr const char* FILE_SAVE_HASH = "morvelintahash";

  static constexpr int NUMBER_BUBBLE_OPEN_SUPPORT = 14;

  static constexpr float ANIM_EXPLOSION_EFFECT_TIME = 0.7f;
  static constexpr float ANIM_METEORITE_EFFECT_TIME = 0.35f;
  static constexpr float ANIM_BOLT_EFFECT_TIME = 0.7f;
  static constexpr float ANIM_SHURIKEN_EFFECT_TIME = 0.35f;
  static constexpr float ANIM_HIVE_EFFECT_TIME = 0.35f;

  static constexpr float GAME_PHYSIC_RADIUS_RATIO = 0.8f;
  static constexpr float BUBBLE_SWAP_TIME = 0.35f;
  static constexpr float CANNON_GET_NEW_BUBBLE_TIME_1 = 0.35f;
  static constexpr float CANNON_GET_NEW_BUBBLE_TIME_2 = 0.5f;
  static constexpr float PHYSIC_BUBBLE_PUSH_SPEED = 0.55f;

  static constexpr int SCORE_BUBBLE_SWEEP = 20;
  static constexpr int SCORE_BUBBLE_FALL = 50;
  static constexpr int SCORE_TURN_REMAINING = 500;
};

}  // namespace game
