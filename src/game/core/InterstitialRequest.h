#pragma once

#include <functional>

namespace game {

// The model asks for an interstitial on the bus (EventID::Show_Interstitial,
// boxed as a pointer): `closed` runs when it closes, `reward` once it was
// seen. The ads controller says in `shown` that it had one to show.
struct InterstitialRequest {
  std::function<void()> closed;
  std::function<void()> reward;
  bool shown = false;
};

}  // namespace game
