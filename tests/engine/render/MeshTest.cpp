/*
 * Checks the rules a Mesh keeps on its data, and that its index formats draw alike. Bad triangle
 * lists and formats are refused with a log message and the earlier data stays, so the tests open a
 * LogCapture before the calls and count the messages. Data set on the mesh stays on the CPU side
 * until Upload, which is where streams of the wrong length are dropped. The tests that upload or
 * draw need an offscreen context made on the same thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <thread>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TestScene.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace Engine;

void FillTriangle(Mesh& mesh) { mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, -3}}); }

TEST(MeshTest, BoundsHoldEveryVertex) {
  Mesh mesh("tri");
  FillTriangle(mesh);
  EXPECT_EQ(mesh.GetBounds().GetMin(), Vec3(0, 0, -3));
  EXPECT_EQ(mesh.GetBounds().GetMax(), Vec3(1, 2, 0));
  // An empty mesh has bounds of size zero rather than the old ones, and still has one sub-mesh.
  mesh.Clear();
  EXPECT_EQ(mesh.GetBounds().GetSize(), Vec3(0));
  EXPECT_EQ(mesh.GetSubMeshCount(), 1);
}

TEST(MeshTest, TrianglesPastTheVerticesOrSubMeshesAreRefused) {
  LogCapture log;
  Mesh mesh("tri");
  FillTriangle(mesh);
  mesh.SetSubMeshCount(2);
  mesh.SetTriangles({0, 1, 2}, 1);
  mesh.SetTriangles({0, 1, 3}, 0);  // index 3 of 3 vertices
  mesh.SetTriangles({0, 1, 2}, 2);  // no third sub-mesh
  EXPECT_TRUE(mesh.GetTriangles(0).empty());
  EXPECT_EQ(mesh.GetTriangles(1), (std::vector<std::uint32_t>{0, 1, 2}));
  // Reading a sub-mesh past the count gives an empty list, not an error. The same holds for
  // sub-mesh 1 once the count shrinks to 1 below.
  EXPECT_TRUE(mesh.GetTriangles(2).empty());
  EXPECT_EQ(log.Count("index 3 past 3 vertices"), 1);
  EXPECT_EQ(log.Count("sub-mesh 2 of 2"), 1);
  mesh.SetSubMeshCount(1);
  EXPECT_TRUE(mesh.GetTriangles(1).empty());
}

TEST(MeshTest, StreamsOfTheWrongLengthAreLeftOutAndOffThreadUploadsRefused) {
  EngineTest::OffscreenContext context;
  ASSERT_TRUE(context.Ready());
  LogCapture log;
  Mesh mesh("tri");
  FillTriangle(mesh);
  mesh.SetTriangles({0, 1, 2}, 0);
  // Accepted here without complaint; the length is compared with the vertex count only at the
  // upload.
  mesh.SetColors({Color(1, 0, 0), Color(0, 1, 0)});  // two colours for three vertices
  mesh.SetUV2({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  // The worker is joined before the checks, so its refused upload is over. No stream has been
  // uploaded by then, and the mesh can still be uploaded from the main thread.
  std::thread worker([&] { mesh.Upload(); });
  worker.join();
  EXPECT_EQ(mesh.GetUploadedStreams(), 0u);
  EXPECT_EQ(log.Count("upload off the main thread refused"), 1);
  mesh.Upload();
  // Position and UV2 go up, while the short colour stream is left out without stopping the rest.
  EXPECT_EQ(mesh.GetUploadedStreams(), unsigned(kStreamPosition | kStreamUV2));
  EXPECT_EQ(log.Count("has 2 entries for 3 vertices"), 1);
}

TEST(MeshTest, SixteenBitIndicesRefuseIndicesPast65535) {
  LogCapture log;
  Mesh mesh("big");
  // With 70000 vertices the index 65536 is within the vertices, so only the index format can be
  // the reason to refuse it.
  mesh.SetVertices(std::vector<Vec3>(70000, Vec3(0)));
  EXPECT_EQ(mesh.GetIndexFormat(), IndexFormat::UInt32);
  mesh.SetTriangles({0, 1, 65536}, 0);
  mesh.SetIndexFormat(IndexFormat::UInt16);  // refused: 65536 does not fit
  EXPECT_EQ(mesh.GetIndexFormat(), IndexFormat::UInt32);
  EXPECT_EQ(log.Count("index 65536 does not fit 16-bit indices; the format stays 32-bit"), 1);

  mesh.SetTriangles({0, 1, 65535}, 0);
  // Accepted now, though the mesh still has 70000 vertices: what counts is the largest index in
  // use, and 65535 is the last that fits 16 bits.
  mesh.SetIndexFormat(IndexFormat::UInt16);
  EXPECT_EQ(mesh.GetIndexFormat(), IndexFormat::UInt16);
  mesh.SetTriangles({0, 1, 65536}, 0);  // refused: the old list stays
  EXPECT_EQ(mesh.GetTriangles(0), (std::vector<std::uint32_t>{0, 1, 65535}));
  EXPECT_EQ(log.Count("index 65536 does not fit 16-bit indices in sub-mesh 0"), 1);
}

// Two quads side by side in two sub-meshes: drawing the second with 16-bit indices gives the
// picture 32-bit indices give, so the narrowed buffer and its offsets line up.
TEST(MeshTest, SixteenBitIndicesDrawLikeThirtyTwoBitOnes) {
  EngineTest::OffscreenContext context;
  ASSERT_TRUE(context.Ready());
  // Draws only the right half, sub-mesh 1, whose indices come after those of the left half in the
  // mesh. The format is set first, so the lists go into a mesh that already has it.
  auto draw = [](IndexFormat format) {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> left, right;
    EngineTest::AddQuad(vertices, uvs, left, -4, -4, 0, 4);
    EngineTest::AddQuad(vertices, uvs, right, 0, -4, 4, 4);
    Mesh mesh("halves");
    mesh.SetIndexFormat(format);
    mesh.SetVertices(vertices);
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles(left, 0);
    mesh.SetTriangles(right, 1);
    Material material(Shader::Find("Qub/Unlit"));
    material.SetColor(Color(0, 1, 0));
    RenderTexture target(32, 32);
    DrawItem item{&mesh, 1, &material, Mat4(1)};
    Renderer::RenderView(EngineTest::FrontView(), CameraClearFlags::SolidColor, Color(1, 0, 0),
                         &target, std::span(&item, 1));
    Texture2D picture(1, 1);
    EXPECT_TRUE(picture.ReadPixels(&target));
    return picture.GetPixels();
  };
  const auto wide = draw(IndexFormat::UInt32);
  const auto narrow = draw(IndexFormat::UInt16);
  // The view spans 10 units over 32 pixels, so one 4 by 8 half covers about 13 by 26 pixels, some
  // 330. Both halves would be about 655, which is above the upper limit.
  const auto green = std::count(wide.begin(), wide.end(), Color32(0, 255, 0, 255));
  EXPECT_GT(green, 100);
  EXPECT_LT(green, 600);  // one half only
  EXPECT_EQ(narrow, wide);
}

}  // namespace
