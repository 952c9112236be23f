/*
 * Creates biome objects on demand and shares them through one process-wide cache. Create first
 * tries a lock-free read of the id's slot; on a miss it takes the lock, picks a class from the
 * table row's Type and publishes the new object in the slot. Each biome refers into the installed
 * list, so SetBiomeList has to drop the objects together with the list.
 */
#include "game/world/biome/Biome.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "game/world/biome/Biome_Desert.h"
#include "game/world/biome/Biome_Forest.h"
#include "game/world/biome/Biome_Grasslands.h"
#include "game/world/biome/Biome_Mountain.h"
#include "game/world/biome/Biome_MountainCold.h"
#include "game/world/biome/Biome_MountainHot.h"
#include "game/world/biome/Biome_MountainLow.h"
#include "game/world/biome/Biome_RiftValley.h"
#include "game/world/biome/Biome_Water.h"
#include "game/world/biome/NormalBiome.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {

namespace {

struct Cache {
  std::mutex mutex;
  std::shared_ptr<const Biome::BiomeList> list = std::make_shared<const Biome::BiomeList>();
  std::array<std::atomic<const Biome*>, Biome::CacheSize> slots{};
  // Holds the objects the slots point to; growing the vector moves only the pointers, so
  // references handed out by Create stay valid.
  std::vector<std::unique_ptr<Biome>> owned;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

using Factory = std::unique_ptr<Biome> (*)(std::uint32_t, const Table_Biome::BiomeConfig*);

template <class T>
std::unique_ptr<Biome> Make(std::uint32_t id, const Table_Biome::BiomeConfig* config) {
  return std::make_unique<T>(id, config);
}

const std::map<std::string, Factory, std::less<>>& Factories() {
  static const std::map<std::string, Factory, std::less<>> factories{
      {"Biome_Desert", &Make<Biome_Desert>},           {"Biome_Forest", &Make<Biome_Forest>},
      {"Biome_Grasslands", &Make<Biome_Grasslands>},   {"Biome_Mountain", &Make<Biome_Mountain>},
      {"Biome_MountainLow", &Make<Biome_MountainLow>}, {"Biome_RiftValley", &Make<Biome_RiftValley>},
      {"Biome_Water", &Make<Biome_Water>},             {"Biome_MountainCold", &Make<Biome_MountainCold>},
      {"Biome_MountainHot", &Make<Biome_MountainHot>}};
  return factories;
}

}  // namespace

// The table row is copied, while the attributes stay a reference into the cached list.
Biome::Biome(std::uint32_t id, const Table_Biome::BiomeConfig* config)
    : ID(id),
      biomeAttributes(AttributesFor(id)),
      biomeConfig(config ? std::optional(*config) : std::nullopt) {}

// A throw here leaves Create before anything is stored, so the slot stays empty and a later call
// tries again.
const BiomeAttributes& Biome::AttributesFor(std::uint32_t id) {
  // Called with the cache lock held, so the list cannot change meanwhile.
  const BiomeList& list = *TheCache().list;
  if (id >= list.size()) throw std::runtime_error(fmt::format("{0} => BiomeAttributes path not add", id));
  return list[std::min<std::size_t>(id, list.size() - 1)];
}

const Biome& Biome::Create(std::uint32_t id) {
  if (id >= CacheSize)
    throw std::out_of_range(fmt::format("{} => biome id beyond the {} biome slots", id, CacheSize));
  Cache& cache = TheCache();
  if (const Biome* biome = cache.slots[id].load(std::memory_order_acquire)) return *biome;
  std::lock_guard lock(cache.mutex);
  // Another thread may have filled the slot while this one waited; the mutex already orders the
  // two, so a relaxed load is enough.
  if (const Biome* biome = cache.slots[id].load(std::memory_order_relaxed)) return *biome;
  const Table_Biome::BiomeConfig* config = nullptr;
  if (const auto table = Lumo::TableCollection::Get<Table_Biome>()) config = table->OnGetBiomeConfig(id);
  Factory factory = &Make<NormalBiome>;
  if (config) {
    // Type "Desert" finds "Biome_Desert"; an unknown Type keeps the NormalBiome factory.
    const auto found = Factories().find("Biome_" + config->Type);
    if (found != Factories().end()) factory = found->second;
  }
  cache.owned.push_back(factory(id, config));
  // Pairs with the acquire load above, so a thread that sees the pointer without locking also sees
  // the finished object.
  cache.slots[id].store(cache.owned.back().get(), std::memory_order_release);
  return *cache.owned.back();
}

void Biome::SetBiomeList(std::shared_ptr<const BiomeList> list) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  for (auto& slot : cache.slots) slot.store(nullptr, std::memory_order_relaxed);
  // The biomes go before the list they refer into is released.
  cache.owned.clear();
  // A null argument becomes an empty list, so cache.list can be dereferenced without a check.
  cache.list = list ? std::move(list) : std::make_shared<const BiomeList>();
}

std::shared_ptr<const Biome::BiomeList> Biome::GetBiomeList() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.list;
}

}  // namespace Qub
