/*
 * Loads the item and smelter rows, finds them by ID, and turns an item's recipe text into a grid
 * on first request. Split cuts the text into lines and cells, ParseRecipe fills the grid from
 * them, and GetCraftTableShape keeps the result under the text, so items with equal text share one
 * grid.
 */
#include "game/tables/Table_Item.h"

#include <stdexcept>
#include <string_view>

#include "kit/Common/MathUtility.h"
#include "kit/Excel/JsonFields.h"

namespace Qub {
namespace {

// Keeps empty parts, so an empty text gives one empty part and the result always has a front(),
// which ParseRecipe relies on. The parts are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The lines "5,5" and "7" give a 2 by 2 shape: 5 at (0, 0) and (0, 1), 7 at (1, 0), and 255 left
// at (1, 1).
Lumo::Shape<std::uint32_t> ParseRecipe(const Table_Item::ItemConfig& config) {
  const auto recipeError = [&](const std::string& problem) {
    return std::invalid_argument("[Table]: recipe of item " + std::to_string(config.ID) + " " +
                                 problem);
  };
  const std::vector<std::string_view> lines = Split(config.Froms, '\n');
  const int height = static_cast<int>(Split(lines.front(), ',').size());
  Lumo::Shape<std::uint32_t> shape(static_cast<int>(lines.size()), height);
  shape.Reset(255);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::vector<std::string_view> cells = Split(lines[i], ',');
    if (static_cast<int>(cells.size()) > height)
      throw recipeError("has more cells in line " + std::to_string(i) + " than in the first");
    for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
      try {
        shape(i, j) = Lumo::MathUtility::Parse<std::uint32_t>(cells[j]);
      } catch (const std::exception& e) {
        throw recipeError("has a cell that is no item id: \"" + std::string(cells[j]) + "\" (" +
                          e.what() + ")");
      }
    }
  }
  return shape;
}

}  // namespace

void Table_Item::FromJson(const nlohmann::json& object) { Lumo::JsonFields::Read(object, *this); }

const Table_Item::ItemConfig* Table_Item::OnGetItemConfig(std::uint32_t key) const {
  return itemCache.Find(allItemConfigs, key);
}

const Table_Item::SmelterConfig* Table_Item::OnGetSmelterConfig(std::uint32_t key) const {
  return smelterCache.Find(allSmelterConfigs, key);
}

const Lumo::Shape<std::uint32_t>& Table_Item::GetCraftTableShape(const ItemConfig& config) const {
  // Held through the parse, so no other thread searches the map while it grows. Growth doesn't
  // move an unordered_map's elements, which keeps references handed out earlier valid.
  std::scoped_lock lock(shapeMutex);
  if (const auto hit = shapeCache.find(config.Froms); hit != shapeCache.end()) return hit->second;
  // The parse runs before the insertion, so a recipe that throws leaves nothing cached and throws
  // again on the next call.
  return shapeCache.emplace(config.Froms, ParseRecipe(config)).first->second;
}

}  // namespace Qub
