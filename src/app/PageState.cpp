#include "app/PageState.h"

#include "app/DriveState.h"
#include "game/core/Services.h"

namespace app {
namespace {

engine::Runtime* watched = nullptr;
// Kept between calls: the page reads the text through a pointer after the call returns.
std::string text = "null";

}  // namespace

void PageState::Watch(engine::Runtime* runtime) { watched = runtime; }

const std::string& PageState::Text() {
  text = watched == nullptr ? "null" : DriveState::Of(*watched, game::Services::Now()).dump();
  return text;
}

}  // namespace app
