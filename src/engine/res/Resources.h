#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Text and data resources by path under the assets folder, as the game names
// them: "GameSetting", "levels/level_3". A path names a file with or without
// its extension (.json, then .txt are tried). Paths stay inside the folder:
// absolute paths, ".." and backslashes are refused.
class Resources {
 public:
  explicit Resources(std::string root);

  const std::string& Root() const { return root_; }

  // The file's text, or nothing (with a log line) when it is missing,
  // unreadable or the path is refused.
  std::optional<std::string> LoadText(std::string_view path) const;
  bool Exists(std::string_view path) const;
  // Whether the assets folder itself is there.
  bool IsFolder() const;
  // Names (not paths) of the files directly in dir ending with extension, sorted.
  std::vector<std::string> List(std::string_view dir, std::string_view extension) const;

  // Drops cached data nothing holds any more. Nothing is cached yet.
  void UnloadUnused() {}

  static bool IsSafePath(std::string_view path);

  // Serves the resources under folder (one path component, "levels") from
  // dir instead of the assets folder: a designer's or a test's own files,
  // under the same names. What dir lacks is missing, not taken from the assets.
  void ReplaceFolder(std::string folder, std::string dir);

 private:
  std::optional<std::string> Resolve(std::string_view path) const;
  // The folder on disk a path is under, and the rest of the path.
  std::pair<std::string, std::string_view> Base(std::string_view path) const;

  std::string root_;
  std::string replacedFolder_;
  std::string replacementDir_;
};

}  // namespace engine
