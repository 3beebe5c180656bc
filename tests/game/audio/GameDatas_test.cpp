// The "GameDatas" asset: the shipped sound table and score fonts, and what a
// broken asset does.
#include "game/audio/GameDatas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/res/Resources.h"
#include "game/audio/SoundTypeName.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace audio_tests {
namespace {

using game::GameDatas;
using game::SoundType;
using testing_support::LogCapture;

// Checks how sound types turn into names and back, then how the sound table is read from JSON.
// Parse takes the text and a clip library and gives a table, or nothing if the text as a whole is
// unusable, while Load reads the asset through Resources and still gives a table when the asset is
// missing. Both report trouble through the log, so a LogCapture has to be alive before the call
// whose lines are counted. The last test fills a table in memory and lets the two update methods
// renumber and rename it.
TEST(SoundTypeName, EveryNameGoesBothWays) {
  for (int t = 0; t < game::kSoundTypeCount; ++t) {
    const auto type = static_cast<SoundType>(t);
    const std::string name = game::SoundTypeName(type);
    // The lookup gives an optional, so an unknown name fails here just as a wrong type does.
    EXPECT_EQ(game::SoundTypeFromName(name), type) << name;
  }
  struct Case {
    SoundType type;
    const char* name;
  };
  // Names must match letter for letter, as the shipped table uses the same spellings. A value
  // outside 0 to 56 has no name and comes out as its number, so 57 gives "57" and -1 gives "-1".
  const Case cases[] = {{SoundType::Bomb_3x3, "Bomb_3x3"},     {SoundType::Bubblepop_10, "Bubblepop_10"},
                        {SoundType::Ice_detroy, "Ice_detroy"}, {SoundType::Destroy_Ice_Big_3_7, "Destroy_Ice_Big_3_7"},
                        {static_cast<SoundType>(57), "57"},    {static_cast<SoundType>(-1), "-1"}};
  for (const Case& c : cases) EXPECT_EQ(game::SoundTypeName(c.type), c.name);
  // The way back is stricter: case counts, and the number text that SoundTypeName gives for an
  // out-of-range value is not accepted as a name.
  for (const char* unknown : {"", "bomb_3x3", "Bubblepop_11", "57"}) EXPECT_FALSE(game::SoundTypeFromName(unknown));
}

TEST(GameDatas, TheShippedTableHoldsEachTypeAtItsIndex) {
  engine::Resources res(MORVELINTA_TEST_ASSETS);
  // Uses the folder of the game's own clip library, so the clip names in the shipped table lead to
  // real sound files.
  engine::AudioClipLibrary clips(GameDatas::SoundClips().Folder());
  LogCapture log;
  const GameDatas datas = GameDatas::Load(res, clips);
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_EQ(datas.SoundDatas.size(), static_cast<std::size_t>(game::kSoundTypeCount));
  // The position in the table is the type's value: entry 16 must have type Tap, the name Tap and a
  // clip called Tap. The size check above stops the test before a short table could be indexed
  // past its end.
  for (int i = 0; i < game::kSoundTypeCount; ++i) {
    const game::SoundData& d = datas.SoundDatas[static_cast<std::size_t>(i)];
    EXPECT_EQ(d.AudioType, static_cast<SoundType>(i));
    EXPECT_EQ(d.SoundName, game::SoundTypeName(d.AudioType));
    EXPECT_EQ(d.AudioClipName, d.SoundName);
    ASSERT_NE(d.AudioClip, nullptr) << d.SoundName;
    // -1 stands for a sound that has not been played yet.
    EXPECT_EQ(d.LastTimePlay, -1.0);
  }
  // The fallback, then one per bubble colour, in the colours' order.
  ASSERT_EQ(datas.scoreBubbleFonts.size(), 8U);
  EXPECT_EQ(datas.scoreBubbleFonts[0].fill, engine::Rgba::FromHex(0xFFFFFF));
  EXPECT_EQ(datas.scoreBubbleFonts[1].fill, engine::Rgba::FromHex(0x2F6FEB));
  EXPECT_EQ(datas.scoreBubbleFonts[7].fill, engine::Rgba::FromHex(0x3FD3F7));
  for (const auto& f : datas.scoreBubbleFonts) EXPECT_FALSE(f.face.empty());
}

TEST(GameDatas, BrokenPartsAreLoggedAndLeftOut) {
  testing_support::TempDir dir;
  engine::AudioClipLibrary clips(dir.Str());
  struct Case {
    const char* name;
    std::string json;
    // False just for text whose top level is not an object. Damage further down still gives a
    // table, without the broken part.
    bool parses;
    std::size_t sounds;
    std::size_t fonts;
    const char* says;  // a fragment of the one log line; empty: no line
  };
  // A fault costs the smallest part that holds it. In [1, {"AudioType": 2}] entry 0 is logged and
  // dropped and the other stays, so one sound is left. A bad type drops its entry, even when the
  // text is a valid name such as "Tap", but a bad clip does not: 5 is logged and null is accepted
  // silently, and both entries stay.
  const std::vector<Case> cases = {
      {"not json", "{\"SoundDatas\": [", false, 0, 0, "is not a JSON object"},
      {"a list", "[]", false, 0, 0, "is not a JSON object"},
      {"empty object", "{}", true, 0, 0, ""},
      {"sounds not a list", R"({"SoundDatas": 3})", true, 0, 0, "SoundDatas that is not a list"},
      {"entry not an object", R"({"SoundDatas": [1, {"AudioType": 2}]})", true, 1, 0, "sound entry 0 that is not"},
      {"no type", R"({"SoundDatas": [{"AudioClip": "Tap"}]})", true, 0, 0, "without an AudioType"},
      {"type as text", R"({"SoundDatas": [{"AudioType": "Tap"}]})", true, 0, 0, "without an AudioType"},
      {"type too big", R"({"SoundDatas": [{"AudioType": 57}]})", true, 0, 0, "from 0 to 56"},
      {"type negative", R"({"SoundDatas": [{"AudioType": -1}]})", true, 0, 0, "from 0 to 56"},
      {"clip not a name", R"({"SoundDatas": [{"AudioType": 3, "AudioClip": 5}]})", true, 1, 0, "not a name"},
      {"clip null", R"({"SoundDatas": [{"AudioType": 3, "AudioClip": null}]})", true, 1, 0, ""},
      {"fonts not a list", R"({"scoreBubbleFonts": {}})", true, 0, 0, "not a list"},
      {"bad colour", R"({"scoreBubbleFonts": [{"face": "bold", "fill": "red"}, {"fill": "#12345678"}]})", true, 0, 1,
       "fill is not a #RRGGBB"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the count of one line below covers that case alone.
    LogCapture log;
    const auto parsed = GameDatas::Parse(c.json, clips);
    ASSERT_EQ(parsed.has_value(), c.parses) << c.name;
    if (parsed) {
      EXPECT_EQ(parsed->SoundDatas.size(), c.sounds) << c.name;
      EXPECT_EQ(parsed->scoreBubbleFonts.size(), c.fonts) << c.name;
      // The entries that survive have no clip, the number 5 or null as their clip, so there is
      // nothing to look up and the pointer stays null.
      for (const auto& d : parsed->SoundDatas) EXPECT_EQ(d.AudioClip, nullptr) << c.name;
    }
    if (c.says[0] == '\0') {
      EXPECT_TRUE(log.Lines().empty()) << c.name;
    } else {
      ASSERT_EQ(log.Lines().size(), 1U) << c.name;
      EXPECT_NE(log.Lines()[0].text.find(c.says), std::string::npos) << c.name << ": " << log.Lines()[0].text;
    }
  }
}

// Load has no failure result: the caller gets an empty table and the log gets one line naming the
// asset.
TEST(GameDatas, AMissingAssetGivesAnEmptyTable) {
  testing_support::TempDir dir;
  engine::Resources res(dir.Str());
  engine::AudioClipLibrary clips(dir.Str());
  LogCapture log;
  const GameDatas datas = GameDatas::Load(res, clips);
  EXPECT_TRUE(datas.SoundDatas.empty());
  EXPECT_EQ(log.Count("\"GameDatas\" is missing"), 1);
}

TEST(GameDatas, EditorToolsPutTypesAndNamesInOrder) {
  GameDatas datas;
  for (SoundType t : {SoundType::Bolt, SoundType::Bolt, SoundType::Tap}) {
    game::SoundData d;
    d.AudioType = t;
    d.SoundName = "whatever";
    datas.SoundDatas.push_back(d);
  }
  // Types come first because names follow from them. Bolt, Bolt, Tap become types 0, 1 and 2 by
  // position, and "whatever" is then replaced by the names of those new types, not by Bolt and
  // Tap.
  datas.UpdateSoundType();
  datas.UpdateSoundName();
  const std::vector<std::string> names = {"Bomb_3x3", "Bubble_bounce", "Fire_victory"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(datas.SoundDatas[i].AudioType, static_cast<SoundType>(i));
    EXPECT_EQ(datas.SoundDatas[i].SoundName, names[i]);
  }
}

}  // namespace
}  // namespace audio_tests
