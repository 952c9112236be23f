/*
 * Checks a two-dimensional grid whose first index runs along the width and whose second runs along
 * the height: cell access, counting, visiting order, resizing and JSON. Access outside the grid
 * throws, while stored rows that disagree with the stored size are logged and fitted to it.
 * Expected grids are built from lists of columns, so each inner list in a test is one value of the
 * first index.
 */
#include "kit/Common/Shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/log/Log.h"

namespace Lumo {
namespace {

// A shape from columns written left to right: columns[i][j] is cell (i, j).
Shape<int> FromColumns(const std::vector<std::vector<int>>& columns) {
  // The height comes from the first column, and the others must be at least as long because they
  // are read unchecked. An empty list gives a 0x0 shape without touching columns[0].
  Shape<int> shape(static_cast<int>(columns.size()),
                   columns.empty() ? 0 : static_cast<int>(columns[0].size()));
  for (int i = 0; i < shape.Width(); ++i)
    for (int j = 0; j < shape.Height(); ++j) shape(i, j) = columns[i][j];
  return shape;
}

TEST(Shape, NewShapesHoldDefaultsAndCountTheirCells) {
  Shape<std::uint32_t> shape(3, 2);
  EXPECT_EQ(shape.Width(), 3);
  EXPECT_EQ(shape.Height(), 2);
  EXPECT_EQ(shape.Rows().size(), 3u);  // the first index runs along the width
  EXPECT_EQ(shape.Rows()[0].cells.size(), 2u);
  EXPECT_EQ(shape.Count(), 6);
  EXPECT_EQ(shape.Count([](std::uint32_t v) { return v == 0; }), 6);
  shape(2, 1) = 7;
  shape[Engine::Int2(0, 1)] = 7;
  EXPECT_EQ(shape.Count([](std::uint32_t v) { return v == 7; }), 2);
  EXPECT_EQ(shape.Rows()[2].cells[1], 7u);
  shape.Reset(4);
  EXPECT_EQ(shape.Count([](std::uint32_t v) { return v == 4; }), 6);
}

TEST(Shape, CellsOutsideTheShapeAreAnError) {
  Shape<int> shape(2, 2);
  // 2 is the first index past the end, and -1 the last one before the start, tried once in either
  // direction.
  for (const Engine::Int2 p :
       {Engine::Int2(2, 0), Engine::Int2(0, 2), Engine::Int2(-1, 0), Engine::Int2(0, -1)})
    EXPECT_THROW(shape[p], std::out_of_range) << p.x << "," << p.y;
}

TEST(Shape, ForeachRunsWidthOuterHeightInner) {
  const Shape<int> shape = FromColumns({{1, 2}, {3, 4}});
  std::string order;
  shape.Foreach([&](int i, int j, int v) {
    order += std::to_string(i) + std::to_string(j) + "=" + std::to_string(v) + " ";
  });
  EXPECT_EQ(order, "00=1 01=2 10=3 11=4 ");
}

TEST(Shape, ReSizeKeepsOrMovesTheOldCells) {
  struct Case {
    int width, height;
    Engine::Int2 offset;
    std::vector<std::vector<int>> expected;
  };
  // With offset {1, 0} and a new width of 3, writing stops below x = min(2, 3) = 2. Old column {1,
  // 2} moves to x = 1, and {3, 4} would land on x = 2 and is dropped.
  const Case cases[] = {
      // Growing keeps the four old cells at their indices.
      {3, 3, {0, 0}, {{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}},
      // Shrinking keeps what lies inside both sizes.
      {1, 2, {0, 0}, {{1, 2}}},
      // An offset moves the content, filling only below min(old, new) size.
      {3, 3, {1, 0}, {{0, 0, 0}, {1, 2, 0}, {0, 0, 0}}},
      {3, 3, {0, 1}, {{0, 1, 0}, {0, 3, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    Shape<int> shape = FromColumns({{1, 2}, {3, 4}});
    shape.ReSize(c.width, c.height, c.offset);
    EXPECT_EQ(shape, FromColumns(c.expected))
        << c.width << "x" << c.height << " offset " << c.offset.x << "," << c.offset.y;
  }
  Shape<int> wide = FromColumns({{1, 2}, {3, 4}});
  wide.ReSizeWidth(3);
  EXPECT_EQ(wide, FromColumns({{1, 2}, {3, 4}, {0, 0}}));
  // The second call works on the result of the first: just j = 0 is left of every column, the
  // added one included.
  wide.ReSizeHeight(1);
  EXPECT_EQ(wide, FromColumns({{1}, {3}, {0}}));
}

TEST(Shape, JsonRoundTripUsesSizeAndRows) {
  Shape<std::uint32_t> shape(2, 3);
  shape(1, 2) = 17;
  const nlohmann::json json = shape;
  EXPECT_EQ(json["size"], (nlohmann::json{{"x", 2}, {"y", 3}}));
  // The JSON nests like the shape: rows is indexed by x and cells by y, so cell (1, 2) is the
  // third number of the second row.
  EXPECT_EQ(json["rows"][1]["cells"], (nlohmann::json{0, 0, 17}));
  EXPECT_EQ(json.get<Shape<std::uint32_t>>(), shape);
}

TEST(Shape, StoredRowsThatDoNotFitTheSizeAreLoggedAndFitted) {
  const auto json = nlohmann::json::parse(
      R"({"size": {"x": 2, "y": 2},
          "rows": [{"cells": [1, 2, 9]}, {"cells": [3]}, {"cells": [5, 5]}]})");
  Engine::LogCapture capture;
  const auto shape = json.get<Shape<int>>();
  // The surplus 9 and the third row are dropped, and the missing cell of the second row becomes 0.
  // There is one message for the whole shape, not one per row.
  EXPECT_EQ(shape, FromColumns({{1, 2}, {3, 0}}));
  EXPECT_EQ(capture.Count("[Shape]: stored rows do not match the size 2x2"), 1);
  // A missing size cannot be repaired from the rows, so it is an error.
  EXPECT_THROW(nlohmann::json::parse(R"({"rows": []})").get<Shape<int>>(),
               nlohmann::json::exception);
}

}  // namespace
}  // namespace Lumo
