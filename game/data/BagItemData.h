#pragma once
// One stack in a slot. Slot arrays hold stacks by shared pointer (an empty slot is null), so a
// stack may be shared between the bag, the player record and the UI; ToolItemData adds wear.
// Saved as {"id", "count"} (plus "durable" for tools). Main thread, except copies made for the
// auto-save, which belong to whoever holds them.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Qub {

class BagItemData {
public:
  using Slots = std::vector<std::shared_ptr<BagItemData>>;

  std::uint32_t id = 255;  // 255 is air: nothing
  std::int32_t count = 0;

  BagItemData() = default;
  BagItemData(std::uint32_t itemId, std::int32_t amount) : id(itemId), count(amount) {}
  virtual ~BagItemData() = default;

  // A new stack equal to this one (a tool stays a tool); owned by the caller.
  virtual std::shared_ptr<BagItemData> Clone() const;
  // This stack's JSON form.
  virtual nlohmann::json ToJson() const;

  // Deep copies of the slots (empty slots stay empty).
  static Slots CloneSlots(const Slots& slots);
  // The slots as a JSON array, null for an empty slot.
  static nlohmann::json SlotsToJson(const Slots& slots);
  // Ids a stack may hold (the registry's range) and the most a stack may count.
  static constexpr std::int64_t MaxId = 1999;
  static constexpr std::int64_t MaxCount = 9999;

  // Slots read back; an object with "durable" becomes a ToolItemData. A stack whose id or count
  // is out of range becomes an empty slot (logged with `where`). Throws nlohmann::json
  // exceptions for other shapes.
  static Slots SlotsFromJson(const nlohmann::json& json, std::string_view where);
};

}  // namespace Qub
