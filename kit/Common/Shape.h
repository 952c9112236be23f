#pragma once
// A small 2D grid of cells: recipes, crafting grids and label maps. Cell (i, j) is
// rows[i].cells[j]; the first index runs along the width (x), the second along the height (y),
// whatever the name "rows" suggests. Plain value type; any thread that owns it.
//
// Cells are read by operator()(i, j) and operator[](position); an index outside the grid
// throws std::out_of_range. A negative size counts as 0. T = bool is not
// supported (std::vector<bool> has no cell references).
//
// JSON: {"size": {"x": W, "y": H}, "rows": [{"cells": [...]}, ...]}.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace Lumo {

inline constexpr Engine::LogTag ShapeLog = GameLog("Shape");

template <class T>
class Shape {
  static_assert(!std::is_same_v<T, bool>, "Shape<bool> has no cell references");

public:
  struct Row {
    std::vector<T> cells;
    friend bool operator==(const Row&, const Row&) = default;
  };

  // A shape of that size with every cell T{}.
  explicit Shape(Engine::Int2 cells = {0, 0}) : size(cells) { Reset(T{}); }
  Shape(int width, int height) : Shape(Engine::Int2(width, height)) {}

  int Width() const { return size.x; }
  int Height() const { return size.y; }
  Engine::Int2 Size() const { return size; }
  const std::vector<Row>& Rows() const { return rows; }

  // The cell (i, j); throws std::out_of_range outside the shape.
  T& operator()(int i, int j) { return rows.at(CheckedColumn(i, j)).cells[j]; }
  const T& operator()(int i, int j) const { return rows.at(CheckedColumn(i, j)).cells[j]; }
  T& operator[](Engine::Int2 position) { return (*this)(position.x, position.y); }
  const T& operator[](Engine::Int2 position) const { return (*this)(position.x, position.y); }

  // Replaces the storage by Width() rows of Height() cells, every cell = defaultValue.
  void Reset(const T& defaultValue) {
    size = Engine::Int2(std::max(size.x, 0), std::max(size.y, 0));
    rows.assign(size.x, Row{std::vector<T>(size.y, defaultValue)});
  }

  // Width x height.
  int Count() const { return size.x * size.y; }

  // The number of cells for which selection(value) holds.
  template <class P>
  int Count(P&& selection) const {
    int count = 0;
    Foreach([&](int, int, const T& value) {
      if (std::invoke(selection, value)) ++count;
    });
    return count;
  }

  // Changes the size. The old content moves by the (non-negative) offset; only target cells
  // from the offset up to min(old size, new size) in each direction are filled from the old
  // cells, the rest are T{}. With offset (0, 0) every cell inside both sizes keeps its place.
  void ReSize(int width, int height, Engine::Int2 offset = {0, 0}) {
    std::vector<Row> old = std::move(rows);
    size = Engine::Int2(width, height);
    Reset(T{});
    if (old.empty()) return;
    const int oldW = static_cast<int>(old.size());
    const int oldH = static_cast<int>(old.front().cells.size());
    // A negative offset is outside the contract; the bounds on the old index keep it safe.
    for (int i = std::max(offset.x, 0); i < std::min(oldW, size.x) && i - offset.x < oldW; ++i)
      for (int r = std::max(offset.y, 0); r < std::min(oldH, size.y) && r - offset.y < oldH; ++r)
        rows[i].cells[r] = old[i - offset.x].cells[r - offset.y];
  }
  void ReSizeWidth(int width, Engine::Int2 offset = {0, 0}) { ReSize(width, size.y, offset); }
  void ReSizeHeight(int height, Engine::Int2 offset = {0, 0}) { ReSize(size.x, height, offset); }

  // onIE(i, j, value) for every cell: i in the outer loop, j in the inner, both ascending.
  template <class F>
  void Foreach(F&& onIE) const {
    for (int i = 0; i < size.x; ++i)
      for (int j = 0; j < size.y; ++j) std::invoke(onIE, i, j, rows[i].cells[j]);
  }

  friend bool operator==(const Shape& a, const Shape& b) {
    return a.size == b.size && a.rows == b.rows;
  }

  friend void to_json(nlohmann::json& json, const Shape& shape) {
    nlohmann::json rows = nlohmann::json::array();
    for (const Row& row : shape.rows) rows.push_back({{"cells", row.cells}});
    json = {{"size", {{"x", shape.size.x}, {"y", shape.size.y}}}, {"rows", std::move(rows)}};
  }

  // Reads a stored shape. Type errors throw nlohmann::json exceptions; rows that do not match
  // the stored size are logged and fitted to it (missing cells are T{}, extra ones dropped).
  friend void from_json(const nlohmann::json& json, Shape& shape) {
    const auto& size = json.at("size");
    shape = Shape(size.at("x").template get<int>(), size.at("y").template get<int>());
    const auto rows = json.find("rows");
    const std::size_t stored = rows == json.end() ? 0 : rows->size();
    bool fits = stored == static_cast<std::size_t>(shape.size.x);
    for (std::size_t i = 0; i < stored; ++i) {
      const auto cells = (*rows)[i].at("cells").template get<std::vector<T>>();
      fits = fits && cells.size() == static_cast<std::size_t>(shape.size.y);
      if (i >= shape.rows.size()) continue;
      const std::size_t n = std::min(cells.size(), shape.rows[i].cells.size());
      std::copy_n(cells.begin(), n, shape.rows[i].cells.begin());
    }
    if (!fits)
      ShapeLog.Error("stored rows do not match the size " +
                       std::to_string(shape.size.x) + "x" + std::to_string(shape.size.y));
  }

private:
  std::size_t CheckedColumn(int i, int j) const {
    if (i < 0 || j < 0 || i >= size.x || j >= size.y)
      throw std::out_of_range("Shape cell (" + std::to_string(i) + ", " + std::to_string(j) +
                              ") is outside " + std::to_string(size.x) + "x" +
                              std::to_string(size.y));
    return static_cast<std::size_t>(i);
  }

  Engine::Int2 size;
  std::vector<Row> rows;
};

}  // namespace Lumo
