/*
 * Picks a shape and a colour for an atlas region from its name alone. Look splits the name at its
 * first slash: the part before chooses a branch, and in the bubble, dog, aim, fx and cannon
 * branches the start of the part after is looked up in the constant tables. Colour names go
 * through ColourOfSkin to a number and through BubbleColour to a fill. No state is kept, so the
 * same name gives the same look.
 */
#include "game/render/PlaceholderArt.h"

#include <array>
#include <cstdint>
#include <utility>

namespace game {
namespace {

using engine::Rgba;

// A string shorter than the prefix is cut to what it has, so it compares unequal and nothing is
// read past its end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Looks of the kinds that are not a plain colour, by the start of their skin name.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kKinds = {{
    {"steel", 0x9AA4B1},       {"ice_", 0xA9DDF5},        {"ice", 0xBFE9FF},        {"bomb", 0x3A3A46},
    {"fire_ball", 0xFF7A1A},   {"bolt", 0xFFE14D},        {"rainbow", 0xE7A6FF},    {"shuriken", 0x7A8494},
    {"meteorite", 0x8B5A3C},   {"plaster", 0xE8DCC8},     {"spiked", 0x6B7B3A},     {"pollute_ice", 0xA8D8C0},
    {"pollute", 0x7A9A4A},     {"air", 0xDDF3FF},         {"cloud_ball", 0xF4F8FF}, {"hive", 0xF2B233},
    {"paint_color", 0xFF9ECF}, {"unknown", 0x5B5F77},     {"black_hole", 0x1E1630}, {"fish", 0xFF8F5A},
    {"time", 0x8FD0C0},        {"dog_chained", 0x8A8F99},
}};

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 6> kDogParts = {{
    {"body", 0xE9B35C},
    {"head", 0xF2C472},
    {"ear", 0xB57A3A},
    {"tail", 0xD9A04E},
    {"leg", 0xD9A04E},
    {"cannon", 0x5C6F8F},
}};

}  // namespace

Rgba PlaceholderArt::BubbleColour(int colour) {
  static constexpr std::array<std::uint32_t, 7> kFills = {0x2F6FEB, 0xEE3B3B, 0xFFC61A, 0x34C05A,
                                                          0xFF6EB4, 0x9A55E8, 0x3FD3F7};
  // Tested while still signed: -1, which ColourOfSkin returns for no match, would turn into a huge
  // index in the cast below.
  if (colour < 0 || colour >= static_cast<int>(kFills.size())) return Rgba::FromHex(0xB8BCC8);
  return Rgba::FromHex(kFills[static_cast<std::size_t>(colour)]);
}

int PlaceholderArt::ColourOfSkin(std::string_view skin) {
  // "blue_sky" before "blue": the longer name wins.
  static constexpr std::array<std::pair<std::string_view, int>, 8> kNames = {{
      {"blue_sky", 6},
      {"sky", 6},
      {"blue", 0},
      {"red", 1},
      {"yellow", 2},
      {"green", 3},
      {"pink", 4},
      {"purple", 5},
  }};
  for (const auto& [name, colour] : kNames) {
    // The name must end the skin or be followed by an underscore: "red_2" gives 1, but "reddish"
    // falls through to -1.
    if (StartsWith(skin, name) && (skin.size() == name.size() || skin[name.size()] == '_')) return colour;
  }
  return -1;
}

engine::DrawList::Placeholder PlaceholderArt::Look(std::string_view region) {
  const std::size_t slash = region.find('/');
  const std::string_view family = region.substr(0, slash);
  // Without a slash the whole region is the family and the name is empty, which matches no table
  // entry.
  const std::string_view name = slash == std::string_view::npos ? std::string_view{} : region.substr(slash + 1);
  engine::DrawList::Placeholder look;
  if (family == "bubble" || (StartsWith(family, "dog") && family.size() > 3)) {
    look.round = true;
    const int colour = ColourOfSkin(name);
    if (colour >= 0) {
      look.colour = BubbleColour(colour);
      return look;
    }
    // The first match wins, so a longer start must stand before a shorter one: with "pollute"
    // ahead of "pollute_ice", the latter would never be reached.
    for (const auto& [kind, hex] : kKinds) {
      if (StartsWith(name, kind)) {
        look.colour = Rgba::FromHex(hex, kind == "air" ? 0.75f : 1.0f);
        return look;
      }
    }
    look.colour = Rgba::FromHex(family == "bubble" ? 0xB8BCC8 : 0xE9B35C);
    return look;
  }
  if (family == "aim" || family == "fx") {
    // Dots and sparks are small; a block would read as noise.
    look.round = true;
    // "dot_sky" becomes "sky" and gets colour 6; "dot_white" becomes "white", which is no bubble
    // colour, and falls to plain white.
    const std::string_view colourName = StartsWith(name, "dot_") ? name.substr(4) : name;
    const int colour = ColourOfSkin(colourName);
    look.colour = colour >= 0 ? BubbleColour(colour) : Rgba::FromHex(family == "fx" ? 0xFFF3B0 : 0xFFFFFF);
    return look;
  }
  if (family == "cannon_dog") {
    for (const auto& [part, hex] : kDogParts) {
      // No part name begins another, so at most one entry matches and the loop needs no early
      // exit.
      if (StartsWith(name, part)) look.colour = Rgba::FromHex(hex);
    }
    return look;
  }
  // These compare the whole region, so any other scene name keeps the placeholder's default
  // colour.
  if (region == "scene/wall") look.colour = Rgba::FromHex(0xF3C9DD);
  if (region == "scene/diamond") look.colour = Rgba::FromHex(0x6FE3FF);
  if (region == "scene/background") look.colour = Rgba::FromHex(0xBFE6FA);
  if (family == "ui") look.colour = Rgba::FromHex(0xFFFFFF, 0.9f);
  return look;
}

}  // namespace game
