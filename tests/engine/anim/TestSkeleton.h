/*
 * Keeps a whole skeleton as JSON text in the header and parses it on request, so tests need no
 * data file on disk. Expected positions, regions and times in the tests are derived from these
 * numbers, so changing one here means working those out again. Order in the text is not always
 * time order: beat lists tock at 0.75 before tick at 0.25. The wave animation gives no duration,
 * so its length has to come from its keys.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonReader.h"

namespace anim_test {

// A small skeleton with round numbers, so expected poses can be worked out by
// hand: a chain root -> arm -> hand, two slots, a default skin and two more,
// and animations for timing and for interpolation.
inline const char* const kTestSkeleton = R"({
  "name": "test",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 2, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "color": "FFFFFF", "attachment": "body"},
    {"name": "hand", "bone": "hand", "color": "80808080", "attachment": "hand"}
  ],
  "skins": {
    "default": {"body": {"body": {"region": "t/body", "width": 1, "height": 1}}},
    "red": {"hand": {"hand": {"region": "t/hand_red", "x": 0.5, "width": 2, "height": 1},
                     "fist": {"region": "t/fist_red", "width": 1, "height": 1}}},
    "blue": {"hand": {"hand": {"region": "t/hand_blue", "width": 2, "height": 1}},
             "body": {"body": {"region": "t/body_blue", "width": 1, "height": 1}}}
  },
  "animations": {
    "beat": {
      "duration": 1,
      "bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}},
      "events": [
        {"time": 0.75, "name": "tock"},
        {"time": 0.25, "name": "tick", "int": 7, "float": 0.5, "string": "pop"}
      ]
    },
    "once": {
      "duration": 0.5,
      "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 0}]}},
      "events": [{"time": 0.25, "name": "hit"}]
    },
    "flicker": {
      "duration": 0.007,
      "events": [{"time": 0.003, "name": "spark"}]
    },
    "edges": {
      "duration": 0.5,
      "events": [{"time": 0, "name": "first"}, {"time": 0.5, "name": "last"}]
    },
    "wave": {
      "bones": {
        "root": {
          "rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 30, "curve": "stepped"}, {"time": 2, "value": 60}],
          "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 2, "y": 4}]
        },
        "hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 3}]}
      },
      "slots": {
        "hand": {
          "color": [{"time": 0, "color": "FF0000FF"}, {"time": 1, "color": "0000FFFF"}],
          "attachment": [{"time": 0, "name": "hand"}, {"time": 0.5, "name": null}, {"time": 1.5, "name": "fist"}]
        }
      }
    }
  }
})";

// Parses anew on each call and returns a separate object, so skin and animation pointers from two
// calls differ. Keep the result in a variable when pointers are to be compared. The data is const,
// so several skeletons can be built over one copy without one pose changing another.
inline std::shared_ptr<const engine::SkeletonData> TestData() {
  return engine::SkeletonReader::Read(kTestSkeleton, "test");
}

}  // namespace anim_test
