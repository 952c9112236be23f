/*
 * Draws tiny icons in memory, turns them into box meshes with VoxelizeTexture2D and compares the
 * result with hand-worked vertices, indices, normals and colours. A pixel with alpha above zero
 * becomes one box of 24 vertices and 36 indices, so most expected numbers are multiples of these.
 * Several cases then hand the same mesh and icon to GenerateTextureMap, which returns a
 * one-pixel-wide palette and writes UV0 into the mesh, so voxelizing has to come first.
 */
#include "game/blocks/VoxelUtil.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/log/Log.h"

namespace Qub {
namespace {

using Engine::Color32;
using Engine::Texture2D;
using Engine::Vec2;
using Engine::Vec3;

const Color32 Red(255, 0, 0, 255);
const Color32 Blue(0, 0, 255, 255);
const Color32 Clear(0, 0, 0, 0);

// A texture of the pixels, bottom row first.
std::unique_ptr<Texture2D> Picture(int w, int h, const std::vector<Color32>& pixels) {
  auto texture = std::make_unique<Texture2D>(w, h);
  // Pixel (x, y) is entry y * w + x, so in a 2 x 2 picture entries 0 and 1 are the lower row.
  texture->SetPixels(pixels);
  return texture;
}

// Every triangle of box b turns the same way as seen along its vertices' normal.
void ExpectFacesTurnAlongTheirNormals(const Engine::Mesh& mesh) {
  const auto& v = mesh.GetVertices();
  const auto& n = mesh.GetNormals();
  const auto& t = mesh.GetTriangles(0);
  // Written as i + 2 < size because size is unsigned: size - 2 would wrap to a huge number on an
  // empty list.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    // The cross product of two edges points to the side the winding faces. For the first triangle
    // (3, 1, 0) of the one-box mesh the edges are (1, 0, 2) and (0, 0, 2), the cross is (0, -2,
    // 0), and its dot with the down normal is 2.
    const Vec3 cross = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    EXPECT_GT(glm::dot(cross, n[t[i]]), 0) << "triangle " << i / 3;
    // A triangle that borrowed a vertex from a neighbouring face would carry two different normals
    // and fail here.
    EXPECT_EQ(n[t[i]], n[t[i + 1]]);
    EXPECT_EQ(n[t[i]], n[t[i + 2]]);
  }
}

// Left pixel red, right pixel clear: one box in the left half, coloured by a 1 x 1 palette.
TEST(VoxelUtilTest, TwoByOneIconWithOneOpaquePixel) {
  auto icon = Picture(2, 1, {Red, Clear});
  // With a scale of 1 every corner is exact in binary, so the vertices can be compared with == and
  // need no tolerance.
  const float s = 1;
  auto mesh = VoxelUtil::VoxelizeTexture2D(*icon, false, s);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(icon->GetFilterMode(), Engine::FilterMode::Point);

  // Corners of the one box: x -1..0, y -0.5..0.5, z -1..1.
  const Vec3 c0(-1, -0.5f, 1), c1(0, -0.5f, 1), c2(0, -0.5f, -1), c3(-1, -0.5f, -1);
  const Vec3 c4(-1, 0.5f, 1), c5(0, 0.5f, 1), c6(0, 0.5f, -1), c7(-1, 0.5f, -1);
  // Four vertices per face, in the order down, left, front, back, right, up. Each corner appears
  // three times, once for each face it touches, because each copy needs its own normal.
  const std::vector<Vec3> vertices = {c0, c1, c2, c3, c7, c4, c0, c3, c4, c5, c1, c0,
                                      c6, c7, c3, c2, c5, c6, c2, c1, c7, c6, c5, c4};
  EXPECT_EQ(mesh->GetVertices(), vertices);
  const Vec3 down(0, -1, 0), left(-1, 0, 0), front(0, 0, 1), back(0, 0, -1), right(1, 0, 0),
      up(0, 1, 0);
  std::vector<Vec3> normals;
  for (const Vec3 face : {down, left, front, back, right, up}) normals.insert(normals.end(), 4, face);
  EXPECT_EQ(mesh->GetNormals(), normals);
  // Face k uses 4k plus 3, 1, 0, 3, 2, 1; the down face is k = 0 and the left face k = 1, which
  // gives 7, 5, 4, 7, 6, 5.
  const std::vector<uint32_t> firstFaces = {3, 1, 0, 3, 2, 1, 7, 5, 4, 7, 6, 5};
  // Six faces of two triangles give 36 indices. This must be an ASSERT, since std::equal below
  // reads twelve of them without checking the length.
  ASSERT_EQ(mesh->GetTriangles(0).size(), 36u);
  EXPECT_TRUE(std::equal(firstFaces.begin(), firstFaces.end(), mesh->GetTriangles(0).begin()));
  EXPECT_EQ(mesh->GetTriangles(0).back(), 21u);  // top face: (23, 21, 20), (23, 22, 21)
  ExpectFacesTurnAlongTheirNormals(*mesh);
  EXPECT_TRUE(mesh->GetColors().empty());

  auto palette = VoxelUtil::GenerateTextureMap(mesh.get(), icon.get());
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->GetWidth(), 1);
  EXPECT_EQ(palette->GetHeight(), 1);
  EXPECT_EQ(palette->GetPixel(0, 0), Red);
  EXPECT_EQ(palette->GetFilterMode(), Engine::FilterMode::Point);
  // V is the middle of the palette row, (row + 0.5) / height, so a single row gives 0.5.
  EXPECT_EQ(mesh->GetUV0(), std::vector<Vec2>(24, Vec2(0, 0.5f)));
}

TEST(VoxelUtilTest, GameScaleSpansTheIconAroundTheOrigin) {
  auto icon = Picture(2, 1, {Red, Clear});
  auto mesh = VoxelUtil::VoxelizeTexture2D(*icon, false, 0.01f);
  EXPECT_EQ(mesh->GetVertexCount(), 24);
  // The left pixel starts at (0 - 1) * 0.01, half the icon's width left of the origin. The
  // tolerance is there because 0.01 has no exact float value.
  EXPECT_NEAR(mesh->GetBounds().GetMin().x, -0.01f, 1e-7f);
  EXPECT_NEAR(mesh->GetBounds().GetMax().x, 0, 1e-7f);
  EXPECT_NEAR(mesh->GetBounds().GetMin().y, -0.005f, 1e-7f);
  EXPECT_NEAR(mesh->GetBounds().GetMax().y, 0.005f, 1e-7f);
  EXPECT_NEAR(mesh->GetBounds().GetMin().z, -0.01f, 1e-7f);
  EXPECT_NEAR(mesh->GetBounds().GetMax().z, 0.01f, 1e-7f);
}

// Bottom row red, blue; top row clear, red. Boxes follow the opaque pixels bottom row first;
// colours get palette rows in order of first appearance.
TEST(VoxelUtilTest, TwoByTwoIconWithTwoColours) {
  auto icon = Picture(2, 2, {Red, Blue, Clear, Red});
  const float s = 0.5f;
  auto mesh = VoxelUtil::VoxelizeTexture2D(*icon, true, s);
  ASSERT_EQ(mesh->GetVertexCount(), 72);
  const auto& v = mesh->GetVertices();
  // c0 of each box: (j - 1, i - 1) * s at depth +s.
  EXPECT_EQ(v[0], Vec3(-0.5f, -0.5f, 0.5f));
  // Boxes start at vertices 0, 24 and 48. The clear pixel takes no slot, otherwise the upper-right
  // box would start at 72.
  EXPECT_EQ(v[24], Vec3(0, -0.5f, 0.5f));
  EXPECT_EQ(v[48], Vec3(0, 0, 0.5f));
  EXPECT_EQ(v[48 + 23], Vec3(0, 0.5f, 0.5f));  // the top face's c4 of the upper-right box
  const auto& t = mesh->GetTriangles(0);
  ASSERT_EQ(t.size(), 108u);
  // The second box repeats the first box's index pattern with 24 added: 3, 1, 0 becomes 27, 25,
  // 24.
  EXPECT_EQ(std::vector<uint32_t>(t.begin() + 36, t.begin() + 42),
            (std::vector<uint32_t>{27, 25, 24, 27, 26, 25}));
  ExpectFacesTurnAlongTheirNormals(*mesh);

  // Per-vertex colours follow the boxes' pixels.
  ASSERT_EQ(mesh->GetColors().size(), 72u);
  EXPECT_EQ(mesh->GetColors()[0], Engine::Color(1, 0, 0, 1));
  EXPECT_EQ(mesh->GetColors()[24], Engine::Color(0, 0, 1, 1));
  EXPECT_EQ(mesh->GetColors()[71], Engine::Color(1, 0, 0, 1));

  auto palette = VoxelUtil::GenerateTextureMap(mesh.get(), icon.get());
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->GetWidth(), 1);
  // Red occurs in two pixels but gets one row, so three boxes need only two.
  ASSERT_EQ(palette->GetHeight(), 2);
  EXPECT_EQ(palette->GetPixel(0, 0), Red);
  EXPECT_EQ(palette->GetPixel(0, 1), Blue);
  // With two rows the centres are 0.5 / 2 = 0.25 for red and 1.5 / 2 = 0.75 for blue; the third
  // box is red again and returns to 0.25.
  std::vector<Vec2> uvs(24, Vec2(0, 0.25f));
  uvs.insert(uvs.end(), 24, Vec2(0, 0.75f));
  uvs.insert(uvs.end(), 24, Vec2(0, 0.25f));
  EXPECT_EQ(mesh->GetUV0(), uvs);
}

TEST(VoxelUtilTest, FullyTransparentIconGivesAnEmptyModel) {
  // The third pixel has colour but zero alpha, which shows that alpha alone decides whether a box
  // is made.
  auto icon = Picture(2, 2, {Clear, Clear, Color32(9, 9, 9, 0), Clear});
  auto mesh = VoxelUtil::VoxelizeTexture2D(*icon, true, 0.01f);
  EXPECT_EQ(mesh->GetVertexCount(), 0);
  EXPECT_TRUE(mesh->GetTriangles(0).empty());
  EXPECT_TRUE(mesh->GetColors().empty());
  auto palette = VoxelUtil::GenerateTextureMap(mesh.get(), icon.get());
  // An empty model still gets a palette object, with height 0; null is kept for a missing
  // argument.
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->GetWidth(), 1);
  EXPECT_EQ(palette->GetHeight(), 0);
  EXPECT_TRUE(mesh->GetUV0().empty());
}

TEST(VoxelUtilTest, MissingMeshOrTextureGivesNoPalette) {
  auto icon = Picture(1, 1, {Red});
  auto mesh = VoxelUtil::VoxelizeTexture2D(*icon, false, 0.01f);
  EXPECT_EQ(VoxelUtil::GenerateTextureMap(nullptr, icon.get()), nullptr);
  EXPECT_EQ(VoxelUtil::GenerateTextureMap(mesh.get(), nullptr), nullptr);
  // The refused calls must leave the mesh as it was, without texture coordinates.
  EXPECT_TRUE(mesh->GetUV0().empty());
}

// A full 16 x 16 icon stays on 16-bit indices; one past 32766 vertices switches to 32-bit and
// keeps every index.
TEST(VoxelUtilTest, LargeModelsSwitchTo32BitIndices) {
  Texture2D small(16, 16);
  small.SetPixels(std::vector<Color32>(256, Red));
  auto full = VoxelUtil::VoxelizeTexture2D(small, false, 0.01f);
  EXPECT_EQ(full->GetVertexCount(), 6144);
  EXPECT_EQ(full->GetIndexFormat(), Engine::IndexFormat::UInt16);

  // 1365 boxes are 32760 vertices; 1366 are 32784.
  for (const auto& [boxes, format] : {std::pair{1365, Engine::IndexFormat::UInt16},
                                      std::pair{1366, Engine::IndexFormat::UInt32}}) {
    Texture2D strip(boxes, 1);
    strip.SetPixels(std::vector<Color32>(static_cast<size_t>(boxes), Blue));
    auto mesh = VoxelUtil::VoxelizeTexture2D(strip, false, 0.01f);
    EXPECT_EQ(mesh->GetIndexFormat(), format) << boxes << " boxes";
    EXPECT_EQ(mesh->GetTriangles(0).size(), static_cast<size_t>(boxes) * 36);
    // The last index is the last box's first vertex plus 21, that is (boxes - 1) * 24 + 21. For
    // 1366 boxes this is 32781.
    EXPECT_EQ(mesh->GetTriangles(0).back(), static_cast<uint32_t>(boxes * 24 - 3));
  }
}

// Write callback for stb: context is the byte vector passed to the writer, and data is appended so
// that successive pieces would stay in order.
void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// An icon stored without alpha still voxelizes (every pixel opaque), with the import warning.
TEST(VoxelUtilTest, IconWithoutAlphaIsWarnedAbout) {
  const std::uint8_t rgb[] = {255, 0, 0, 0, 255, 0};  // 2 x 1: red, green
  std::vector<std::uint8_t> png;
  // Three channels per pixel and a row stride of 2 * 3 = 6 bytes; stb returns 0 when writing
  // fails.
  ASSERT_NE(stbi_write_png_to_func(AppendBytes, &png, 2, 1, 3, rgb, 6), 0);
  auto icon = Texture2D::FromPNG(png, "rgb icon");
  ASSERT_TRUE(icon);
  // Confirms that decoding kept the image without alpha, as the warning below depends on it.
  EXPECT_EQ(icon->GetFormat(), Engine::TextureFormat::RGB24);
  Engine::LogCapture log;
  auto mesh = VoxelUtil::VoxelizeTexture2D(*icon, false, 0.01f);
  EXPECT_EQ(mesh->GetVertexCount(), 48);
  EXPECT_EQ(log.Count(
                "<color=#FFFF00><b>For best results, set sprite format to RGBA32 from Import Settings</b></color>"),
            1);

  auto rgba = Picture(1, 1, {Red});
  VoxelUtil::VoxelizeTexture2D(*rgba, false, 0.01f);
  // The same capture is still running, so a count that stays at 1 means the RGBA icon added no
  // warning.
  EXPECT_EQ(log.Count("For best results"), 1);
}

}  // namespace
}  // namespace Qub
