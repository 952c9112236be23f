#pragma once
// Counts the allocations of a benchmark program: every operator new, in all and on the calling
// thread (a frame's own allocations, apart from the loading threads'). It replaces the global
// operator new and delete, so include it in one source file of a benchmark program only.

#include <atomic>
#include <cstddef>
#include <new>

namespace BenchAlloc {

inline std::atomic<long long> all{0};
inline thread_local long long mine = 0;

// Allocations so far in the whole program, and on the calling thread.
inline long long All() { return all.load(std::memory_order_relaxed); }
inline long long ThisThread() { return mine; }

}  // namespace BenchAlloc

// glibc's own entry points, so the compiler does not take the pair for malloc and free under
// other names.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void __libc_free(void* p);

void* operator new(std::size_t size) {
  BenchAlloc::all.fetch_add(1, std::memory_order_relaxed);
  ++BenchAlloc::mine;
  if (void* p = __libc_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
