#pragma once

namespace game {

// Which behaviour class a behaviour object is. The grid asks this of a few
// kinds (is it a plain colour, a rope, a paint?) without run-time type tests.
enum class BehaviourKind {
  ColorBubble,
  ColorDog,
  ColorBubbleDecrease3,
  ColorBubbleAdd3,
  ColorBubbleAdd5,
  ColorBubbleRope,
  RainbowBubble,
  ShurikenBubble,
  BoltBubble,
  SteelBubble,
  IceBubble,
  MeteoriteBubble,
  PlasterBubble,
  FireBubble,
  BombBubble,
  DogChainedBubble,
  HiveBubble,
  AirDogBubble,
  SpineBubble,
  PolluteIceBubble,
  AirBubble,
  CloudBallBubble,
  PolluteBubble,
  PaintColorBubble,
  UnknownBubble,
  RotationDogBubble,
  Ice3Bubble,
  Ice7Bubble,
  BlackHoleBubble,
  AirDog7Bubble,
  AirDog3Bubble,
  FishBubble,
  TimeBubble,
};

}  // namespace game
