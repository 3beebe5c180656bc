// What the grid-resolution tests share: the main scene booted headless with a
// sound manager and a started session, levels drawn as rows of characters,
// shots seated as a landing seats them, and readers of cells, sounds, effects
// and bus events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/audio/SoundManager.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/ActionCallback.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/fx/EffectsController.h"
#include "game/grid/BubbleFactory.h"
#include "game/grid/BubbleGridExecutor.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "gtest/gtest.h"
#include "support/GameFixture.h"

namespace resolve_test {

using B = game::BehaviourDictionary;
using testing_support::GameFixture;

inline int Cell(int col, int row) { return row * 11 + col; }

// A row with nothing in it, as ResolveTest::Row prints it.
inline const std::string& EmptyRow() {
  static const std::string row = ".,.,.,.,.,.,.,.,.,.,.";
  return row;
}

// Frames of the fixed clock (1/60 s) a wait of this many seconds takes.
inline int Frames(float seconds) {
  const double exact = static_cast<double>(seconds) * 60.0;
  const int whole = static_cast<int>(exact + 1e-6);
  return exact - whole > 1e-6 ? whole + 1 : whole;
}

// The type id a level character stands for, or -1 for an empty cell:
// '0'..'6' colours, 'A'..'G' the dogs of colours 0..6, and
//   b bomb  f fire  z bolt  s shuriken  m meteorite  p paint  h hive
//   i ice  j polluted ice  c cloud  x fish  r rainbow  k chained dog
//   o rotation dog  q mystery  t steel  l plaster
inline int IdOf(char ch) {
  if (ch >= '0' && ch <= '6') return ch - '0';
  if (ch >= 'A' && ch <= 'G') return 10 + (ch - 'A');
  switch (ch) {
    case 'b': return B::TYPE_BOMB;
    case 'f': return B::TYPE_FIRE;
    case 'z': return B::TYPE_BOLT;
    case 's': return B::TYPE_SHURIKEN;
    case 'm': return B::TYPE_METEORITE;
    case 'p': return B::TYPE_PAINT_COLOR;
    case 'h': return B::TYPE_HIVE;
    case 'i': return B::TYPE_ICE;
    case 'j': return B::TYPE_POLLUTE_ICE;
    case 'c': return B::TYPE_CLOUD_BALL;
    case 'x': return B::TYPE_FISH;
    case 'r': return B::TYPE_RAINBOW;
    case 'k': return B::TYPE_DOG_CHAINED;
    case 'o': return B::TYPE_ROTATION_DOG;
    case 'q': return B::TYPE_UNKNOWN;
    case 't': return B::TYPE_STEEL;
    case 'l': return B::TYPE_PLASTER_LEVEL_5;
    default: return -1;
  }
}

// A level drawn row by row; by default a diamond level of 11, won only once
// every top cell is empty, so a test keeps one bubble up there.
inline game::LevelJSON Draw(const std::vector<std::string>& rows, game::TargetBubbles target = {0, 0, 0, 11},
                            int steps = 30) {
  game::LevelJSON level = GameFixture::Level({}, target, steps);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size() && c < 11; ++c) {
      const int id = IdOf(rows[r][c]);
      if (id >= 0) GameFixture::Cell(level, static_cast<int>(c), static_cast<int>(r), id);
    }
  }
  return level;
}

// Counts the posts of one bus event while it lives.
class EventCounter {
 public:
  explicit EventCounter(game::EventID id) : id_(id) {
    game::EventDispatcherExtension::AddListener(id_, game::ActionCallback::Bind<&EventCounter::On>(this));
  }
  ~EventCounter() {
    game::EventDispatcherExtension::RemoveListener(id_, game::ActionCallback::Bind<&EventCounter::On>(this));
  }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  int Count() const { return count_; }

 private:
  void On() { ++count_; }
  game::EventID id_;
  int count_ = 0;
};

class ResolveTest : public ::testing::Test {
 protected:
  explicit ResolveTest(std::uint64_t seed = 1) : game_(seed) {
    // The dog counter is process-wide; a level file load would reset it.
    game::Gameplay::IndexDogUse = -1;
    sound_ = game::SoundManager::Instance();  // made by the game with its other lasting objects
  }

  engine::Runtime& Rt() { return game_.Runtime(); }
  game::BubbleGridManager& Grid() { return game_.Grid(); }
  game::BubbleGridMatrix& Matrix() { return game_.Matrix(); }
  game::BubbleGridExecutor& Exec() { return *game_.Grid().Executor(); }
  game::GameSession& Session() { return game::Gameplay::Instance()->Session(); }
  game::EffectsController& Fx() { return *game::EffectsController::Instance(); }
  game::SoundManager& Sound() { return *sound_; }
  void Step(int frames = 1) { game_.Step(frames); }
  double Now() { return Rt().GetClock().Time(); }
  std::uint64_t Frame() { return Rt().GetClock().FrameCount(); }

  // Starts a session on the level and fills the grid from it.
  void Load(const game::LevelJSON& level) {
    Session().StartSession(level, false, false);
    game_.Populate(level);
  }
  void Load(const std::vector<std::string>& rows, game::TargetBubbles target = {0, 0, 0, 11}, int steps = 30) {
    Load(Draw(rows, target, steps));
  }

  // The bubble in a cell (never creating cells), and its type id or -1.
  game::Bubble* At(int index) { return game_.At(index); }
  game::Bubble* At(int col, int row) { return game_.At(Cell(col, row)); }
  int Id(int col, int row) {
    const game::Bubble* b = At(col, row);
    return b != nullptr ? b->BehaviourId() : -1;
  }
  int Occupied() {
    int n = 0;
    for (const game::Bubble* b : Matrix().bubbleList()) n += b != nullptr ? 1 : 0;
    return n;
  }
  // The grid row by row as type ids, "." for empty, comma separated.
  std::string Row(int row) {
    std::string out;
    for (int col = 0; col < 11; ++col) {
      if (col > 0) out += ',';
      const int id = Id(col, row);
      out += id < 0 ? std::string(".") : std::to_string(id);
    }
    return out;
  }

  // A shot of this kind seated in a cell, as the landing seats it.
  game::Bubble& Seat(int type, int col, int row) {
    game::Bubble& shot = Grid().Factory()->GetBubble();
    shot.SetData({0.0f, -3.0f, 0.0f}, Matrix().BubbleScale(), -1, type);
    Matrix().GetBubbleAt(Cell(col, row));
    Matrix().Occupy(shot, Cell(col, row));
    return shot;
  }

  // Steps until the executor runs nothing; the frames it took.
  int StepUntilIdle(int maxFrames = 1200) {
    int frames = 0;
    while (Exec().IsDisplayEffect() && frames < maxFrames) {
      Step();
      ++frames;
    }
    EXPECT_FALSE(Exec().IsDisplayEffect()) << "still running after " << maxFrames << " frames";
    return frames;
  }
  int StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
    int frames = 0;
    while (!done() && frames < maxFrames) {
      Step();
      ++frames;
    }
    EXPECT_TRUE(done()) << "not done after " << maxFrames << " frames";
    return frames;
  }

  // Started in this very frame.
  bool PlayedNow(game::SoundType type) { return Sound().LastTimePlay(type) == Now(); }
  int Plays(game::SoundType type) { return Sound().PlayCount(type); }
  // Idle instances of an effect, once every played one has come back.
  std::size_t EffectsPlayed(const std::string& templateName) { return Fx().IdleCount(templateName); }

 private:
  GameFixture game_;
  game::SoundManager* sound_ = nullptr;
};

}  // namespace resolve_test
