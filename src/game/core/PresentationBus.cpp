/*
 * Turns the model's requests into posts on the event bus. Requests that need no answer carry a
 * value or nothing; those that need one box a pointer to a local struct or flag, which listeners
 * fill in. This works because a post runs its listeners before it returns, so the answer is read
 * straight after it. With no listener the local keeps its initial value, and that is the answer.
 */
#include "game/core/PresentationBus.h"
#include "game/core/InterstitialRequest.h"

#include <utility>

#include "game/core/EventDispatcherExtension.h"
#include "game/core/ItemFlyCount.h"
#include "game/core/OpeningRequest.h"
#include "game/core/ScoreTextRequest.h"

namespace game {

void PresentationBus::PlaySound(SoundType type) { EventDispatcherExtension::PostEvent(EventID::Play_Sound, type); }

void PresentationBus::StopMusic() { EventDispatcherExtension::PostEvent(EventID::Stop_Music); }

void PresentationBus::PlayGameplayMusic() { EventDispatcherExtension::PostEvent(EventID::Play_Gameplay_Music); }

void PresentationBus::PlayEffect(EffectKind kind, engine::Vec3 position) {
  PlayEffect(EffectRequest{.kind = kind, .position = position});
}

// The address boxed is that of this call's own copy, so a listener may write to it during the post
// but must not keep the pointer.
EffectRequest PresentationBus::PlayEffect(EffectRequest request) {
  EventDispatcherExtension::PostEvent(EventID::Play_Effect, &request);
  return request;
}

void PresentationBus::ShowScoreText(int index, int score, engine::Vec3 position) {
  // Boxed by value, so nothing comes back. A listener's any_cast must name exactly
  // ScoreTextRequest.
  EventDispatcherExtension::PostEvent(EventID::Show_Score_Text,
                                      ScoreTextRequest{.index = index, .score = score, .position = position});
}

bool PresentationBus::SpawnItemFly(ItemFlyRequest request) {
  EventDispatcherExtension::PostEvent(EventID::Spawn_Item_Fly, &request);
  return request.taken;
}

void PresentationBus::SpawnText(int value, engine::Vec3 position) {
  SpawnItemFly({.kind = ItemFlyType::Text, .value = value, .position = position});
}

void PresentationBus::RescueDog(int indexDogSprite, engine::Vec3 position) {
  ItemFlyRequest request{.kind = ItemFlyType::Dog, .value = indexDogSprite, .position = position};
  // The taken flag is not read here, so the caller does not learn whether a listener sent the dog
  // off.
  EventDispatcherExtension::PostEvent(EventID::Dog_Rescued, &request);
}

std::size_t PresentationBus::ItemsInFlight(std::optional<ItemFlyType> kind) {
  ItemFlyCount count{.kind = kind};
  EventDispatcherExtension::PostEvent(EventID::Count_Item_Fly, &count);
  return count.count;
}

bool PresentationBus::StartOpening(engine::Vec3 gridPosition, std::function<void()> done) {
  // The request dies with this call, so a listener that takes the sweep must copy or move done out
  // of it before returning.
  OpeningRequest request{.gridPosition = gridPosition, .done = std::move(done)};
  EventDispatcherExtension::PostEvent(EventID::Start_Opening, &request);
  return request.taken;
}

void PresentationBus::ShowMission() { EventDispatcherExtension::PostEvent(EventID::Show_Mission); }

bool PresentationBus::ShowInterstitial(std::function<void()> closed, std::function<void()> reward) {
  InterstitialRequest request{.closed = std::move(closed), .reward = std::move(reward)};
  EventDispatcherExtension::PostEvent(EventID::Show_Interstitial, &request);
  return request.shown;
}

void PresentationBus::ShowNoConnection() { EventDispatcherExtension::PostEvent(EventID::Show_No_Connection); }

bool PresentationBus::IsPopupOpen() {
  bool open = false;
  // All listeners share this one flag, so a listener without an open popup must leave it alone
  // rather than write false over another's true.
  EventDispatcherExtension::PostEvent(EventID::Ask_Popup_Open, &open);
  return open;
}

}  // namespace game
