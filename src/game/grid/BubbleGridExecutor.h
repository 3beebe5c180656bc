#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class Bubble;
class BubbleGridManager;
class BubbleGridMatrix;

// Resolves the grid after a landing: clears a colour group (or a rainbow's
// groups), drops what no longer hangs from the top, runs the special
// bubbles' effects and decides after each turn whether the level is won,
// lost or goes on. Built by the grid manager; it owns no bubbles.
//
// Every timed routine runs on a small component of its own scene object,
// "__BubbleGridExecutor__", under the grid root, so the routines leave the
// scene with the grid. Each clearing or effect counts itself in
// displayEffectCount from inside the call that starts it until it ends,
// however it ends: the landing waits for the count to fall to 0 before it
// ends the turn, and the end-of-level check waits too.
class BubbleGridExecutor {
 public:
  static constexpr const char* kHelperName = "__BubbleGridExecutor__";

  // The pause between clearing steps, shared by the clearing and the effects.
  static constexpr float waitForSeconds = 0.075f;
  // A group is paced over at most this many pauses.
  static constexpr int kMaxClearPauses = 8;
  static constexpr int kMinGroup = 3;
  // A group of this size or more earns the big-pop sound.
  static constexpr int kBigGroup = 15;
  static constexpr float kChainedBombDelay = 0.25f;
  static constexpr float kShurikenStartDelay = 0.275f;
  static constexpr float kShurikenFlyTime = 0.45f;
  static constexpr int kShurikenReach = 6;
  static constexpr float kPaintStepDelay = 0.1f;
  static constexpr int kPaintRange = 2;
  static constexpr float kLoseDelay = 3.0f;

  class Builder {
   public:
    Builder() : executor_(new BubbleGridExecutor()) {}
    // Takes the manager and its grid model.
    Builder& InitInfo(BubbleGridManager& manager);
    Builder& SetManager(BubbleGridManager& manager) { return InitInfo(manager); }
    // Makes the routines' object under the manager's node.
    std::unique_ptr<BubbleGridExecutor> Build();

   private:
    std::unique_ptr<BubbleGridExecutor> executor_;
  };

  // Clearings and effects now running; the grid is not ready while above 0.
  int displayEffectCount() const { return *displayEffectCount_; }
  bool IsDisplayEffect() const { return *displayEffectCount_ > 0; }

  // Stops every clearing, effect and ending it runs: a new level starts,
  // and nothing of the attempt before may reach it.
  void StopAll();

  // Starts the clearing of the group bubbleFrom belongs to.
  void ClearGridFrom(Bubble& bubbleFrom);
  // Drops every bubble no longer held up, then runs the end-of-level check.
  // Returns how many bubbles fell.
  int SweepFloatBubbles();
  // The end-of-level decision: won, lost for lack of shots, or go on.
  void CheckingGameCondition();
  // What the cannon calls when the shot count reaches 0 outside a shot.
  void CheckGameOver() { CheckingGameCondition(); }
  // Ends the level at once as lost, with no second chance.
  void ShowGameOver();

  // ---- the special bubbles' effects; a swipe id of -1 means a booster set it off
  void Explosion(int index, int range, int swipeIdBubbleShot);
  void Effect_Meteorite(Bubble& bubble, int swipeId);
  void Effect_Bolt(Bubble& bubble, int swipeIdBubbleShot);
  void Effect_Shuriken(int index, int swipeIdBubbleShot);
  void Effect_PaintBubble(Bubble& self, Bubble& target);
  void Effect_HiveBubble(Bubble& bubbleHive);

 private:
  // The routines' runner; it has nothing of its own.
  class EffectHelper : public engine::Component {};

  // Holds one unit of displayEffectCount for the life of a routine's frame,
  // so a routine that is stopped gives its unit back too. The count is shared
  // so that a frame freed after the executor touches nothing freed.
  class DisplayToken {
   public:
    explicit DisplayToken(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    ~DisplayToken() { --*count_; }
    DisplayToken(const DisplayToken&) = delete;
    DisplayToken& operator=(const DisplayToken&) = delete;

   private:
    std::shared_ptr<int> count_;
  };

  // How one effect meets the bubbles it reaches.
  enum class Reach { ExplosionFirstRing, ExplosionChainedRing, BoltRow, ShurikenColumn, PaintArea };
  enum class Outcome { Queue, Explode, Bolt, Shuriken, Meteorite, Untouched, Remove, Paint };
  static Outcome Treat(Reach reach, const Bubble& b);
  // Starts the effect of a bubble an effect reached; false if it has none.
  bool SetOff(Outcome outcome, Bubble& b, int swipeId);

  BubbleGridExecutor() : displayEffectCount_(std::make_shared<int>(0)) {}

  bool Start(engine::Routine routine);
  BubbleGridMatrix& Matrix() const;
  // Still in its cell: effects act only on what is there when they reach it.
  bool OnGrid(const Bubble* b) const;
  // Empties every cell the bubble fills (big bubbles fill several).
  void RemoveEverywhere(Bubble& b);

  engine::Routine ClearRoutine(Bubble* bubbleFrom);
  engine::Routine WinRoutine();
  engine::Routine LoseRoutine(bool secondChanceOffered);
  static bool ShotTextsInFlight();
  engine::Routine AwaitShotTexts();
  engine::Routine ExplosionRoutine(int index, int range, int swipeId);
  engine::Routine MeteoriteRoutine(Bubble* meteorite, int swipeId);
  engine::Routine BoltRoutine(Bubble* bolt, int swipeId);
  engine::Routine ShurikenRoutine(int index, int swipeId);
  engine::Routine PaintRoutine(Bubble* paint, int shotKind, int shotSwipeId);
  engine::Routine HiveRoutine(Bubble* hive);
  static void ShowResult(bool won, bool secondChanceOffered);

  EffectHelper* effectHelper_ = nullptr;
  BubbleGridManager* manager_ = nullptr;
  BubbleGridMatrix* matrix_ = nullptr;
  std::shared_ptr<int> displayEffectCount_;
  // Scratch of the floating sweep and the group search, kept for capacity.
  std::vector<Bubble*> around_;
};

}  // namespace game
