#pragma once

#include <string>

namespace app {

// The folders the game reads its files from: the build's, unless the
// environment names others (a test's assets, an art atlas made elsewhere).
class GameFolders {
 public:
  // MORVELINTA_ASSETS, else the build's assets.
  static std::string Assets();
  // The art atlas: MORVELINTA_ART, else beside the build.
  static std::string Art();
};

}  // namespace app
