// The sound manager in the booted game, on the real sound table, with no
// sound device: its two sources record what would have been heard.
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/audio/AnimationCallback.h"
#include "game/audio/GameDatas.h"
#include "game/audio/SoundTypeName.h"
#include "game/core/Constants.h"
#include "game/core/SaveLoadData.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace audio_tests {
namespace {

using game::SoundManager;
using game::SoundType;
using Kind = engine::AudioEvent::Kind;
using testing_support::LogCapture;

// Boots the game and drives its live sound manager, then reads from the histories of the two audio
// sources what was started. An effect call goes through the manager's table and its once-a-frame
// rule before it reaches the effects source as a one-shot; music pieces are set as the clip of the
// background source. Calls made between two Steps fall in the same frame, so a test must Step
// before the same sound can start again. The switches live in the save record and reach the
// sources' nodes when a setting-changed method is called or a new manager starts. The map has
// already started both sources when a test begins, so tests that count Play events clear the
// histories first.
class SoundManagerTest : public ::testing::Test {
 protected:
  // The game's own services hold the sound table a test puts in.
  SoundManagerTest() : game_(7) {}

  engine::Runtime& Rt() { return game_.Runtime(); }
  // Looked up at each call, so after Remake this and the helpers built on it reach the new
  // manager. A reference kept from before Remake belongs to the destroyed one. There must be a
  // live manager, as the pointer is not checked.
  SoundManager& Sound() { return *SoundManager::Instance(); }
  engine::AudioSource& Effects() { return Sound().GameEffectAudioSource(); }
  engine::AudioSource& Music() { return Sound().BackgroundAudioSource(); }
  game::SaveLoadData& Save() { return game::SaveLoadData::Data(); }
  double Now() { return Rt().GetClock().Time(); }
  void Step(int frames = 1) { game_.Step(frames); }

  // One-shots of the clip the effects source played.
  int Played(const std::string& clip) { return Effects().CountOf(Kind::PlayOneShot, clip); }
  // Counts one-shots of all clips together. Play events of the source itself, like the one from
  // the map's start, are left out.
  int PlayedAny() {
    int n = 0;
    for (const auto& e : Effects().History()) n += e.kind == Kind::PlayOneShot ? 1 : 0;
    return n;
  }
  // Points into the source's own history, so use it before the next call that adds to or clears
  // that history. Null when nothing has been recorded.
  const engine::AudioEvent* LastMusicEvent() { return Music().History().empty() ? nullptr : &Music().History().back(); }

  // Puts a manager made from this table in place of the game's.
  SoundManager& Remake(const std::string& json) {
    // The game's own clip library is passed, so clip names in a test's JSON give the real clips.
    // The JSON must be an object, since the result is dereferenced below.
    auto table = game::GameDatas::Parse(json, game::GameDatas::SoundClips());
    EXPECT_TRUE(table);
    // The table must be in place before the new manager is created, because a manager takes its
    // entries at creation.
    game::GameDatas::Set(*table);
    // Destroy alone leaves the node pending; the flush completes it and empties Instance. Without
    // that the new manager would find a live one and remove itself as a copy.
    Rt().Destroy(Sound().GetNode());
    Rt().FlushPendingDestroys();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    Rt().CreateNode(SoundManager::kNodeName).AddComponent<SoundManager>();
    return Sound();
  }

  // Forgets what the map's start played, so a test counts its own calls.
  void ForgetTheStart() {
    Effects().ClearHistory();
    Music().ClearHistory();
  }

  testing_support::GameFixture game_;
};

TEST_F(SoundManagerTest, StartsWithEveryTypeInItsTableAndTheMapStartsBothSourcesOnce) {
  ASSERT_NE(SoundManager::Instance(), nullptr);
  ASSERT_EQ(Sound().AudioClips().size(), static_cast<std::size_t>(game::kSoundTypeCount));
  for (int t = 0; t < game::kSoundTypeCount; ++t) {
    const auto type = static_cast<SoundType>(t);
    const auto it = Sound().AudioClips().find(type);
    ASSERT_NE(it, Sound().AudioClips().end()) << t;
    ASSERT_NE(it->second.AudioClip, nullptr) << game::SoundTypeName(type);
    EXPECT_EQ(it->second.AudioClip->Name(), game::SoundTypeName(type));
    EXPECT_EQ(Sound().LastTimePlay(type), -1.0);
  }
  // The scene opens on the map, whose start plays both sources once (no
  // piece is set yet, no effect has sounded).
  ASSERT_EQ(Effects().History().size(), 1U);
  // The source's own Play is recorded even with no clip set, and it is not a one-shot, so the
  // history holds one event while PlayedAny stays 0.
  EXPECT_EQ(Effects().History().front().kind, Kind::Play);
  EXPECT_EQ(PlayedAny(), 0);
  ASSERT_EQ(Music().History().size(), 1U);
  EXPECT_EQ(Music().History().front().kind, Kind::Play);
  EXPECT_EQ(Music().Clip(), nullptr);
  EXPECT_TRUE(Music().Loop());
  EXPECT_FALSE(Effects().Loop());
  EXPECT_EQ(Sound().worldMapClips.size(), 2U);
  EXPECT_EQ(Sound().gameplayClips.size(), 2U);
}

TEST_F(SoundManagerTest, IsKeptAcrossSceneLoads) {
  SoundManager* first = &Sound();
  Rt().LoadScene(game::Constants::SceneMainMenu);
  Step();
  // The same manager after the load and a frame shows that it was neither removed nor made again
  // with a fresh table.
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_FALSE(first->GetNode().IsDestroyed());
}

TEST_F(SoundManagerTest, EachSoundStartsOnceAFrame) {
  struct Case {
    const char* name;
    std::vector<SoundType> calls;  // in one frame
    std::map<std::string, int> starts;
  };
  // The limit is held per type. The interleaved case would fail if just the last sound were
  // remembered, as Bomb_3x3 comes back after Tap; so would the chain, where Bubblepop_2 returns
  // after Bubblepop_3.
  const std::vector<Case> cases = {
      {"twenty pops", std::vector<SoundType>(20, SoundType::Bubblepop_1), {{"Bubblepop_1", 1}}},
      {"two kinds interleaved",
       {SoundType::Bomb_3x3, SoundType::Tap, SoundType::Bomb_3x3, SoundType::Tap, SoundType::Bomb_3x3},
       {{"Bomb_3x3", 1}, {"Tap", 1}}},
      {"a chain of pops",
       {SoundType::Bubblepop_1, SoundType::Bubblepop_2, SoundType::Bubblepop_3, SoundType::Bubblepop_2},
       {{"Bubblepop_1", 1}, {"Bubblepop_2", 1}, {"Bubblepop_3", 1}}},
  };
  for (const Case& c : cases) {
    Step();
    Effects().ClearHistory();
    // The second pass shows that a refusal lasts one frame. Twenty pops give one start in frame 1
    // and two in all after frame 2, hence n * frame.
    for (int frame = 1; frame <= 2; ++frame) {
      for (SoundType t : c.calls) Sound().PlaySound(t);
      int total = 0;
      for (const auto& [clip, n] : c.starts) {
        EXPECT_EQ(Played(clip), n * frame) << c.name << ", frame " << frame << ": " << clip;
        EXPECT_EQ(Sound().LastTimePlay(*game::SoundTypeFromName(clip)), Now()) << c.name;
        total += n * frame;
      }
      // The total over all clips also catches a start that the case does not list.
      EXPECT_EQ(PlayedAny(), total) << c.name;
      Step();  // one frame later each can start again
    }
  }
}

TEST_F(SoundManagerTest, TheStaticPlayGoesThroughTheLiveManager) {
  SoundManager::Play(SoundType::Garock);
  SoundManager::Play(SoundType::Garock);
  EXPECT_EQ(Played("Garock"), 1);
  // The count covers calls that passed the once-a-frame rule, so the second call in the same frame
  // does not raise it.
  EXPECT_EQ(Sound().PlayCount(SoundType::Garock), 1);
}

TEST_F(SoundManagerTest, TheSoundSwitchSilencesEffectsButTheRuleStillCounts) {
  struct Case {
    const char* name;
    bool soundOn;
    bool applySwitch;  // as the settings popup does
    bool hideEffectsObject;
    bool plays;
  };
  // An effect is heard when the save record says on and the source's node is active. The last two
  // cases break one condition each: the record is off while the node is still shown, then the
  // record is on while the node is hidden.
  const Case cases[] = {
      {"on", true, true, false, true},
      {"off", false, true, false, false},
      {"off, switch not applied yet", false, false, false, false},
      {"on, effects object hidden", true, false, true, false},
  };
  for (const Case& c : cases) {
    // Moves to a new frame; otherwise Tap from the case before would still block this one and its
    // play count would not rise.
    Step();
    Effects().ClearHistory();
    Save().IsSoundOn = c.soundOn;
    if (c.applySwitch) Sound().SettingSoundChanged();
    if (c.hideEffectsObject) Effects().GetNode().SetActive(false);
    // Play counts add up over the cases, so each case compares with its own starting value.
    const int before = Sound().PlayCount(SoundType::Tap);
    Sound().PlaySound(SoundType::Tap);
    EXPECT_EQ(Sound().LastTimePlay(SoundType::Tap), Now()) << c.name;
    EXPECT_EQ(Sound().PlayCount(SoundType::Tap), before + 1) << c.name;
    // Puts the switch back on before the checks, so the next case starts clean. Applying it also
    // shows the node again, including the one hidden by hand, and the history read below is not
    // affected.
    Save().IsSoundOn = true;
    Sound().SettingSoundChanged();
    EXPECT_EQ(Played("Tap"), c.plays ? 1 : 0) << c.name;
    EXPECT_TRUE(Effects().GetNode().ActiveSelf());
  }
}

TEST_F(SoundManagerTest, SwitchesFollowTheSaveRecordFromStartUp) {
  Save().IsSoundOn = false;
  Save().IsMusicOn = false;
  // The record is switched off before the manager is made. Its nodes are still active right after
  // creation, and the first frame then applies both switches.
  SoundManager& fresh = Remake(R"({"SoundDatas": [{"AudioType": 16, "AudioClip": "Tap"}]})");
  EXPECT_TRUE(fresh.GameEffectAudioSource().GetNode().ActiveSelf());  // applied when first started
  Step();
  EXPECT_FALSE(fresh.GameEffectAudioSource().GetNode().ActiveSelf());
  EXPECT_FALSE(fresh.BackgroundAudioSource().GetNode().ActiveSelf());
}

TEST_F(SoundManagerTest, WithMusicOffAPieceIsSetButNotStartedUntilPlayAll) {
  ForgetTheStart();
  Save().IsMusicOn = false;
  Sound().SettingMusicChanged();
  EXPECT_FALSE(Music().GetNode().ActiveSelf());
  // With music off the call still chooses a clip and stores the volume, but starts nothing and
  // records no event. The choice is random, so the test checks just that the clip is one of the
  // map's.
  Sound().PlayWorldMapClip(0.7f);
  ASSERT_NE(Music().Clip(), nullptr);
  const auto& map = Sound().worldMapClips;
  EXPECT_NE(std::find(map.begin(), map.end(), Music().Clip()), map.end());
  EXPECT_FLOAT_EQ(Music().Volume(), 0.7f);
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_TRUE(Music().History().empty());

  Save().IsMusicOn = true;
  // Showing the node again does not resume the music. It takes PlayAll, which then uses the clip
  // and the 0.7 volume stored while the music was off.
  Sound().SettingMusicChanged();
  EXPECT_TRUE(Music().GetNode().ActiveSelf());
  EXPECT_FALSE(Music().IsPlaying());
  Sound().PlayAll();
  EXPECT_TRUE(Music().IsPlaying());
  ASSERT_NE(LastMusicEvent(), nullptr);
  EXPECT_EQ(LastMusicEvent()->kind, Kind::Play);
  EXPECT_EQ(LastMusicEvent()->clip, Music().Clip()->Name());
  EXPECT_FLOAT_EQ(LastMusicEvent()->volume, 0.7f);
  EXPECT_TRUE(LastMusicEvent()->loop);
}

TEST_F(SoundManagerTest, MusicOffButItsObjectStillShownIsNotStartedByAPiece) {
  Save().IsMusicOn = false;  // the switch is not applied: the object stays active
  // Starting a piece depends on the save record too, so the active node is not enough here.
  Sound().PlayGameplayClip(1.0f);
  EXPECT_FALSE(Music().IsPlaying());
  // PlayAll looks only at the object, as the switch is meant to set it.
  Sound().PlayAll();
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, PiecesAreChosenUniformlyFromTheRuntimesSourceOfWhatOnlyShows) {
  struct Case {
    const char* name;
    void (SoundManager::*play)(float);
    const std::vector<std::shared_ptr<const engine::AudioClip>>* clips;
  };
  const Case cases[] = {{"map", &SoundManager::PlayWorldMapClip, &Sound().worldMapClips},
                        {"level", &SoundManager::PlayGameplayClip, &Sound().gameplayClips}};
  for (const Case& c : cases) {
    // The runtime's generator and a twin get the same seed, so the twin foretells each choice.
    // This holds while a call makes exactly one draw and nothing else draws in between, which is
    // why the loop does not Step.
    Rt().GetLookRandom().Seed(99);
    engine::Random expected(99);
    std::map<std::string, int> seen;
    for (int i = 0; i < 40; ++i) {
      (Sound().*c.play)(1.0f);
      // The upper bound is exclusive: with two clips, Range(0, 2) gives index 0 or 1.
      const auto& want = (*c.clips)[static_cast<std::size_t>(expected.Range(0, static_cast<int>(c.clips->size())))];
      ASSERT_EQ(Music().Clip(), want) << c.name << " " << i;
      ++seen[Music().Clip()->Name()];
    }
    // Forty draws must have reached each clip at least once.
    EXPECT_EQ(seen.size(), c.clips->size()) << c.name;
  }
}

TEST_F(SoundManagerTest, PlayAndStopEachSource) {
  ForgetTheStart();
  Sound().PlayGameplayClip(1.0f);
  const std::string piece = Music().Clip()->Name();
  // No frame passes in this test, so this one-shot is still sounding at each check until something
  // stops it.
  Sound().PlaySound(SoundType::Victory_end);  // 3 s long
  ASSERT_TRUE(Music().IsPlaying());
  ASSERT_EQ(Effects().OneShotsPlaying(), 1);

  // Stopping the music must leave the effects source alone, just as StopSound further down must
  // leave the music running.
  Sound().StopMusic();
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_EQ(Effects().OneShotsPlaying(), 1);

  Sound().PlayMusic();
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(LastMusicEvent()->clip, piece);

  Sound().StopAll();
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_EQ(Effects().OneShotsPlaying(), 0);

  // Back on the map the level's piece starts again: the source keeps it.
  Sound().PlayAll();
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(LastMusicEvent()->clip, piece);
  // This is the effects source's own Play, made by PlayAll. The map's start would have made it
  // two, had its history not been cleared.
  EXPECT_EQ(Effects().CountOf(Kind::Play, ""), 1);

  // Loop is set by hand to show that StopSound switches it off as well as ending the one-shots.
  Effects().SetLoop(true);
  Sound().PlaySound(SoundType::Bomb_3x3);
  Sound().StopSound();
  EXPECT_FALSE(Effects().Loop());
  EXPECT_EQ(Effects().OneShotsPlaying(), 0);
  EXPECT_TRUE(Music().IsPlaying());
  // Without a type this plays the effects source itself, which makes its second Play after the one
  // from PlayAll.
  Sound().PlaySound();
  EXPECT_EQ(Effects().CountOf(Kind::Play, ""), 2);
}

TEST_F(SoundManagerTest, PlayAllSkipsASourceWhoseObjectIsHidden) {
  ForgetTheStart();
  Sound().PlayWorldMapClip(1.0f);
  Sound().StopAll();
  Save().IsMusicOn = false;
  Sound().SettingMusicChanged();
  Music().ClearHistory();
  Sound().PlayAll();
  // PlayMusic respects the hidden node in the same way as PlayAll.
  Sound().PlayMusic();
  EXPECT_FALSE(Music().IsPlaying());
  // The hidden music node does not keep PlayAll from starting the effects source.
  EXPECT_EQ(Effects().CountOf(Kind::Play, ""), 1);
}

TEST_F(SoundManagerTest, AMissingEntryOrClipIsLoggedAndSkipped) {
  LogCapture log;
  // Holds one good entry, one without a clip, one whose clip does not exist, and a second Tap with
  // another clip. The last two are logged while the manager is being remade.
  Remake(R"({"SoundDatas": [
      {"SoundName": "Tap", "AudioType": 16, "AudioClip": "Tap"},
      {"SoundName": "Garock", "AudioType": 53},
      {"SoundName": "Bolt", "AudioType": 52, "AudioClip": "NoSuchClip"},
      {"SoundName": "Tap", "AudioType": 16, "AudioClip": "Bomb_3x3"}]})");
  EXPECT_EQ(log.Count("Tap is in the sound data twice; the first entry plays"), 1);
  EXPECT_EQ(log.Count("clip \"NoSuchClip\" not loaded"), 1);
  Step();

  struct Case {
    SoundType type;
    const char* tag;
    const char* line;  // empty: no line
    // False for a type that has no entry: there is no time to move, and LastTimePlay answers -1.
    bool ruleUpdates;  // LastTimePlay moves to now
    const char* plays;
  };
  // Garock names no clip, so its line has two spaces where the name would stand, while Bolt's line
  // gives the name that was not found. Tap must play its first entry's clip and not the Bomb_3x3
  // of the duplicate.
  const Case cases[] = {
      {SoundType::Bomb_3x3, "", "Bomb_3x3 not found in sound data", false, nullptr},
      {static_cast<SoundType>(game::kSoundTypeCount), "", "57 not found in sound data", false, nullptr},
      {SoundType::Garock, "Qmt", "AudioClip  is null, CANNOT PLAY", true, nullptr},
      {SoundType::Bolt, "Qmt", "AudioClip NoSuchClip is null, CANNOT PLAY", true, nullptr},
      {SoundType::Tap, "", "", true, "Tap"},
  };
  for (const Case& c : cases) {
    Step();
    log.Clear();
    Effects().ClearHistory();
    // All twenty calls fall in one frame. A clipless sound passes the rule once, which sets its
    // time and logs a line, and the other nineteen are refused before the clip is looked at. A
    // type with no entry does not reach the rule, so it logs twenty lines.
    for (int i = 0; i < 20; ++i) Sound().PlaySound(c.type);
    const std::string name = game::SoundTypeName(c.type);
    if (c.line[0] != '\0') {
      // A missing entry is logged at every call; a clipless one once a frame.
      ASSERT_EQ(log.Lines().size(), c.ruleUpdates ? 1U : 20U) << name;
      EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error) << name;
      EXPECT_EQ(log.Lines()[0].tag, c.tag) << name;
      EXPECT_EQ(log.Lines()[0].text, c.line) << name;
    } else {
      EXPECT_TRUE(log.Lines().empty()) << name;
    }
    EXPECT_EQ(Sound().LastTimePlay(c.type), c.ruleUpdates ? Now() : -1.0) << name;
    EXPECT_EQ(PlayedAny(), c.plays != nullptr ? 1 : 0) << name;
    if (c.plays != nullptr) {
      EXPECT_EQ(Played(c.plays), 1) << name;
    }
  }
}

TEST_F(SoundManagerTest, ANewManagerStartsItsTableFromNeverPlayed) {
  Sound().PlaySound(SoundType::Tap);
  ASSERT_EQ(Sound().LastTimePlay(SoundType::Tap), Now());
  // A copy, taken because Remake replaces the shared table. It is taken after Tap was played, so
  // the -1 at the end shows that a new manager does not carry the old time over.
  game::GameDatas real = game::GameDatas::Instance();
  Remake("{}");
  EXPECT_TRUE(Sound().AudioClips().empty());
  game::GameDatas::Set(real);
  // The same order as in Remake: table set, old manager gone, new one created.
  Rt().Destroy(Sound().GetNode());
  Rt().FlushPendingDestroys();
  SoundManager& again = Rt().CreateNode(SoundManager::kNodeName).AddComponent<SoundManager>();
  EXPECT_EQ(again.LastTimePlay(SoundType::Tap), -1.0);
}

TEST_F(SoundManagerTest, ACopyThatRemovedItselfTakesCallsQuietly) {
  SoundManager& copy = Rt().CreateNode("SoundManager 2").AddComponent<SoundManager>();
  // The copy marks its node destroyed as soon as it is added. No frame or flush follows, so the
  // reference can still be called.
  ASSERT_TRUE(copy.GetNode().IsDestroyed());
  LogCapture log;
  copy.PlayAll();
  copy.StopAll();
  copy.PlayWorldMapClip(1.0f);
  copy.StopSound();
  copy.SettingMusicChanged();
  EXPECT_TRUE(log.Lines().empty());
  // The copy must not have taken the live manager's place or cleared it on its way out.
  EXPECT_EQ(SoundManager::Instance(), &Sound());
}

TEST_F(SoundManagerTest, AnimationEventsPlaySoundsAndCallBack) {
  auto& cb = Rt().CreateNode("Popup").AddComponent<game::AnimationCallback>();
  cb.DoAnimationCallback();  // nothing set: nothing happens
  int calls = 0;
  // The lambda refers to the local counter, so it must not be called after this test has ended.
  cb.animationCallback = [&] { ++calls; };
  cb.DoAnimationCallback();
  cb.DoAnimationCallback();
  EXPECT_EQ(calls, 2);
  // The callback component holds no source of its own: the sound shows up in the live manager's
  // effects source.
  cb.PlaySound(SoundType::Ui_star_2);
  EXPECT_EQ(Played("Ui_star_2"), 1);
}

}  // namespace
}  // namespace audio_tests
