#pragma once
// Triangles with up to six vertex streams and several sub-meshes (one material each), held on
// the CPU and uploaded to the GPU on the main thread. Streams: position (Vec3), normal (Vec3),
// uv0 and uv1 (Vec2), uv2 (Vec3), colour (Color). A stream left empty is not uploaded; the
// shader then reads its default (normal (0,1,0), uv 0, colour white). Indices are 32-bit on the
// GPU unless a mesh asks for 16-bit ones.
// Filling the arrays may happen on any thread while nobody else touches the mesh; Upload and
// drawing belong to the main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/math/Bounds.h"

namespace Engine {

// Bits of the streams a mesh has sent to the GPU.
enum MeshStream : unsigned {
  kStreamPosition = 1u << 0,
  kStreamNormal = 1u << 1,
  kStreamUV0 = 1u << 2,
  kStreamUV1 = 1u << 3,
  kStreamUV2 = 1u << 4,
  kStreamColor = 1u << 5,
};

// Width of the indices on the GPU: 16-bit halves the index buffer of a small mesh.
namespace detail {
struct RenderAccess;
}

enum class IndexFormat { UInt16, UInt32 };

class Mesh {
public:
  explicit Mesh(std::string name = {});
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& GetName() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  // Drops every stream and sub-mesh (one empty sub-mesh stays).
  void Clear();

  void SetVertices(std::vector<Vec3> values);
  void SetNormals(std::vector<Vec3> values);
  void SetUV0(std::vector<Vec2> values);
  void SetUV1(std::vector<Vec2> values);
  void SetUV2(std::vector<Vec3> values);
  void SetColors(std::vector<Color> values);
  const std::vector<Vec3>& GetVertices() const { return vertices; }
  const std::vector<Vec3>& GetNormals() const { return normals; }
  const std::vector<Vec2>& GetUV0() const { return uv0; }
  const std::vector<Vec2>& GetUV1() const { return uv1; }
  const std::vector<Vec3>& GetUV2() const { return uv2; }
  const std::vector<Color>& GetColors() const { return colors; }
  int GetVertexCount() const { return static_cast<int>(vertices.size()); }

  // Number of sub-meshes (at least 1); growing adds empty ones, shrinking drops the last.
  void SetSubMeshCount(int count);
  int GetSubMeshCount() const { return static_cast<int>(subMeshes.size()); }
  // The triangle list of a sub-mesh; an index past the vertex count is logged and the list
  // refused. Sub-mesh numbers out of range are logged and ignored.
  void SetTriangles(std::vector<std::uint32_t> indices, int subMesh);
  const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;

  // 32-bit unless set. A 16-bit format takes indices up to 65535: it is refused (logged) while
  // a sub-mesh holds a larger index, and so are later triangle lists that hold one.
  void SetIndexFormat(IndexFormat format);
  IndexFormat GetIndexFormat() const { return indexFormat; }

  // The box around the vertices; recomputed by SetVertices and RecalculateBounds.
  const Bounds& GetBounds() const { return bounds; }
  void SetBounds(const Bounds& value) { bounds = value; }
  void RecalculateBounds();

  // Sends the streams and indices to the GPU now (at the next draw otherwise). Main thread;
  // nothing happens under the null renderer, where the mesh stays on the CPU.
  void Upload();
  // The streams on the GPU (MeshStream bits); 0 before upload and under the null renderer.
  unsigned GetUploadedStreams() const { return uploadedStreams; }

private:
  // The renderer's own use, through detail::RenderAccess (which says what each does).
  friend struct detail::RenderAccess;
  bool Bind();
  void DrawSubMesh(int subMesh, int instances = 1) const;

  struct Range {
    std::vector<std::uint32_t> indices;
    std::size_t first = 0;  // offset into the uploaded index buffer
  };
  void Release();

  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv0;
  std::vector<Vec2> uv1;
  std::vector<Vec3> uv2;
  std::vector<Color> colors;
  std::vector<Range> subMeshes;
  Bounds bounds;
  IndexFormat indexFormat = IndexFormat::UInt32;

  bool dirty = true;
  unsigned uploadedStreams = 0;
  unsigned generation = 0;
  unsigned vertexArray = 0;
  unsigned buffers[7] = {};  // six streams, then indices
};

}  // namespace Engine
