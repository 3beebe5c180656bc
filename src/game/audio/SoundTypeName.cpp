/*
 * Turns a sound type into its written name and back through one table indexed by the enumeration's
 * value. Reading a name is an index lookup, while finding a type walks the table.
 */
#include "game/audio/SoundTypeName.h"

#include <array>

namespace game {
namespace {

// Entry i names the enumerator with value i, so the order here must follow the enumeration. An
// entry too many does not compile, but one too few leaves a null pointer at the end, which neither
// function below checks for.
constexpr std::array<const char*, kSoundTypeCount> kNames = {
    "Bomb_3x3",
    "Bubble_bounce",
    "Fire_victory",
    "Bubblepop_1",
    "Bubblepop_2",
    "Bubblepop_3",
    "Bubblepop_4",
    "Bubblepop_5",
    "Bubblepop_6",
    "Bubblepop_7",
    "Bubblepop_8",
    "Bubblepop_9",
    "Bubblepop_10",
    "Booster_active",
    "Burn",
    "Ice_detroy",
    "Tap",
    "Tap_back",
    "Stage_tap",
    "BubbleSwitch",
    "White_bubble_pop",
    "Bubble_rock_destroyed",
    "Ice_impact_heavy_1",
    "Ui_star_1",
    "Ui_star_2",
    "Ui_star_3",
    "Xuhi_star",
    "Star_hit",
    "Bubble_shot",
    "Ui_infolevel_open",
    "Ui_infolevel_close",
    "Popup_level_info",
    "Alarm_5_shoot",
    "Ninja_in_out",
    "Booster_bomber_throw",
    "Booster_shot",
    "Booster_fire_shoot",
    "Acoustic_guitar",
    "Popup_win",
    "Pop_10_bubble",
    "Victory_end",
    "Lose_end",
    "Pet_save",
    "Capcut",
    "Pet_center_rescue",
    "Pet_hit_goal",
    "Count_score_victory",
    "Booster_color_pop",
    "Booster_phitieu_pop",
    "Booster_fire_pop",
    "Bonus_shoot_bubble",
    "Creat_booster",
    "Bolt",
    "Garock",
    "Doc_Bubble",
    "Star_Bubble",
    "Destroy_Ice_Big_3_7",
};

}  // namespace

std::string SoundTypeName(SoundType type) {
  const int i = static_cast<int>(type);
  if (i < 0 || i >= kSoundTypeCount) return std::to_string(i);
  return kNames[static_cast<std::size_t>(i)];
}

std::optional<SoundType> SoundTypeFromName(std::string_view name) {
  // The position of the first match is the enumerator's value: "Bubblepop_1" sits at 3. Upper and
  // lower case count as different.
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<SoundType>(i);
  }
  return std::nullopt;
}

}  // namespace game
