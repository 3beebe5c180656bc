#pragma once

#include <map>
#include <string>

namespace engine {

// The key-value store of strings. It lives in <dir>/store.json, a JSON object
// of string keys to string values. Save() replaces the file atomically, so
// after a crash at any moment it holds the old or the new content, never a
// mix. A file that cannot be read is set aside (store.json.unreadable-<time>)
// and the store starts empty. Values that are not text (someone else's, or
// added by hand) are neither read nor dropped: each save writes them back as
// they were, until the game sets a text under that key. A store.json that is
// not a regular file (a pipe, a device, a folder) is never read nor written
// over: the store then lives in memory. A store made with an empty dir lives
// in memory only.
class KeyValueStore {
 public:
  explicit KeyValueStore(std::string dir);

  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes to disk; false (with a log line) when that failed, and false
  // when the file was refused at load (said once, then).
  bool Save();

  // Empty for a store in memory.
  const std::string& FilePath() const { return path_; }

 private:
  void Load();

  std::string path_;
  std::map<std::string, std::string> values_;
  // Values that are not text, as compact JSON, written back on each save.
  std::map<std::string, std::string> others_;
  // store.json was not a regular file: leave it alone.
  bool refused_ = false;
};

}  // namespace engine
