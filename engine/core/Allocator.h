#pragma once
// The process's heap, kept close to what it holds. By default glibc gives threads arenas of
// their own (up to eight per core), and memory freed in one stays there, so a pool of workers
// that build and drop megabytes of meshes holds tens of megabytes it no longer uses; and it
// hands the top of the heap back to the kernel at almost every large free, so the next
// allocation of that size takes fresh pages again (half the cost of a voxel model). Configure
// caps the arenas and lets the heap keep its free top; Trim, called about once a second, gives
// the kernel every whole free page.

namespace Engine {

class Allocator {
public:
  // The most arenas the heap makes.
  static constexpr int ArenaCount = 2;
  // Free bytes the top of the heap keeps before a free hands them back by itself.
  static constexpr int KeptTop = 16 << 20;
  // Blocks from this size on are mapped on their own (and unmapped when freed).
  static constexpr int MappedFrom = 4 << 20;

  // Sets the three limits above. Main thread, once, before other threads start (arenas already
  // made stay).
  static void Configure();
  // Returns the free pages of every arena to the kernel; true when any went back. Any thread;
  // other threads' allocations wait while their arena is walked.
  static bool Trim();
};

}  // namespace Engine
