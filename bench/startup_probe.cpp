// Loaded into the game by bench/startup (LD_PRELOAD): counts the frames the
// game presents, so the timing is read from outside and the game is measured
// as it ships. Each present writes its count and the monotonic time after it
// into the file named by MORVELINTA_PRESENT_PROBE, which the script reads.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

struct SDL_Renderer;

namespace {

// The file's layout, read by the script as three little-endian 64-bit words.
struct Record {
  std::uint64_t firstNs;  // monotonic time when the first present returned
  std::uint64_t count;    // frames presented so far
  std::uint64_t lastNs;   // monotonic time when the latest present returned
};

using PresentFunction = void (*)(SDL_Renderer*);

Record* MapRecord() {
  const char* path = std::getenv("MORVELINTA_PRESENT_PROBE");
  if (path == nullptr || path[0] == '\0') return nullptr;
  const int fd = ::open(path, O_RDWR | O_CREAT, 0644);
  if (fd < 0) return nullptr;
  if (::ftruncate(fd, sizeof(Record)) != 0) {
    ::close(fd);
    return nullptr;
  }
  void* p = ::mmap(nullptr, sizeof(Record), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  return p == MAP_FAILED ? nullptr : static_cast<Record*>(p);
}

std::uint64_t NowNs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(t.tv_nsec);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto real = reinterpret_cast<PresentFunction>(::dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static Record* const record = MapRecord();
  if (real != nullptr) real(renderer);
  if (record == nullptr) return;
  const std::uint64_t now = NowNs();
  if (record->count == 0) record->firstNs = now;
  record->lastNs = now;
  // The count last, so a reader that sees it sees the time written before it.
  std::atomic_thread_fence(std::memory_order_release);
  record->count = record->count + 1;
}
