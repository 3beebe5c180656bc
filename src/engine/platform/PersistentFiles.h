#pragma once

namespace engine {

// Where files must be handed on to stay after the program ends. On the desktop a file is kept
// once written; in the browser the data folder is a copy in memory of the page's persistent
// storage, which has to be told about each change.
class PersistentFiles {
 public:
  // Hands what was written under the persistent folder on to lasting storage.
  static void Flush();
};

}  // namespace engine
