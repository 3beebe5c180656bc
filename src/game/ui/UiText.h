#pragma once

#include <string>
#include <utility>

#include "engine/scene/Component.h"

namespace game {

// A line of text on the screen. It holds the text; drawing it is the
// renderer's job.
class UiText : public engine::Component {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace game
