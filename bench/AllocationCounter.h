#pragma once

// Counts heap allocations while `counting` is on, by replacing the global
// operator new. Include it in exactly one file of a benchmark program.
#include <cstdlib>
#include <new>

namespace allocation_counter {

inline bool counting = false;
inline long allocations = 0;

}  // namespace allocation_counter

// GCC cannot see that this new and delete are a malloc/free pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  if (allocation_counter::counting) ++allocation_counter::allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t align) {
  if (allocation_counter::counting) ++allocation_counter::allocations;
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
