#pragma once

namespace engine {
class Runtime;
}

namespace app {

class DevelopmentAids;
class LevelStart;

// One frame of a run, the same in a window and headless: the development
// aids read the keys (a reload starts the level over), the start holds its
// pointer, the runtime steps, the counter counts. The caller clears the
// input's edges and feeds the frame's events before.
class FrameLoop {
 public:
  FrameLoop(engine::Runtime& runtime, LevelStart& start, DevelopmentAids& aids)
      : runtime_(runtime), start_(start), aids_(aids) {}

  // realSeconds: the time since the last frame (read in real-clock mode
  // only); counterSeconds: what the frame-rate counter counts for it. False
  // when the level asked for cannot be played.
  bool Frame(double realSeconds, double counterSeconds);

 private:
  engine::Runtime& runtime_;
  LevelStart& start_;
  DevelopmentAids& aids_;
};

}  // namespace app
