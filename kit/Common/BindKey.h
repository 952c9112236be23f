#pragma once
// Identifies callback registrations on the bindable values. std::function cannot be compared,
// so a registration is found again by its key: either the fresh key RegistBindAction hands out,
// or a key the caller chooses (usually the listener's address) and may use for several
// registrations.

#include <atomic>
#include <cstdint>

namespace Lumo {

class BindKey {
public:
  BindKey() = default;
  // A key chosen by the caller: registrations made with the same owner share it.
  BindKey(const void* chosen) : owner(chosen) {}

  // A key no other registration has. Any thread.
  static BindKey Fresh() {
    static std::atomic<std::uint64_t> next{1};
    BindKey key;
    key.serial = next.fetch_add(1, std::memory_order_relaxed);
    return key;
  }

  friend bool operator==(const BindKey&, const BindKey&) = default;

private:
  const void* owner = nullptr;
  std::uint64_t serial = 0;
};

}  // namespace Lumo
