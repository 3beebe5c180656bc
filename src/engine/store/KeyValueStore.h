#pragma once

#include <map>
#include <string>

namespace engine {

// The key-value store of strings. It lives in <dir>/store.json, a JSON object
// of string keys to string values. Save() replaces the file atomically, so
// after a crash at any moment it holds the old or the new content, never a
// mix. A file that cannot be read is set aside (store.json.unreadable-<time>)
// and the store starts empty. A store made with an empty dir lives in memory only.
class KeyValueStore {
 public:
  explicit KeyValueStore(std::string dir);

  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes to disk; false (with a log line) when that failed.
  bool Save();

  // Empty for a store in memory.
  const std::string& FilePath() const { return path_; }

 private:
  void Load();

  std::string path_;
  std::map<std::string, std::string> values_;
};

}  // namespace engine
