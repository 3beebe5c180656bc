/*
 * Plays effects and background music through two audio sources on child nodes, driven by direct
 * calls and by events on the dispatcher. The first live manager registers itself, subscribes,
 * creates the sources and copies the sound table into a map keyed by type. Effects pass
 * PlaySound's once-a-frame test and then PlayClip; music goes through PlayMusicFrom, which picks a
 * random piece. The save record's switches act both as direct checks and by turning the source
 * nodes on or off.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/audio/GameDatas.h"
#include "game/audio/SoundTypeName.h"
#include "game/core/ActionCallback.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/SaveLoadData.h"

namespace game {

// Set in OnCreate and cleared in OnDestroy by the same object, so it is null before the first
// manager and after its end.
SoundManager* SoundManager::instance_ = nullptr;

const std::vector<std::string>& SoundManager::DefaultWorldMapClips() {
  static const std::vector<std::string> names = {"music_map_1", "music_map_2"};
  return names;
}

const std::vector<std::string>& SoundManager::DefaultGameplayClips() {
  static const std::vector<std::string> names = {"music_level_1", "music_level_2"};
  return names;
}

void SoundManager::Play(SoundType type) {
  if (instance_ != nullptr) instance_->PlaySound(type);
}

void SoundManager::OnCreate() {
  // A second manager, for instance from a scene loaded again, removes itself here. It has no
  // sources and no listeners, which is why later methods test HasSources() or the pointers.
  if (instance_ != nullptr && !instance_->GetNode().IsDestroyed()) {
    GetRuntime().Destroy(GetNode());
    return;
  }
  engine::Log::Info("SoundManager started");
  GetRuntime().KeepAcrossLoads(GetNode());
  instance_ = this;
  // A lost level that goes on goes on with its piece.
  EventDispatcherExtension::AddListener(EventID::Game_Continue, ActionCallback::Bind<&SoundManager::PlayMusic>(this));
  // Each listener added here needs its matching removal in OnDestroy, because the callbacks are
  // bound to this object.
  EventDispatcherExtension::AddListener(EventID::Play_Sound, ActionCallback::Bind<&SoundManager::OnPlaySound>(this));
  EventDispatcherExtension::AddListener(EventID::Stop_Music, ActionCallback::Bind<&SoundManager::StopMusic>(this));
  EventDispatcherExtension::AddListener(EventID::Play_Gameplay_Music,
                                        ActionCallback::Bind<&SoundManager::OnPlayGameplayMusic>(this));

  engine::Runtime& runtime = GetRuntime();
  backgroundAudioSource = &runtime.CreateNode(kMusicNodeName, &GetNode()).AddComponent<engine::AudioSource>();
  backgroundAudioSource->SetLoop(true);
  gameEffectAudioSource = &runtime.CreateNode(kEffectsNodeName, &GetNode()).AddComponent<engine::AudioSource>();

  engine::AudioClipLibrary& clips = GameDatas::SoundClips();
  // A clip that does not load is skipped, so a list can end up shorter than its names, or empty;
  // PlayMusicFrom handles that case.
  auto load = [&](const std::vector<std::string>& names, std::vector<std::shared_ptr<const engine::AudioClip>>& out) {
    for (const std::string& name : names) {
      if (auto clip = clips.Load(name)) out.push_back(std::move(clip));
    }
  };
  load(DefaultWorldMapClips(), worldMapClips);
  load(DefaultGameplayClips(), gameplayClips);

  // The map stores copies: later start times are written there and not to the table, and a table
  // set afterwards does not reach this manager. The time is reset before copying so that every
  // sound begins as never played.
  for (SoundData& data : GameDatas::Instance().SoundDatas) {
    data.LastTimePlay = -1.0;
    // emplace leaves an existing key untouched, which is how the first of two entries wins.
    if (!audioClips.emplace(data.AudioType, data).second) {
      engine::Log::Error(SoundTypeName(data.AudioType) + " is in the sound data twice; the first entry plays");
    }
  }
}

void SoundManager::OnStart() {
  SettingMusicChanged();
  SettingSoundChanged();
}

void SoundManager::OnDestroy() {
  // A copy that removed itself never subscribed, and must not clear the pointer to the live
  // manager.
  if (instance_ != this) return;
  EventDispatcherExtension::RemoveListener(EventID::Game_Continue,
                                           ActionCallback::Bind<&SoundManager::PlayMusic>(this));
  EventDispatcherExtension::RemoveListener(EventID::Play_Sound, ActionCallback::Bind<&SoundManager::OnPlaySound>(this));
  EventDispatcherExtension::RemoveListener(EventID::Stop_Music, ActionCallback::Bind<&SoundManager::StopMusic>(this));
  EventDispatcherExtension::RemoveListener(EventID::Play_Gameplay_Music,
                                           ActionCallback::Bind<&SoundManager::OnPlayGameplayMusic>(this));
  instance_ = nullptr;
}

void SoundManager::OnPlaySound(const std::any& param) {
  // The pointer form of any_cast gives null for an empty or differently typed payload, so such an
  // event is ignored rather than throwing. A plain int does not count as a SoundType.
  if (const auto* type = std::any_cast<SoundType>(&param)) PlaySound(*type);
}

void SoundManager::OnPlayGameplayMusic() {
  PlayAll();
  PlayGameplayClip(1.0f);
}

void SoundManager::SettingMusicChanged() {
  // The switch acts on the node, not the source. PlayMusic then only has to ask whether the node
  // is active.
  if (backgroundAudioSource != nullptr) backgroundAudioSource->GetNode().SetActive(SaveLoadData::Data().IsMusicOn);
}

void SoundManager::SettingSoundChanged() {
  if (gameEffectAudioSource != nullptr) gameEffectAudioSource->GetNode().SetActive(SaveLoadData::Data().IsSoundOn);
}

void SoundManager::PlaySound(SoundType type) {
  auto it = audioClips.find(type);
  if (it == audioClips.end()) {
    engine::Log::Error(SoundTypeName(type) + " not found in sound data");
    return;
  }
  // Game time is the same all through a frame, so this lets each sound
  // start once a frame.
  SoundData& data = it->second;
  const double now = GetRuntime().GetClock().Time();
  // Three requests at time 2.5 start one sound: the first finds -1 and stores 2.5, the other two
  // find 2.5 and return.
  if (data.LastTimePlay >= now) return;
  // Time and count are recorded before the clip and the switch are looked at, so a silent sound
  // uses up its turn as well, and a missing clip is logged at most once a frame.
  data.LastTimePlay = now;
  ++playCount_[static_cast<std::size_t>(type)];
  PlayClip(data);
}

void SoundManager::PlayClip(const SoundData& data) {
  if (data.AudioClip == nullptr) {
    engine::Log::Error("Qmt", "AudioClip " + data.AudioClipName + " is null, CANNOT PLAY");
    return;
  }
  // The saved switch is read here as well as the node's state, so turning sound off takes effect
  // even before SettingSoundChanged runs.
  if (SaveLoadData::Data().IsSoundOn && HasSources() && gameEffectAudioSource->GetNode().ActiveSelf()) {
    gameEffectAudioSource->PlayOneShot(data.AudioClip);
  }
}

double SoundManager::LastTimePlay(SoundType type) const {
  auto it = audioClips.find(type);
  return it != audioClips.end() ? it->second.LastTimePlay : -1.0;
}

int SoundManager::PlayCount(SoundType type) const {
  const auto i = static_cast<std::size_t>(type);
  // The cast turns a negative value into a huge index, so the one comparison covers both ends of
  // the array.
  return i < playCount_.size() ? playCount_[i] : 0;
}

void SoundManager::PlayMusicFrom(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips, float volume,
                                 const char* what) {
  if (!HasSources()) return;
  // The old piece stops before the list is checked, so asking for music from an empty list leaves
  // silence.
  backgroundAudioSource->Stop();
  if (clips.empty()) {
    engine::Log::Error(std::string("no ") + what + " music to play");
    return;
  }
  // The pick is used directly as an index, so it must stay below the size: with two clips it is 0
  // or 1. The empty list has to be ruled out first.
  const int pick = GetRuntime().GetLookRandom().Range(0, static_cast<int>(clips.size()));
  backgroundAudioSource->SetClip(clips[static_cast<std::size_t>(pick)]);
  backgroundAudioSource->SetVolume(volume);
  // Clip and volume are set even when music is off, so a later PlayMusic has this piece to play.
  if (SaveLoadData::Data().IsMusicOn && backgroundAudioSource->GetNode().ActiveSelf()) backgroundAudioSource->Play();
}

void SoundManager::PlayWorldMapClip(float volume) { PlayMusicFrom(worldMapClips, volume, "map"); }

void SoundManager::PlayGameplayClip(float volume) { PlayMusicFrom(gameplayClips, volume, "level"); }

void SoundManager::PlayAll() {
  PlayMusic();
  PlaySound();
}

void SoundManager::StopAll() {
  if (!HasSources()) return;
  backgroundAudioSource->Stop();
  gameEffectAudioSource->Stop();
}

// Plays whatever clip the source already holds, without choosing a new one. It tests the whole
// hierarchy, so an inactive parent also keeps it quiet.
void SoundManager::PlayMusic() {
  if (HasSources() && backgroundAudioSource->GetNode().ActiveInHierarchy()) backgroundAudioSource->Play();
}

void SoundManager::StopMusic() {
  if (HasSources()) backgroundAudioSource->Stop();
}

// Acts on the source itself, not on a sound type, so the once-a-frame rule and the play counts are
// not involved.
void SoundManager::PlaySound() {
  if (HasSources() && gameEffectAudioSource->GetNode().ActiveInHierarchy()) gameEffectAudioSource->Play();
}

void SoundManager::StopSound() {
  if (!HasSources()) return;
  gameEffectAudioSource->Stop();
  gameEffectAudioSource->SetLoop(false);
}

}  // namespace game
