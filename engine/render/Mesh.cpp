/*
 * Keeps mesh data in CPU arrays and mirrors it into one vertex array object with seven buffers.
 * Setters store data and raise the dirty flag; Upload sends everything again when the flag is set,
 * and Bind calls it before each use, so changes reach the GPU at the next draw. DrawSubMesh relies
 * on Bind having succeeded first, since it draws from the bound vertex array. GL names are tied to
 * a generation number: when that changes, the names are forgotten and the CPU copy is sent anew.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/GL.h"
#include "engine/render/detail/RenderAccess.h"

namespace Engine {

namespace {

constexpr GLuint kIndexBuffer = 6;
constexpr std::uint32_t kLargestShortIndex = 65535;

// A plain reduction rather than max_element, so the compiler can vectorise it.
std::uint32_t LargestIndex(const std::vector<std::uint32_t>& indices) {
  std::uint32_t worst = 0;
  for (const std::uint32_t index : indices) worst = std::max(worst, index);
  return worst;
}

// Sends the indices, narrowed to 16 bits when asked.
void UploadIndices(GLuint buffer, const std::vector<std::uint32_t>& all, IndexFormat format) {
  // This binding is recorded in the bound vertex array, so the mesh's own must be bound when this
  // is called.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
  if (format == IndexFormat::UInt32) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(all.size() * sizeof(std::uint32_t)), all.data(),
                 GL_STATIC_DRAW);
    return;
  }
  // No index is cut short here: SetTriangles and SetIndexFormat refuse values above 65535 for the
  // 16-bit format.
  const std::vector<std::uint16_t> narrowed(all.begin(), all.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(narrowed.size() * sizeof(std::uint16_t)), narrowed.data(),
               GL_STATIC_DRAW);
}

// Fills a stream's buffer and wires it to its attribute, or leaves the attribute disabled.
template <typename T>
bool UploadStream(const std::string& mesh, const char* stream, GLuint buffer, GLuint location,
                  const std::vector<T>& data, int components, std::size_t vertexCount) {
  // An empty stream is a normal choice and stays silent; only a filled one of the wrong length is
  // reported.
  if (!data.empty() && data.size() != vertexCount)
    Log::Warn("Mesh \"" + mesh + "\": " + stream + " stream has " +
              std::to_string(data.size()) + " entries for " + std::to_string(vertexCount) +
              " vertices; left out");
  if (data.empty() || data.size() != vertexCount) {
    // An earlier upload may have enabled this attribute, and left so it would go on reading the
    // old buffer.
    glDisableVertexAttribArray(location);
    return false;
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
               GL_STATIC_DRAW);
  // GL captures the buffer bound to GL_ARRAY_BUFFER at this call, so the bind above must come
  // first. The null pointer means offset 0 in that buffer.
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(T), nullptr);
  glEnableVertexAttribArray(location);
  return true;
}

}  // namespace

Mesh::Mesh(std::string name_) : name(std::move(name_)), subMeshes(1) {}

Mesh::~Mesh() { Release(); }

void Mesh::Release() {
  // Names made under another generation are dropped without a delete, as the same numbers could by
  // now belong to other objects.
  if (vertexArray != 0 && generation == detail::RenderAccess::Generation()) {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(7, buffers);
  }
  vertexArray = 0;
  std::fill(std::begin(buffers), std::end(buffers), 0u);
  uploadedStreams = 0;
}

// The name and index format survive. GPU buffers stay until the next Upload, after which Bind
// returns false because there is no position stream.
void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv0.clear();
  uv1.clear();
  uv2.clear();
  colors.clear();
  subMeshes.assign(1, Range{});
  bounds = Bounds();
  dirty = true;
}

void Mesh::SetVertices(std::vector<Vec3> values) {
  vertices = std::move(values);
  RecalculateBounds();
  dirty = true;
}
void Mesh::SetNormals(std::vector<Vec3> values) { normals = std::move(values); dirty = true; }
void Mesh::SetUV0(std::vector<Vec2> values) { uv0 = std::move(values); dirty = true; }
void Mesh::SetUV1(std::vector<Vec2> values) { uv1 = std::move(values); dirty = true; }
void Mesh::SetUV2(std::vector<Vec3> values) { uv2 = std::move(values); dirty = true; }
void Mesh::SetColors(std::vector<Color> values) { colors = std::move(values); dirty = true; }

void Mesh::SetSubMeshCount(int count) {
  subMeshes.resize(static_cast<std::size_t>(std::max(count, 1)));
  dirty = true;
}

// Indices are checked against the vertices present now, so SetVertices has to come first: with 4
// vertices the largest index accepted is 3. A refused list leaves the sub-mesh's previous one in
// place.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
  if (subMesh < 0 || subMesh >= GetSubMeshCount()) {
    Log::Error("Mesh \"" + name + "\": sub-mesh " + std::to_string(subMesh) + " of " +
               std::to_string(GetSubMeshCount()));
    return;
  }
  const std::uint32_t worst = LargestIndex(indices);
  // LargestIndex gives 0 for an empty list, which would fail this test on a mesh without vertices;
  // the emptiness check lets such a list through.
  if (!indices.empty() && worst >= vertices.size()) {
    Log::Error("Mesh \"" + name + "\": index " + std::to_string(worst) + " past " +
               std::to_string(vertices.size()) + " vertices in sub-mesh " +
               std::to_string(subMesh));
    return;
  }
  if (indexFormat == IndexFormat::UInt16 && worst > kLargestShortIndex) {
    Log::Error("Mesh \"" + name + "\": index " + std::to_string(worst) +
               " does not fit 16-bit indices in sub-mesh " + std::to_string(subMesh));
    return;
  }
  subMeshes[static_cast<std::size_t>(subMesh)].indices = std::move(indices);
  dirty = true;
}

void Mesh::SetIndexFormat(IndexFormat format) {
  if (format == indexFormat) return;
  if (format == IndexFormat::UInt16) {
    // Every sub-mesh is checked before anything changes, so a refusal leaves the mesh as it was.
    for (const Range& range : subMeshes) {
      if (LargestIndex(range.indices) > kLargestShortIndex) {
        Log::Error("Mesh \"" + name + "\": index " + std::to_string(LargestIndex(range.indices)) +
                   " does not fit 16-bit indices; the format stays 32-bit");
        return;
      }
    }
  }
  indexFormat = format;
  dirty = true;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
  static const std::vector<std::uint32_t> none;
  if (subMesh < 0 || subMesh >= GetSubMeshCount()) return none;
  return subMeshes[static_cast<std::size_t>(subMesh)].indices;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = Bounds();
    return;
  }
  // Per-component scalars: big meshes (chunks, voxel models) come through here on every change.
  float lx = vertices.front().x, ly = vertices.front().y, lz = vertices.front().z;
  // Both corners start from a real vertex; starting at zero would stretch the box to the origin.
  float hx = lx, hy = ly, hz = lz;
  for (const Vec3& v : vertices) {
    lx = std::min(lx, v.x);
    ly = std::min(ly, v.y);
    lz = std::min(lz, v.z);
    hx = std::max(hx, v.x);
    hy = std::max(hy, v.y);
    hz = std::max(hz, v.z);
  }
  bounds.SetMinMax(Vec3(lx, ly, lz), Vec3(hx, hy, hz));
}

void Mesh::Upload() {
  if (Renderer::IsNull()) return;
  if (!Renderer::IsMainThread()) {
    Log::Error("Mesh \"" + name + "\": upload off the main thread refused");
    return;
  }
  // The old names mean nothing in the new generation, so they are zeroed, and dirty forces a full
  // upload even if the data has not changed.
  if (generation != detail::RenderAccess::Generation()) {
    vertexArray = 0;
    std::fill(std::begin(buffers), std::end(buffers), 0u);
    generation = detail::RenderAccess::Generation();
    dirty = true;
  }
  if (!dirty) return;
  // Names are made once per generation; later uploads refill the same buffers.
  if (vertexArray == 0) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(7, buffers);
  }
  // Must stay bound through the stream and index uploads, which record their state in it, and is
  // unbound afterwards so that other buffer binds cannot alter this mesh.
  glBindVertexArray(vertexArray);
  const std::size_t n = vertices.size();
  unsigned streams = 0;
  if (UploadStream(name, "position", buffers[0], 0, vertices, 3, n)) streams |= kStreamPosition;
  if (UploadStream(name, "normal", buffers[1], 1, normals, 3, n)) streams |= kStreamNormal;
  if (UploadStream(name, "uv0", buffers[2], 2, uv0, 2, n)) streams |= kStreamUV0;
  if (UploadStream(name, "uv1", buffers[3], 3, uv1, 2, n)) streams |= kStreamUV1;
  if (UploadStream(name, "uv2", buffers[4], 4, uv2, 3, n)) streams |= kStreamUV2;
  if (UploadStream(name, "colour", buffers[5], 5, colors, 4, n)) streams |= kStreamColor;

  std::vector<std::uint32_t> all;
  for (Range& range : subMeshes) {
    // Counted in indices, not bytes: sub-meshes of 6, 3 and 12 indices start at 0, 6 and 9.
    range.first = all.size();
    all.insert(all.end(), range.indices.begin(), range.indices.end());
  }
  UploadIndices(buffers[kIndexBuffer], all, indexFormat);
  glBindVertexArray(0);
  uploadedStreams = streams;
  dirty = false;
}

bool Mesh::Bind() {
  Upload();
  // Without positions there is nothing to draw, so the caller is told to skip the mesh.
  if (vertexArray == 0 || !(uploadedStreams & kStreamPosition)) return false;
  glBindVertexArray(vertexArray);
  // Absent streams read the current generic value, which is context state, not array state.
  if (!(uploadedStreams & kStreamNormal)) glVertexAttrib3f(1, 0, 1, 0);
  if (!(uploadedStreams & kStreamUV0)) glVertexAttrib2f(2, 0, 0);
  if (!(uploadedStreams & kStreamUV1)) glVertexAttrib2f(3, 0, 0);
  if (!(uploadedStreams & kStreamUV2)) glVertexAttrib3f(4, 0, 0, 0);
  if (!(uploadedStreams & kStreamColor)) glVertexAttrib4f(5, 1, 1, 1, 1);
  return true;
}

void Mesh::DrawSubMesh(int subMesh, int instances) const {
  if (subMesh < 0 || subMesh >= GetSubMeshCount()) return;
  const Range& range = subMeshes[static_cast<std::size_t>(subMesh)];
  if (range.indices.empty()) return;
  const bool narrow = indexFormat == IndexFormat::UInt16;
  const std::size_t width = narrow ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
  const auto count = static_cast<GLsizei>(range.indices.size());
  const GLenum type = narrow ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  // With a buffer bound, GL reads this pointer as a byte offset: first = 6 becomes 12 for 16-bit
  // indices and 24 for 32-bit ones.
  const auto* first = reinterpret_cast<const void*>(range.first * width);
  if (instances == 1)
    glDrawElements(GL_TRIANGLES, count, type, first);
  else
    glDrawElementsInstanced(GL_TRIANGLES, count, type, first, instances);
}

}  // namespace Engine
