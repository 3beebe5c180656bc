// The effect pool on the real main scene: instances made and reused, effects
// that outlive their host, the bomb's camera shake, and what every template
// shows when it plays.
#include "game/fx/EffectsController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "game/bubbles/Bubble.h"
#include "game/level/Gameplay.h"
#include "game/render/ChangeSizeCamera.h"
#include "game/render/GameRenderer.h"
#include "support/GameFixture.h"

namespace {

using game::EffectsController;
using testing_support::GameFixture;

// Frames of the fixed clock a wait of this many seconds takes.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

// Nodes named name anywhere under root, root included.
void Collect(engine::Node& root, const std::string& name, std::vector<engine::Node*>& out) {
  if (root.Name() == name) out.push_back(&root);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) Collect(root.Child(i), name, out);
}

void Emitters(engine::Node& root, std::vector<engine::ParticleEmitter*>& out) {
  if (auto* e = root.GetComponent<engine::ParticleEmitter>()) out.push_back(e);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) Emitters(root.Child(i), out);
}

std::size_t Alive(engine::Node& instance) {
  std::vector<engine::ParticleEmitter*> emitters;
  Emitters(instance, emitters);
  std::size_t n = 0;
  for (const auto* e : emitters) n += e->AliveCount();
  return n;
}

class EffectsControllerTest : public ::testing::Test {
 protected:
  EffectsControllerTest() {
    game::Gameplay::IndexDogUse = -1;
    game_.Populate(GameFixture::Level({"01234560123", "4560123456", "01234560123"}));
    game_.Step();
  }

  EffectsController& Fx() { return *EffectsController::Instance(); }
  engine::Node& Pool() { return Fx().GetNode(); }
  void Step(int frames = 1) { game_.Step(frames); }
  game::Bubble& BubbleAt(int index) {
    game::Bubble* b = game_.At(index);
    EXPECT_NE(b, nullptr) << index;
    return *b;
  }
  std::vector<engine::Node*> Instances(engine::Node& under, const std::string& name) {
    std::vector<engine::Node*> out;
    Collect(under, name, out);
    return out;
  }
  engine::Node& Camera() { return game::ChangeSizeCamera::MainCamera()->GetNode(); }
  float OffOrigin() {
    const engine::Vec3 d = Camera().Position() - game::ChangeSizeCamera::OriginPosition();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }

  GameFixture game_;
};

// ---- the pool ------------------------------------------------------------------

TEST_F(EffectsControllerTest, TwoSweepsInOneFrameMakeTwoInstancesThatGoBackToOneQueueAndAreReused) {
  ASSERT_TRUE(Instances(Pool(), "SweepEffect").empty());
  Fx().Play_SweepEffect({-1.0f, 1.0f, 0.0f});
  Fx().Play_SweepEffect({1.0f, 1.0f, 0.0f});
  std::vector<engine::Node*> made = Instances(Pool(), "SweepEffect");
  ASSERT_EQ(made.size(), 2u);
  ASSERT_NE(made[0], made[1]);
  for (engine::Node* n : made) EXPECT_TRUE(n->ActiveSelf());
  EXPECT_FLOAT_EQ(made[0]->Position().x, -1.0f);
  EXPECT_FLOAT_EQ(made[1]->Position().x, 1.0f);
  EXPECT_EQ(Fx().IdleCount("SweepEffect"), 0u);

  // A sweep is given back after exactly 1 s.
  Step(Frames(1.0f) - 1);
  EXPECT_EQ(Fx().IdleCount("SweepEffect"), 0u);
  Step();
  EXPECT_EQ(Fx().IdleCount("SweepEffect"), 2u);
  for (engine::Node* n : made) EXPECT_FALSE(n->ActiveSelf());

  // The next two take those two, oldest first, and make nothing new.
  Fx().Play_SweepEffect({0.0f, 2.0f, 0.0f});
  Fx().Play_SweepEffect({0.0f, -2.0f, 0.0f});
  std::vector<engine::Node*> now = Instances(Pool(), "SweepEffect");
  EXPECT_EQ(std::set<engine::Node*>(now.begin(), now.end()), std::set<engine::Node*>(made.begin(), made.end()));
  EXPECT_EQ(Fx().IdleCount("SweepEffect"), 0u);
  EXPECT_TRUE(made[0]->ActiveSelf() && made[1]->ActiveSelf());
  EXPECT_FLOAT_EQ(made[0]->Position().y, 2.0f);
  EXPECT_FLOAT_EQ(made[1]->Position().y, -2.0f);
  // A third alive at once is the first time a third is needed.
  Fx().Play_SweepEffect({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(Instances(Pool(), "SweepEffect").size(), 3u);
}

TEST_F(EffectsControllerTest, AnImpactOrATrailForAnIdOutsideItsArrayDoesNothing) {
  ASSERT_EQ(Fx().ballImpactsEffect.size(), 7u);
  ASSERT_EQ(Fx().trailsBubbleShot.size(), 7u);
  engine::Node& host = BubbleAt(0).GetNode();
  const std::size_t childrenBefore = host.ChildCount();
  const std::size_t pooledBefore = Pool().ChildCount();
  for (const int id : {-1, 7, 27, 109, 1000}) {
    Fx().Play_BallImpactEffect(host, id);
    EXPECT_EQ(Fx().Play_TrailBubbleShotEffect(host, id), nullptr) << id;
    EXPECT_EQ(host.ChildCount(), childrenBefore) << id;
    EXPECT_EQ(Pool().ChildCount(), pooledBefore) << id;
  }
  // The last id inside both arrays plays.
  Fx().Play_BallImpactEffect(host, 6);
  EXPECT_EQ(Instances(host, "BallImpact6").size(), 1u);
  engine::Node* trail = Fx().Play_TrailBubbleShotEffect(host, 6);
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->Parent(), &host);
  EXPECT_EQ(trail->Name(), "Trail6");
}

TEST_F(EffectsControllerTest, AnEffectOnABubbleThatGoesAwayBeforeItsTimeStillComesBack) {
  game::Bubble& first = BubbleAt(1);
  Fx().Play_PolluteEffect(first);
  const std::vector<engine::Node*> made = Instances(first.GetNode(), "PolluteEffect");
  ASSERT_EQ(made.size(), 1u);
  engine::Node& puff = *made[0];
  EXPECT_EQ(puff.Parent(), &first.GetNode());

  Step(Frames(0.5f));
  first.GetNode().SetActive(false);  // swept while its puff plays
  Step(Frames(0.5f));
  EXPECT_EQ(Fx().IdleCount("PolluteEffect"), 1u);
  EXPECT_FALSE(puff.ActiveSelf());
  EXPECT_EQ(puff.Parent(), &first.GetNode());  // it stays where it played

  // The next one takes it over to its own bubble.
  game::Bubble& second = BubbleAt(2);
  Fx().Play_PolluteEffect(second);
  EXPECT_EQ(Fx().IdleCount("PolluteEffect"), 0u);
  EXPECT_EQ(puff.Parent(), &second.GetNode());
  EXPECT_TRUE(puff.ActiveInHierarchy());
  EXPECT_GT(Alive(puff), 0u);
}

TEST_F(EffectsControllerTest, AShotsTrailIsGivenBackAndTakenAgainByTheNextShot) {
  engine::Node& shot = BubbleAt(3).GetNode();
  engine::Node* trail = Fx().Play_TrailBubbleShotEffect(shot, 3);
  ASSERT_NE(trail, nullptr);
  // Flying: the wake fills in behind the shot.
  for (int i = 0; i < 10; ++i) {
    shot.SetPosition(shot.Position() + engine::Vec3{0.0f, 0.2f, 0.0f});
    Step();
  }
  EXPECT_GT(Alive(*trail), 10u);
  Fx().ReturnTrailToPool(*trail, 3);
  EXPECT_FALSE(trail->ActiveSelf());

  engine::Node& next = BubbleAt(4).GetNode();
  EXPECT_EQ(Fx().Play_TrailBubbleShotEffect(next, 3), trail);
  EXPECT_EQ(trail->Parent(), &next);
  EXPECT_EQ(trail->LocalPosition(), (engine::Vec3{}));
  // What was left of the last flight is not shown again.
  EXPECT_EQ(Alive(*trail), 0u);
}

// ---- the bomb's shake -----------------------------------------------------------

TEST_F(EffectsControllerTest, ABombShakesTheCameraForOneSecondAndPutsItBackAtItsOrigin) {
  ASSERT_NE(game::ChangeSizeCamera::MainCamera(), nullptr);
  ASSERT_EQ(OffOrigin(), 0.0f);
  Fx().Play_BombEffect({0.0f, 1.0f, 0.0f});
  float most = 0.0f;
  int displaced = 0;
  for (int f = 1; f < Frames(1.0f); ++f) {
    Step();
    most = std::max(most, OffOrigin());
    if (OffOrigin() > 0.0f) ++displaced;
  }
  EXPECT_GT(displaced, Frames(1.0f) / 2);
  EXPECT_GT(most, 0.02f);
  EXPECT_LE(most, 0.05f + 1e-5f);  // the shake's strength
  Step();
  EXPECT_EQ(Camera().Position(), game::ChangeSizeCamera::OriginPosition());
  Step(30);
  EXPECT_EQ(Camera().Position(), game::ChangeSizeCamera::OriginPosition());
}

TEST_F(EffectsControllerTest, TwoBombsInARowLeaveTheCameraAtItsOrigin) {
  Fx().Play_BombEffect({0.0f, 1.0f, 0.0f});
  Step(Frames(0.3f));
  Fx().Play_BombEffect({0.5f, 1.0f, 0.0f});
  // The second shakes its full second, past the end of the first...
  float most = 0.0f;
  int displacedLate = 0;
  for (int f = 1; f < Frames(1.0f); ++f) {
    Step();
    most = std::max(most, OffOrigin());
    if (f > Frames(0.7f) && OffOrigin() > 0.0f) ++displacedLate;
  }
  EXPECT_GT(displacedLate, 0);
  EXPECT_LE(most, 0.05f + 1e-5f);  // shakes do not pile up
  // ...and its end puts the camera home.
  Step();
  EXPECT_EQ(Camera().Position(), game::ChangeSizeCamera::OriginPosition());
}

// ---- what the templates show ------------------------------------------------------

struct Kind {
  std::string name;
  float seconds;  // until the instance goes back to the pool
  std::function<void(EffectsController&, game::Bubble&)> play;
  bool onBubble = false;  // parented to the bubble rather than the pool
};

std::vector<Kind> EveryKind() {
  using F = EffectsController;
  const engine::Vec3 at{0.3f, 0.5f, 0.0f};
  std::vector<Kind> kinds = {
      {"SweepEffect", 1.0f, [=](F& f, game::Bubble&) { f.Play_SweepEffect(at); }},
      {"SpineEffect", 2.0f, [=](F& f, game::Bubble&) { f.Play_SpineExplosionEffect(at); }},
      {"FireEffect", 1.5f, [=](F& f, game::Bubble&) { f.Play_FireEffect(nullptr, at); }},
      {"BoltEffect", 2.0f, [=](F& f, game::Bubble&) { f.Play_BoltEffect(at); }},
      {"IceEffect", 2.0f, [=](F& f, game::Bubble&) { f.Play_IceEffect(at); }},
      {"MeteoriteEffect", 2.0f, [=](F& f, game::Bubble&) { f.Play_MeteoriteEffect(at); }},
      {"ShurikenEffect", 2.0f, [=](F& f, game::Bubble&) { f.Play_ShurikenEffect(at); }},
      {"BombEffect", 2.0f, [=](F& f, game::Bubble&) { f.Play_BombEffect(at); }},
      {"UnknowBubbleEffect", 1.0f, [](F& f, game::Bubble& b) { f.Play_UnknowBubbleEffect(b.GetNode()); }, true},
      {"SpawnDogEffect", 1.0f, [=](F& f, game::Bubble&) { f.Play_SpawnDogEffect(at); }},
      {"ActiveTwoSubBulletEffect", 2.0f, [=](F& f, game::Bubble&) { f.Play_ActiveTwoSubBulletEffect(at); }},
      {"RainbowEffect", 1.0f, [=](F& f, game::Bubble&) { f.Play_RainbowEffect(at); }},
      {"AirBubbleEffect", 1.5f, [=](F& f, game::Bubble&) { f.Play_AirBubbleEffect(at); }},
      {"SteelEffect", 1.5f, [=](F& f, game::Bubble&) { f.Play_SteelEffect(at); }},
      {"HiveExplosionEffect", 1.0f, [=](F& f, game::Bubble&) { f.Play_HiveExplosionEffect(at); }},
      {"PolluteEffect", 1.0f, [](F& f, game::Bubble& b) { f.Play_PolluteEffect(b); }, true},
      {"PaintEffect", 2.0f, [](F& f, game::Bubble& b) { f.Play_PaintEffect(b); }, true},
      {"RopeEffect", 1.0f, [=](F& f, game::Bubble&) { f.Play_RopeEffect(at); }},
      {"PlasterEffect", 1.0f, [](F& f, game::Bubble& b) { f.Play_PlasterEffect(b); }, true},
      {"PlasterBubbleExplosion", 2.0f, [=](F& f, game::Bubble&) { f.Play_PlasterBubbleExplosion(at); }},
  };
  for (int id = 0; id < 7; ++id) {
    kinds.push_back({"BallImpact" + std::to_string(id), 1.0f,
                     [id](F& f, game::Bubble& b) { f.Play_BallImpactEffect(b.GetNode(), id); }, true});
  }
  return kinds;
}

// Each kind played twice (a fresh instance, then the same one reused): it
// bursts the moment it is activated, the frame draws its particles with art
// that exists, and they are all gone before it goes back to the pool, so a
// reuse never shows a frozen leftover.
TEST_F(EffectsControllerTest, EveryTemplateBurstsWhenActivatedAndIsDrawnWithItsOwnArt) {
  const std::filesystem::path art = std::filesystem::path(MORVELINTA_TEST_ASSETS) / "art";
  game::GameRenderer renderer(game_.Runtime());
  std::vector<Kind> kinds = EveryKind();
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const Kind& kind = kinds[k];
    const std::string& name = kind.name;
    game::Bubble& host = BubbleAt(static_cast<int>(1 + k % 10));
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(name + (round == 0 ? " fresh" : " reused"));
      kind.play(Fx(), host);
      const std::vector<engine::Node*> found = Instances(kind.onBubble ? host.GetNode() : Pool(), name);
      ASSERT_EQ(found.size(), 1u);
      engine::Node& instance = *found[0];
      ASSERT_TRUE(instance.ActiveInHierarchy());
      const std::size_t burst = Alive(instance);
      EXPECT_GT(burst, 0u);

      renderer.Collect(game::GameRenderer::ViewFor(540, 960));
      std::vector<engine::ParticleEmitter*> emitters;
      Emitters(instance, emitters);
      std::set<std::pair<std::string, int>> looks;
      for (const auto* e : emitters) looks.insert({e->region, e->sortingOrder});
      std::size_t drawn = 0;
      for (const engine::DrawCommand* c : renderer.List().Sorted()) {
        if (c->kind == engine::DrawCommand::Kind::Sprite && looks.count({c->region, c->order}) != 0) ++drawn;
      }
      EXPECT_EQ(drawn, burst);
      for (const auto* e : emitters) {
        EXPECT_TRUE(std::filesystem::exists(art / (e->region + ".svg"))) << e->region;
      }

      Step(Frames(kind.seconds) - 1);
      EXPECT_EQ(Alive(instance), 0u);
      EXPECT_TRUE(instance.ActiveSelf());
      Step();
      EXPECT_FALSE(instance.ActiveSelf());
    }
  }
}

}  // namespace
