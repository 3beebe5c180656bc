// The cannon's part of the main scene: the camera, the dog with the cannon,
// the muzzle, the aim dots, the bubble figures of the queue and the counter.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/level/Gameplay.h"
#include "game/scenes/MainScene.h"
#include "game/shooting/AimObject.h"
#include "game/shooting/BubbleCannon.h"
#include "game/shooting/ShootContainer.h"
#include "game/ui/BoneControllerSample.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/PulseScale.h"
#include "game/ui/UiFollowWorld.h"
#include "game/ui/UiLayout.h"
#include "game/ui/UiText.h"

namespace game {
namespace {

// Height of the queued bubbles beside the dog.
constexpr float kNextBubbleY = -3.75f;
constexpr float kWarningHeight = 0.26f;
constexpr engine::Rgba kWarningFill = engine::Rgba::FromHex(0xFF6B3D);
constexpr engine::Rgba kWarningOutline{0.45f, 0.1f, 0.04f, 0.95f};
// The swap button's reach in layout units: the next bubble and a finger's width around it.
constexpr engine::Vec2 kSwapButtonSize{190.0f, 150.0f};
// The most the pup's head turns toward the aim, either way, in degrees: a
// look over its shoulder, never so far that its face leaves the barrel.
constexpr float kHeadTurn = 18.0f;

// A tap on the next bubble swaps it in: a button of the HUD, so the press
// does not also aim, kept over the place the cannon moves its figures past.
void AddSwapButton(engine::Runtime& runtime, engine::Node& swapButton) {
  engine::Node* canvas = runtime.FindRoot("Canvas");
  engine::Node* hud = canvas != nullptr ? canvas->Find("Hud") : nullptr;
  if (hud == nullptr) return;
  engine::Node& button = UiLayout::Centre(*hud, "SwapButton", {}, kSwapButtonSize).GetNode();
  // Clear, but it takes the pointer.
  button.AddComponent<engine::UiImage>().SetColour({1.0f, 1.0f, 1.0f, 0.0f});
  ButtonClickSound::Dress(button).AddOnClick([] {
    if (auto* cannon = BubbleCannon::Instance()) cannon->SwapBubble();
  });
  button.AddComponent<UiFollowWorld>().target = &swapButton;
}

}  // namespace

void MainScene::BuildCannon(engine::Runtime& runtime) {
  engine::Node& cameraNode = runtime.CreateNode("MainCamera");
  cameraNode.SetPosition({0.0f, 0.0f, -10.0f});
  cameraNode.AddComponent<engine::Camera>().orthographicSize = kCameraHalfHeight;

  engine::Node& cannonNode = runtime.CreateNode("Cannon");
  cannonNode.SetPosition({0.0f, -kCameraHalfHeight, 0.0f});

  engine::Node& dogNode = runtime.CreateNode("Dog", &cannonNode);
  auto& dog = dogNode.AddComponent<engine::SkeletonAnimation>(
      engine::SkeletonReader::Load(runtime.Res(), "skeletons/cannon_dog"));
  dog.Initialize(true);
  // The pup looks where the player aims: its head's face is along the
  // bone's y axis, so the look is a quarter turn from the x axis it points.
  engine::Node& headLook = runtime.CreateNode("DogHeadLook", &dogNode);
  engine::Node& lookTarget = runtime.CreateNode("DogLookTarget", &cannonNode);
  lookTarget.SetPosition({0.0f, 100.0f, 0.0f});  // ahead, until the cannon is set up
  auto& look = headLook.AddComponent<BoneControllerSample>();
  look.boneRotation = &headLook;
  look.targetPosition = &lookTarget;
  look.offset = 90.0f;
  look.minRotation = -kHeadTurn;
  look.maxRotation = kHeadTurn;

  engine::Node& spawner = runtime.CreateNode("Spawner", &cannonNode);
  spawner.SetPosition({0.0f, kMuzzleY, 0.0f});
  engine::Node& ballOnDog = runtime.CreateNode("BallOnDog", &cannonNode);
  ballOnDog.SetPosition({0.0f, kMuzzleY, 0.0f});
  ballOnDog.SetRotation(90.0f);  // its right axis points up
  engine::Node& lineFloor = runtime.CreateNode("ShowBubbleLine", &cannonNode);
  lineFloor.SetPosition({0.0f, kAimLineFloorY, 0.0f});
  // The next bubbles wait on the swap button, above the bottom wall: the win's
  // bonus bubbles are thrown from there, and one started under the wall would
  // be swept in the frame it was thrown.
  engine::Node& swapButton = runtime.CreateNode("SwapButton", &cannonNode);
  swapButton.SetPosition({-1.35f, kNextBubbleY, 0.0f});
  AddSwapButton(runtime, swapButton);
  engine::Node& countNode = runtime.CreateNode("BulletCount", &cannonNode);
  countNode.SetPosition({-1.35f, kNextBubbleY - 0.4f, 0.0f});
  auto& count = countNode.AddComponent<UiText>();
  // The few-shots-left warning, over the next bubble, breathing while shown.
  engine::Node& ballsLeft = runtime.CreateNode("BallsLeft", &cannonNode);
  ballsLeft.SetPosition({-1.45f, kNextBubbleY + 0.55f, 0.0f});
  auto& warning = ballsLeft.AddComponent<UiText>();
  warning.SetText("Last shots!");
  warning.SetHeight(kWarningHeight);
  warning.SetColours(kWarningFill, kWarningOutline);
  ballsLeft.AddComponent<PulseScale>();
  ballsLeft.SetActive(false);

  auto& shots = runtime.CreateNode("ShootContainer").AddComponent<ShootContainer>();

  BubbleCannon& cannon = cannonNode.AddComponent<BubbleCannon>();
  CannonAim& aim = cannon.Aim();
  aim.spawner = &spawner;
  aim.showBubbleLine = &lineFloor;
  cannon.Dog().figure = &dog;
  cannon.Dog().headLook = &headLook;
  cannon.Dog().lookTarget = &lookTarget;
  cannon.ballOnDog = &ballOnDog;
  cannon.swapButton = &swapButton;
  cannon.bulletCountText = &count;
  cannon.ballsLeft = &ballsLeft;
  cannon.shootContainer = &shots;
  aim.effectFocusContainer = &runtime.CreateNode("EffectFocus", &cannonNode);

  engine::Node& dots = runtime.CreateNode("AimDots");
  for (int i = 0; i < kAimDots; ++i) {
    engine::Node& dot = runtime.CreateNode("Dot", &dots);
    dot.SetActive(false);
    aim.aimObjects.push_back(&dot.AddComponent<AimObject>());
  }
  aim.aimObjectSprites = {"aim/dot_white", "aim/dot_blue", "aim/dot_red",    "aim/dot_yellow",
                          "aim/dot_green", "aim/dot_pink", "aim/dot_purple", "aim/dot_sky"};

  // The loaded bubble, the next one, and a third for the two-bullet booster.
  const engine::Vec3 figurePlaces[3] = {
      {0.0f, kMuzzleY, 0.0f}, {-0.85f, kNextBubbleY, 0.0f}, {-1.85f, kNextBubbleY, 0.0f}};
  for (int i = 0; i < 3; ++i) {
    engine::Node& figureNode = runtime.CreateNode("Bullet-" + std::to_string(i), &cannonNode);
    figureNode.SetPosition(figurePlaces[i]);
    figureNode.SetLocalScale(i == 0 ? engine::Vec3{0.7f, 0.7f, 1.0f} : engine::Vec3{0.55f, 0.55f, 1.0f});
    auto& figure = figureNode.AddComponent<engine::SkeletonAnimation>();
    if (auto* gameplay = Gameplay::Instance()) figure.SetSkeletonData(gameplay->Dictionary().normalSkeleton);
    figure.Initialize(true);
    cannon.bulletSkeletons.push_back(&figure);
  }
}

}  // namespace game
