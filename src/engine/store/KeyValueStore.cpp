#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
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

bool ReadAll(int fd, std::string& text) {
  char buffer[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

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
  // Without blocking, and checked before a byte is read: a pipe under this
  // name would hold the start until something wrote to it.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return;
  std::string text;
  // Why the file could not be read at all, if it could not.
  std::string failure;
  if (fd < 0) failure = std::string("cannot be opened: ") + std::strerror(errno);
  if (fd >= 0) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      refused_ = true;
      Log::Error(kTag, "the store file " + path_ +
                           " is not a regular file (a pipe, a device or a folder); it is left as it is and "
                           "nothing is saved this run");
      return;
    }
    if (!ReadAll(fd, text)) {
      failure = std::string("cannot be read: ") + std::strerror(errno);
      text.clear();
    }
    ::close(fd);
  }

  std::map<std::string, std::string> loaded;
  std::map<std::string, std::string> others;
  const JsonText::Parsed parsed = JsonText::Parse(text);
  const bool readable = parsed.value.is_object();
  if (readable) {
    for (const auto& [key, value] : parsed.value.items()) {
      if (value.is_string()) {
        loaded[key] = value.get<std::string>();
      } else {
        others[key] = value.dump();
      }
    }
  }
  if (readable) {
    values_ = std::move(loaded);
    others_ = std::move(others);
    if (!others_.empty()) {
      std::string keys;
      for (const auto& entry : others_) keys += (keys.empty() ? "\"" : ", \"") + entry.first + "\"";
      Log::Warning(kTag, "the store file " + path_ + " holds values that are not text under " + keys +
                             "; they are kept as they are");
    }
    return;
  }
  const std::string why = !failure.empty() ? failure
                          : parsed.Ok()    ? "not a JSON object"
                                           : "not valid JSON " + parsed.error;
  // Keep the bad file for whoever wants to look at it; start empty.
  const std::string aside = AsideName(path_);
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::Error(kTag, "the store file " + path_ + " is unreadable (" + why + ") and cannot be set aside (" +
                         ec.message() + "); starting empty");
    return;
  }
  Log::Error(kTag,
             "the store file " + path_ + " is unreadable (" + why + "); set aside as " + aside + ", starting empty");
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  others_.erase(key);
}
bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }
void KeyValueStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  others_.erase(key);
}
void KeyValueStore::DeleteAll() {
  values_.clear();
  others_.clear();
}

bool KeyValueStore::Save() {
  if (path_.empty()) return true;
  if (refused_) return false;
  nlohmann::json doc(values_);
  for (const auto& [key, text] : others_) doc[key] = nlohmann::json::parse(text, nullptr, false);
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
