#pragma once

namespace game {

// The pooled visual effects the model asks for (EffectRequest).
enum class EffectKind {
  Sweep,           // a bubble cleared
  SpineExplosion,  // a spiked bubble hit or cleared
  Fire,            // a bubble burnt; node: the parent the flames go under
  Bolt,
  Ice,
  Meteorite,
  Shuriken,
  Bomb,
  UnknowBubble,        // a mystery bubble opens; node: the bubble
  BallImpact,          // a shot lands; node: the shot, index: its kind
  ActiveTwoSubBullet,  // the two-small-bullets booster at the cannon
  Rainbow,
  AirBubble,
  Steel,
  HiveExplosion,
  Pollute,  // bubble: the shot spoilt
  Paint,    // bubble: the one recoloured
  Rope,
  Plaster,  // bubble: the one plaster spreads to
  PlasterBubbleExplosion,
  TrailBubbleShot,  // node: the shot, index: its kind; the trail comes back in the request
  ReturnTrail,      // node: a trail given before, index: the kind it was given for
};

}  // namespace game
