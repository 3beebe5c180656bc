// The support character's part of the main scene: the bird to the right of
// the cannon's dog, its glow, the booster ball in its wing, the heart gauge
// over its head, and the tap target on the HUD.
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/CharacterSupport.h"
#include "game/level/Gameplay.h"
#include "game/scenes/MainScene.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/UiFollowWorld.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

// Where the bird stands: right of the dog, under the play field (the aim
// shows only above -3.3), its feet where the banner along the bottom of the
// screen ends, so the banner hides none of it.
constexpr engine::Vec3 kSupportPosition{1.85f, -4.22f, 0.0f};
constexpr float kCharacterScale = 0.9f;
// Offsets from the feet: the ball in the bird's front wing, the gauge beside it.
constexpr engine::Vec3 kBallAt{-0.58f, 0.45f, 0.0f};
constexpr float kBallScale = 0.6f;
constexpr engine::Vec3 kGaugeAt{0.64f, 0.56f, 0.0f};
constexpr engine::Vec2 kGaugeFrameSize{0.44f, 0.4f};
// The fill is drawn inside the frame's rim; its width is the gauge.
constexpr float kGaugeFillHeight = 0.32f;
constexpr float kGaugeFullWidth = 0.36f;
constexpr float kLightSize = 1.05f;
// The tap target: the bird and its ball, in layout units (128 a world unit
// on the design's screen), around the middle of the two.
constexpr engine::Vec3 kTapAt{-0.2f, 0.42f, 0.0f};
constexpr engine::Vec2 kTapSize{190.0f, 150.0f};

// Beside the dog and the cannon's figures, under what falls from the grid.
constexpr int kLightOrder = -5;
constexpr int kCharacterOrder = 5;
constexpr int kBallOrder = 10;
constexpr int kGaugeFrameOrder = 11;
constexpr int kGaugeFillOrder = 12;

engine::SpriteRenderer& Picture(engine::Node& parent, const char* name, engine::Vec3 at, std::string region,
                                engine::Vec2 size, int order) {
  engine::Node& node = parent.GetRuntime().CreateNode(name, &parent);
  node.SetLocalPosition(at);
  auto& sprite = node.AddComponent<engine::SpriteRenderer>();
  sprite.SetRegion(std::move(region));
  sprite.SetSize(size);
  sprite.SetSortingOrder(order);
  return sprite;
}

// A clear button of the HUD kept over the bird: the press goes to it, not to
// the cannon's aim. Its image is the tap target the character switches.
engine::Graphic* AddTapTarget(engine::Runtime& runtime, engine::Node& over, CharacterSupport& support) {
  engine::Node* canvas = runtime.FindRoot("Canvas");
  engine::Node* hud = canvas != nullptr ? canvas->Find("Hud") : nullptr;
  if (hud == nullptr) return nullptr;
  engine::Node& button = UiLayout::Centre(*hud, "SupportCharacter", {}, kTapSize).GetNode();
  auto& image = button.AddComponent<engine::UiImage>();
  image.SetColour({1.0f, 1.0f, 1.0f, 0.0f});
  ButtonClickSound::Dress(button).AddOnClick([&support] { support.Click_UseSupport(); });
  button.AddComponent<UiFollowWorld>().target = &over;
  return &image;
}

}  // namespace

void MainScene::BuildSupport(engine::Runtime& runtime) {
  engine::Node* cannon = runtime.FindRoot("Cannon");
  engine::Node& node = runtime.CreateNode("CharacterSupport", cannon);
  node.SetPosition(kSupportPosition);

  engine::Node& light =
      Picture(node, "Light", kBallAt, "support/light", {kLightSize, kLightSize}, kLightOrder).GetNode();
  light.SetActive(false);

  engine::Node& characterNode = runtime.CreateNode("Character", &node);
  characterNode.SetLocalScale({kCharacterScale, kCharacterScale, 1.0f});
  auto& character = characterNode.AddComponent<engine::SkeletonAnimation>(
      engine::SkeletonReader::Load(runtime.Res(), "skeletons/support"));
  character.SetInitialAnimation("idle", true);
  character.Initialize(true);
  character.SetSortingOrder(kCharacterOrder);

  engine::Node& ballNode = runtime.CreateNode("Ball", &node);
  ballNode.SetLocalPosition(kBallAt);
  ballNode.SetLocalScale({kBallScale, kBallScale, 1.0f});
  auto& ball = ballNode.AddComponent<engine::SkeletonAnimation>();
  BehaviourDictionary* dictionary = Gameplay::Instance() != nullptr ? &Gameplay::Instance()->Dictionary() : nullptr;
  if (dictionary != nullptr) ball.SetSkeletonData(dictionary->normalSkeleton);
  ball.Initialize(true);
  ball.SetSortingOrder(kBallOrder);

  Picture(node, "HeartFrame", kGaugeAt, "support/heart_empty", kGaugeFrameSize, kGaugeFrameOrder);
  auto& fill = Picture(node, "HeartFill", kGaugeAt, "support/heart_full", {0.0f, kGaugeFillHeight}, kGaugeFillOrder);

  engine::Node& tapCentre = runtime.CreateNode("TapCentre", &node);
  tapCentre.SetLocalPosition(kTapAt);

  CharacterSupport& support = node.AddComponent<CharacterSupport>();
  support.skeletonCharacter = &character;
  support.skeletonBall = &ball;
  support.light = &light;
  support.fullHeart = &fill;
  support.minHeartValue = 0.0f;
  support.maxHeartValue = kGaugeFullWidth;
  support.behaviourDictionary = dictionary;
  support.boxCollider = AddTapTarget(runtime, tapCentre, support);
}

}  // namespace game
