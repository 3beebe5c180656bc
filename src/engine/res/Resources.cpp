/*
 * Finds resources on disk by their '/' paths. Loading and listing both pass IsSafePath first, then
 * Base, which picks the root or the replacement folder. Resolve then tries file names there, while
 * List reads the folder itself. Nothing is cached, so each call looks at the disk again.
 */
#include "engine/res/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

Resources::Resources(std::string root) : root_(std::move(root)) {}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // A backslash is a separator somewhere and a plain letter elsewhere; our
  // paths use '/', so one is refused outright rather than guessed at.
  if (path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
  // Refuse any ".." component.
  std::size_t start = 0;
  // Whole components are compared, so "a..b" passes. For "a/.." the parts are [0,1) and [2,4), and
  // the second is refused.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// One replacement is held at a time: a second call drops the first, and an empty folder turns it
// off.
void Resources::ReplaceFolder(std::string folder, std::string dir) {
  replacedFolder_ = std::move(folder);
  replacementDir_ = std::move(dir);
}

// With "levels" replaced, "levels/level_3" leaves "level_3", but "levels2/a" stays under the root
// because '/' must follow the match. The returned view points into path, so it must not outlive
// it.
std::pair<std::string, std::string_view> Resources::Base(std::string_view path) const {
  if (!replacedFolder_.empty() && path.size() >= replacedFolder_.size() &&
      path.compare(0, replacedFolder_.size(), replacedFolder_) == 0) {
    if (path.size() == replacedFolder_.size()) return {replacementDir_, std::string_view()};
    if (path[replacedFolder_.size()] == '/') return {replacementDir_, path.substr(replacedFolder_.size() + 1)};
  }
  return {root_, path};
}

std::optional<std::string> Resources::Resolve(std::string_view path) const {
  if (!IsSafePath(path)) return std::nullopt;
  const auto [dir, rest] = Base(path);
  // An empty folder would make the path relative to the working directory.
  if (dir.empty()) return std::nullopt;
  const fs::path base = fs::path(dir) / fs::path(std::string(rest));
  // The exact name wins over the added extensions.
  for (const char* ext : {"", ".json", ".txt"}) {
    fs::path candidate = base;
    candidate += ext;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

bool Resources::IsFolder() const {
  std::error_code ec;
  return !root_.empty() && fs::is_directory(root_, ec);
}

bool Resources::Exists(std::string_view path) const { return Resolve(path).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  if (!IsSafePath(path)) {
    Log::Error("Resources", "refused resource path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  const auto file = Resolve(path);
  if (!file) {
    Log::Error("Resources", "no resource \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open is caught here as well. An empty file sets the fail bit on text, not on in, and
  // loads as an empty string.
  if (!in.good() && !in.eof()) {
    Log::Error("Resources", "cannot read \"" + *file + "\"");
    return std::nullopt;
  }
  return text.str();
}

std::vector<std::string> Resources::List(std::string_view dir, std::string_view extension) const {
  std::vector<std::string> names;
  // Empty means the root itself, which IsSafePath would refuse.
  if (!dir.empty() && !IsSafePath(dir)) {
    Log::Error("Resources", "refused resource folder \"" + std::string(dir) + "\"");
    return names;
  }
  const auto [base, rest] = Base(dir);
  if (base.empty()) return names;
  std::error_code ec;
  // increment(ec): a folder that fails mid-listing must not throw.
  fs::directory_iterator it(fs::path(base) / fs::path(std::string(rest)), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // Kept apart from ec, so one unreadable entry is skipped without ending the listing.
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    const std::string name = it->path().filename().string();
    // The size test keeps the subtraction from wrapping on short names.
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
      names.push_back(name);
    }
  }
  // Directory iteration order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
