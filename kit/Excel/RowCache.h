#pragma once
// The lookup cache of one row list of a table: rows by key, built on demand. A hit is served
// from the cache; a miss scans the rows and caches the row when exactly one has the key, caches
// nothing when none has it, and throws std::runtime_error when several share it (an error of
// the table data). The cache remembers row indices and checks the row's key on every hit, so a
// list changed after a lookup is scanned again rather than misread. Any thread (a mutex guards
// the cache); the rows themselves must not change while lookups run.

#include <cstddef>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Lumo {

template <class Key, class Row>
class RowCache {
public:
  // table and key only name the rows in the duplicate-key error.
  RowCache(Key Row::*field, std::string_view table, std::string_view key)
      : keyField(field), tableName(table), keyName(key) {}

  // The row of rows whose key field equals key, or null; points into rows.
  const Row* Find(const std::vector<Row>& rows, Key key) const {
    std::scoped_lock lock(mutex);
    if (const auto hit = cache.find(key); hit != cache.end()) {
      if (hit->second < rows.size() && rows[hit->second].*keyField == key)
        return &rows[hit->second];
      cache.erase(hit);
    }
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].*keyField != key) continue;
      if (found)
        throw std::runtime_error("[Table]: " + tableName + " has more than one row with " +
                                 keyName + " " + std::to_string(+key));
      found = i;
    }
    if (!found) return nullptr;
    cache.emplace(key, *found);
    return &rows[*found];
  }

private:
  Key Row::*keyField;
  std::string tableName;
  std::string keyName;
  mutable std::mutex mutex;
  mutable std::unordered_map<Key, std::size_t> cache;
};

}  // namespace Lumo
