#include "app/FrameLoop.h"

#include "app/DevelopmentAids.h"
#include "app/LevelStart.h"
#include "engine/runtime/Runtime.h"

namespace app {

bool FrameLoop::Frame(double realSeconds, double counterSeconds) {
  // Between frames, so a reload happens at once and the new scene has its
  // first frame now.
  if (aids_.HandleKeys(runtime_)) start_.Restart(runtime_);
  start_.BeforeFrame(runtime_);
  runtime_.Step(realSeconds);
  aids_.Tick(counterSeconds);
  return start_.AfterFrame();
}

}  // namespace app
