#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A whole file's bytes in memory, without a copy where the system allows:
// mapped on the desktop (pages come from the system's file cache when first
// touched and are given back when the mapping goes), read in one read in the
// browser's file system. Writes to the bytes (unless opened whole) stay in
// this process.
class MappedFile {
 public:
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Null, with the reason in error, when the file cannot be opened or read.
  // With whole, every page is read in at once, for a caller that will read
  // them all (cheaper than a fault a page), and the bytes are read-only.
  static std::unique_ptr<MappedFile> Open(const std::string& path, std::string& error, bool whole = false);

  std::uint8_t* Data() { return data_; }
  const std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  MappedFile() = default;

  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
};

}  // namespace engine
