#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/core/Vec3.h"
#include "game/core/EffectRequest.h"
#include "game/core/ItemFlyRequest.h"
#include "game/core/ItemFlyType.h"
#include "game/core/SoundType.h"

namespace game {

// What the model (core, level, bubbles, grid, shooting) asks of what
// presents it, posted on the event bus: sounds, effects, score texts, flying
// items, the opening sweep and the popups. Whoever shows it listens; with
// nobody listening nothing shows, and the questions get their empty answer.
class PresentationBus {
 public:
  static void PlaySound(SoundType type);
  static void StopMusic();
  static void PlayGameplayMusic();

  static void PlayEffect(EffectKind kind, engine::Vec3 position);
  // The request as the effect pool left it (a trail asked for comes back in it).
  static EffectRequest PlayEffect(EffectRequest request);

  // A floating score at a world position, in the font of a colour index.
  static void ShowScoreText(int index, int score, engine::Vec3 position);

  // Whether a flying item was sent off.
  static bool SpawnItemFly(ItemFlyRequest request);
  static void SpawnText(int value, engine::Vec3 position);
  // A freed dog leaves for the HUD's dog counter.
  static void RescueDog(int indexDogSprite, engine::Vec3 position);
  // Flying items on their way, of one kind or of any.
  static std::size_t ItemsInFlight(std::optional<ItemFlyType> kind = std::nullopt);

  // The opening camera sweep over a grid root; false (and `done` never
  // called) when there is no camera to sweep.
  static bool StartOpening(engine::Vec3 gridPosition, std::function<void()> done);
  static void ShowMission();
  // A popup is open over the game.
  static bool IsPopupOpen();
  // An interstitial with its closed and reward callbacks; false (and neither
  // called) when none is loaded.
  static bool ShowInterstitial(std::function<void()> closed, std::function<void()> reward);
  static void ShowNoConnection();
};

}  // namespace game
