#include <gtest/gtest.h>

#include <thread>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/OffscreenContext.h"

namespace {

using namespace Engine;

void FillTriangle(Mesh& mesh) { mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, -3}}); }

TEST(MeshTest, BoundsHoldEveryVertex) {
  Mesh mesh("tri");
  FillTriangle(mesh);
  EXPECT_EQ(mesh.GetBounds().GetMin(), Vec3(0, 0, -3));
  EXPECT_EQ(mesh.GetBounds().GetMax(), Vec3(1, 2, 0));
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
  mesh.SetColors({Color(1, 0, 0), Color(0, 1, 0)});  // two colours for three vertices
  mesh.SetUV2({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  std::thread worker([&] { mesh.Upload(); });
  worker.join();
  EXPECT_EQ(mesh.GetUploadedStreams(), 0u);
  EXPECT_EQ(log.Count("upload off the main thread refused"), 1);
  mesh.Upload();
  EXPECT_EQ(mesh.GetUploadedStreams(), unsigned(kStreamPosition | kStreamUV2));
  EXPECT_EQ(log.Count("has 2 entries for 3 vertices"), 1);
}

}  // namespace
