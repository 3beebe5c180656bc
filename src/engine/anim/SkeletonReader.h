#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Resources;

// Reads skeleton data from our JSON files (assets/skeletons/*.json).
//
// {
//   "name": "cannon_dog",                  optional; defaults to the path
//   "bones": [                              parents before children
//     {"name": "root"},
//     {"name": "head", "parent": "root", "x": 0, "y": 0.4,
//      "rotation": 0, "scaleX": 1, "scaleY": 1}       all but name optional
//   ],
//   "slots": [                              drawn in this order, back first
//     {"name": "head", "bone": "head", "color": "FFFFFFFF", "attachment": "head"}
//   ],                                      color (RRGGBB or RRGGBBAA) and
//                                           attachment optional
//   "skins": {                              skin -> slot -> attachment
//     "default": {
//       "head": {"head": {"region": "cannon_dog/head", "x": 0, "y": 0,
//                         "rotation": 0, "width": 1.2, "height": 1.0}}
//     }
//   },                                      region defaults to the attachment's
//                                           name; a skin named "default" lends
//                                           its attachments to every other skin
//   "animations": {
//     "idle": {
//       "duration": 1.5,                    optional; defaults to the last key
//                                           or event, and may not be shorter
//       "bones": {"head": {
//         "rotate":    [{"time": 0, "value": 0}, {"time": 0.75, "value": 5}],
//         "translate": [{"time": 0, "x": 0, "y": 0}],
//         "scale":     [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}]}},
//       "slots": {"head": {
//         "color":      [{"time": 0, "color": "FFFFFF80"}],
//         "attachment": [{"time": 0.5, "name": "head_blink"}, {"time": 0.6, "name": null}]}},
//       "events": [{"time": 0.25, "name": "shoot", "int": 1, "float": 0.5, "string": "pop"}]
//     }
//   }
// }
//
// Times are seconds, angles degrees counter-clockwise, lengths world units at
// scale 1. Bone keys are offsets from the setup pose (scale keys are factors).
// A key's "curve" is how the value goes on to the next key: "linear" (the
// default) or "stepped". Keys of a timeline come in ascending time.
class SkeletonReader {
 public:
  // The data, or nullptr with one log line naming source and the fault.
  static std::shared_ptr<const SkeletonData> Read(std::string_view text, std::string_view source);
  // Reads a resource ("skeletons/bubble"). While anything still holds the data
  // of a path, loading it again gives that same data, so skins found in one
  // copy are the skins of every skeleton built from it.
  static std::shared_ptr<const SkeletonData> Load(const Resources& resources, std::string_view path);
};

}  // namespace engine
