/*
 * Sets the heap's limits through glibc's mallopt and returns free pages with malloc_trim.
 */
#include "engine/core/Allocator.h"

#include <malloc.h>

namespace Engine {

void Allocator::Configure() {
  mallopt(M_ARENA_MAX, ArenaCount);
  mallopt(M_TRIM_THRESHOLD, KeptTop);
  mallopt(M_MMAP_THRESHOLD, MappedFrom);
}

bool Allocator::Trim() { return malloc_trim(0) != 0; }

}  // namespace Engine
