/*
 * Gives a file's bytes an owner. Open closes its descriptor before returning, since a mapping
 * outlives it, and the destructor frees the bytes the way mapped_ says they were obtained.
 */
#include "engine/res/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

MappedFile::~MappedFile() {
  if (data_ == nullptr) return;
  if (mapped_) {
    munmap(data_, size_);
  } else {
    delete[] data_;
  }
}

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path, std::string& error, bool whole) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  // A folder can be opened read-only too, so the type is tested before st_size is taken as a byte
  // count.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a readable file";
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<MappedFile> file(new MappedFile());
  file->size_ = static_cast<std::size_t>(info.st_size);
  // mmap rejects a zero length, so an empty file succeeds here with null data.
  if (file->size_ == 0) {
    ::close(fd);
    return file;
  }
#if defined(__EMSCRIPTEN__)
  // The browser's file system would copy a mapping anyway: one read.
  (void)whole;
  file->data_ = new std::uint8_t[file->size_];
  std::size_t got = 0;
  // read may return less than asked; 0 before the full size means the file shrank.
  while (got < file->size_) {
    const ssize_t n = ::read(fd, file->data_ + got, file->size_ - got);
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "shorter than its size";
      ::close(fd);
      return nullptr;
    }
    got += static_cast<std::size_t>(n);
  }
#else
  // Populating a writable private mapping would copy every page: whole ones are read-only.
  void* at = whole ? mmap(nullptr, file->size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0)
                   : mmap(nullptr, file->size_, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  if (at == MAP_FAILED) {
    error = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  file->data_ = static_cast<std::uint8_t*>(at);
  // Set only on success: after a failed mmap data_ is still null, so the destructor unmaps
  // nothing.
  file->mapped_ = true;
#endif
  ::close(fd);
  return file;
}

}  // namespace engine
