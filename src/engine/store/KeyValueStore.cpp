#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/PersistentFiles.h"
#include "engine/store/DataDir.h"

namespace engine {
namespace {

constexpr const char* kTag = "Store";
// Beside store.json: the temp file a save writes first, and the name a bad
// file is kept under.
constexpr const char* kTempInfix = ".tmp-";
constexpr const char* kAsideInfix = ".unreadable-";

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes beside the target, flushes, then renames over it: rename is atomic,
// so a reader (or the next start after a crash) sees the old file or the new.
bool ReplaceAtomically(const std::string& path, const std::string& text, std::string& error) {
  const std::string temp = path + kTempInfix + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (!ok) error = std::strerror(errno);
  // Some file systems report a failed write only here.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    if (ok) error = std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// A free name to keep a bad store file under: rename would replace a file
// set aside earlier in the same second.
std::string AsideName(const std::string& path) {
  const std::string base = path + kAsideInfix + std::to_string(std::time(nullptr));
  std::string name = base;
  std::error_code ec;
  // exists() is false on an error too; the rename then reports it.
  for (int n = 1; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Temp files of a writer killed mid-save: never complete enough to trust,
// so they only take up room. One process owns a data folder at a time.
void RemoveLeftovers(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string prefix = file.filename().string() + kTempInfix;
  std::error_code ec;
  std::filesystem::directory_iterator it(file.parent_path(), ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::error_code removeEc;
    std::filesystem::remove(it->path(), removeEc);
    if (!removeEc) Log::Info(kTag, "removed " + name + ", left by an interrupted save");
  }
}

}  // namespace

KeyValueStore::KeyValueStore(std::string dir) {
  if (dir.empty()) return;
  DataDir::Ensure(dir);
  path_ = (std::filesystem::path(dir) / "store.json").string();
  Load();
}

void KeyValueStore::Load() {
  RemoveLeftovers(path_);
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();

  std::map<std::string, std::string> loaded;
  bool readable = false;
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_object()) {
    readable = true;
    for (const auto& [key, value] : doc.items()) {
      if (!value.is_string()) {
        readable = false;
        break;
      }
      loaded[key] = value.get<std::string>();
    }
  }
  if (readable) {
    values_ = std::move(loaded);
    return;
  }
  // Keep the bad file for whoever wants to look at it; start empty.
  const std::string aside = AsideName(path_);
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::Error(kTag, "the store file " + path_ + " is unreadable and cannot be set aside (" + ec.message() +
                         "); starting empty");
    return;
  }
  Log::Error(kTag, "the store file " + path_ + " is unreadable; set aside as " + aside + ", starting empty");
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }
void KeyValueStore::DeleteKey(const std::string& key) { values_.erase(key); }
void KeyValueStore::DeleteAll() { values_.clear(); }

bool KeyValueStore::Save() {
  if (path_.empty()) return true;
  const nlohmann::json doc(values_);
  std::string error;
  // Values are the game's own text; a stray invalid byte must not stop the save.
  const std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!ReplaceAtomically(path_, text, error)) {
    Log::Error(kTag, "cannot write " + path_ + ": " + error);
    return false;
  }
  PersistentFiles::Flush();
  return true;
}

}  // namespace engine
