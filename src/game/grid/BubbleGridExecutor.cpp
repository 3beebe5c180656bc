#include "game/grid/BubbleGridExecutor.h"

#include "engine/core/Log.h"

namespace game {
namespace {

void NotYet(const char* what) { engine::Log::Warning("Executor", std::string(what) + " is not available yet"); }

}  // namespace

void BubbleGridExecutor::ClearGridFrom(Bubble&) { NotYet("ClearGridFrom"); }
void BubbleGridExecutor::Explosion(int, int, int) { NotYet("Explosion"); }
void BubbleGridExecutor::Effect_Meteorite(Bubble&, int) { NotYet("Effect_Meteorite"); }
void BubbleGridExecutor::Effect_Bolt(Bubble&, int) { NotYet("Effect_Bolt"); }
void BubbleGridExecutor::Effect_Shuriken(int, int) { NotYet("Effect_Shuriken"); }
void BubbleGridExecutor::Effect_PaintBubble(Bubble&, Bubble&) { NotYet("Effect_PaintBubble"); }
void BubbleGridExecutor::Effect_HiveBubble(Bubble&) { NotYet("Effect_HiveBubble"); }
void BubbleGridExecutor::SweepFloatBubbles() { NotYet("SweepFloatBubbles"); }
void BubbleGridExecutor::ShowGameOver() { NotYet("ShowGameOver"); }
void BubbleGridExecutor::CheckGameOver() { NotYet("CheckGameOver"); }

}  // namespace game
