#include "engine/store/DataDir.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

std::string DataDir::Resolve(const std::string& override) {
  if (!override.empty()) return override;
  // Joined as paths, so a trailing slash in either variable gives no "//".
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The base folder rules say a relative XDG_DATA_HOME is to be ignored.
  if (xdg != nullptr && xdg[0] == '/') return (std::filesystem::path(xdg) / "morvelinta").string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return (std::filesystem::path(home) / ".local" / "share" / "morvelinta").string();
  }
  return ".morvelinta";
}

bool DataDir::Ensure(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error("Store", "cannot create the data folder " + dir + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
