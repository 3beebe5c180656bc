#include "game/core/Constants.h"

#include "game/BuildSettings.h"

namespace game {

// Joined on first use, as the build's settings allow.
const std::string& Constants::APP_LINK() {
  static const std::string link = std::string(build::kStoreLink) + build::kAppId;
  return link;
}

const std::string& Constants::POLICY_LINK() {
  static const std::string link = build::kPolicyLink;
  return link;
}

}  // namespace game
