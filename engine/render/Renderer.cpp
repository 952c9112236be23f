/*
 * Starts and stops the back end and draws a camera's view through OpenGL. RenderView is the main
 * path: it binds the target, clears the viewport, paints the sky, culls and sorts the items, then
 * sets material, view and mesh state for each before drawing it. Initialize makes the few GL
 * objects these draws share; Shutdown frees them and returns to the null renderer, under which the
 * drawing functions return at once. A generation number tells resources whether their GL names
 * belong to the current context.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/LogTag.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/GL.h"
#include "engine/render/detail/RenderAccess.h"

namespace {

constexpr Engine::LogTag RendererLog("Renderer", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

RendererKind Renderer::kind = RendererKind::Null;
Int2 Renderer::screenSize{0, 0};
// Counts OpenGL starts: the first makes it 1, while Generation() answers 0 under the null
// renderer, so GL names from an earlier start do not match the current number.
unsigned Renderer::generation = 0;

namespace {

std::thread::id mainThread = std::this_thread::get_id();

// GL objects of the module itself.
struct ModuleObjects {
  std::unique_ptr<Texture2D> white;  // bound to samplers that have no texture
  GLuint emptyVertexArray = 0;       // core profile draws need one bound, even for the sky
  GLuint instanceBuffer = 0;         // the copies of the instanced draw in progress
};
ModuleObjects objects;

// Writes to the program in use, so callers run Apply on the material first. A shader without the
// uniform is skipped.
void SetMatrix(const Shader& shader, const char* name, const Mat4& m) {
  if (const detail::RenderAccess::Uniform* u = detail::RenderAccess::FindUniform(shader, name))
    glUniformMatrix4fv(u->location, 1, GL_FALSE, &m[0][0]);
}

// The declared type picks the call, because GL rejects a three-component write to a vec4 and the
// reverse; a vec3 such as _CameraPosition drops the w.
void SetVector(const Shader& shader, const char* name, Vec4 v) {
  const detail::RenderAccess::Uniform* u = detail::RenderAccess::FindUniform(shader, name);
  if (u == nullptr) return;
  if (u->type == GL_FLOAT_VEC3)
    glUniform3f(u->location, v.x, v.y, v.z);
  else
    glUniform4f(u->location, v.x, v.y, v.z, v.w);
}

// Per-view values every world shader reads.
void SetViewUniforms(const Shader& shader, const CameraView& view, const Mat4& viewMatrix,
                     const Mat4& projection) {
  SetMatrix(shader, "_MatrixV", viewMatrix);
  SetMatrix(shader, "_MatrixP", projection);
  SetMatrix(shader, "_MatrixVP", projection * viewMatrix);
  SetVector(shader, "_CameraPosition", Vec4(view.position, 1));
  const Color& fog = RenderSettings::GetFogColor();
  SetVector(shader, "_FogColor", Vec4(fog.r, fog.g, fog.b, fog.a));
  SetVector(shader, "_FogParams", Vec4(RenderSettings::GetFogStart(), RenderSettings::GetFogEnd(),
                                       RenderSettings::IsFogEnabled() ? 1.0f : 0.0f, 0));
}

// Draws three vertices without mesh data, so the shader has only the vertex index to place them
// by; _InverseMatrixVP takes clip positions back to world space. With depth writes off, the depth
// buffer stays as the clear left it and the sky hides none of the items drawn later.
void DrawSky(const CameraView& view, const Mat4& viewMatrix, const Mat4& projection) {
  const std::shared_ptr<Material>& sky = RenderSettings::GetSkybox();
  if (!sky || !detail::RenderAccess::Apply(*sky, *objects.white)) return;
  const Shader& shader = *sky->GetShader();
  SetViewUniforms(shader, view, viewMatrix, projection);
  SetMatrix(shader, "_InverseMatrixVP", glm::inverse(projection * viewMatrix));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(objects.emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The instance streams (locations 6..11 of the vertex prelude) read from the instance buffer,
// one entry per copy; undone after the draw, so the mesh's vertex array stays as it was.
constexpr GLuint kInstanceMatrix = 6, kInstanceTint = 10, kInstanceUV = 11;

// The mesh's vertex array must be bound already, since the pointers, enables and divisors are
// recorded in it. The upload replaces what the previous instanced draw left in the buffer.
void BindInstances(const std::vector<InstanceData>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, objects.instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
               instances.data(), GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // A mat4 attribute takes four locations in a row, one vec4 each: column 2 goes to location 8 and
  // starts 32 bytes into the matrix.
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(kInstanceMatrix + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(InstanceData, objectToWorld) + column * sizeof(Vec4)));
  }
  glVertexAttribPointer(kInstanceTint, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(InstanceData, tint)));
  glVertexAttribPointer(kInstanceUV, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(InstanceData, uvRect)));
  for (GLuint location = kInstanceMatrix; location <= kInstanceUV; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
}

// Needs the same vertex array bound as BindInstances. With the arrays off, a plain draw of this
// mesh reads constant attribute values here, not entries of the instance buffer.
void UnbindInstances() {
  for (GLuint location = kInstanceMatrix; location <= kInstanceUV; ++location) {
    glVertexAttribDivisor(location, 0);
    glDisableVertexAttribArray(location);
  }
}

struct Queued {
  const DrawItem* item;
  int queue;
  float distance;
};

}  // namespace

bool Renderer::Initialize(RendererKind requested) {
  // Drops the objects of an earlier start and leaves the kind at Null, so a failed version check
  // below ends in the null renderer.
  Shutdown();
  mainThread = std::this_thread::get_id();
  if (requested == RendererKind::Null) {
    RendererLog.Info("null (nothing is drawn)");
    return true;
  }
  const int version = epoxy_gl_version();
  const bool gles = !epoxy_is_desktop_gl();
  // epoxy gives major times ten plus minor, so the limits are 3.0 for OpenGL ES and 3.3 for
  // desktop GL.
  if (version < (gles ? 30 : 33)) {
    RendererLog.Error("GL version " + std::to_string(version) + " is too old");
    return false;
  }
  kind = RendererKind::OpenGL;
  ++generation;
  objects.white = std::make_unique<Texture2D>(1, 1);
  objects.white->SetPixel(0, 0, Color32(255, 255, 255, 255));
  glGenVertexArrays(1, &objects.emptyVertexArray);
  glGenBuffers(1, &objects.instanceBuffer);
  RendererLog.Info(std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// Can run twice or before any start, because each name is tested and zeroed. The kind turns to
// Null last: from then on Generation() is 0 and resources no longer match, so the white texture
// has to go first.
void Renderer::Shutdown() {
  if (kind == RendererKind::OpenGL && objects.emptyVertexArray != 0)
    glDeleteVertexArrays(1, &objects.emptyVertexArray);
  if (kind == RendererKind::OpenGL && objects.instanceBuffer != 0) glDeleteBuffers(1, &objects.instanceBuffer);
  objects.emptyVertexArray = 0;
  objects.instanceBuffer = 0;
  objects.white.reset();
  kind = RendererKind::Null;
}

bool Renderer::ApplyMaterial(const Material& material) {
  return !IsNull() && objects.white && detail::RenderAccess::Apply(material, *objects.white);
}

bool Renderer::IsMainThread() { return std::this_thread::get_id() == mainThread; }

bool Renderer::IsGLES() { return kind == RendererKind::OpenGL && !epoxy_is_desktop_gl(); }

void Renderer::Clear(const Color& color) {
  if (IsNull()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenSize.x, screenSize.y);
  // glClear obeys the scissor box and the depth write mask, so both are opened or old content
  // would remain.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

RenderStats Renderer::RenderView(CameraView view, CameraClearFlags clear,
                                 const Color& background, RenderTexture* target,
                                 std::span<const DrawItem> items) {
  RenderStats stats;
  if (IsNull()) return stats;
  if (target != nullptr) {
    if (!detail::RenderAccess::BindAsTarget(*target)) return stats;
    view.targetSize = {target->GetWidth(), target->GetHeight()};
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    view.targetSize = screenSize;
  }
  const Rect pixels = view.GetPixelRect();
  // The casts drop fractions, so a width of 640.5 becomes 640; a viewport that shrinks to nothing
  // is not drawn.
  const GLint x = static_cast<GLint>(pixels.x), y = static_cast<GLint>(pixels.y);
  const GLsizei w = static_cast<GLsizei>(pixels.width), h = static_cast<GLsizei>(pixels.height);
  if (w <= 0 || h <= 0) return stats;
  glViewport(x, y, w, h);

  // Clears stay inside the viewport, so split-screen cameras do not wipe each other.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (clear == CameraClearFlags::SolidColor) {
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (clear != CameraClearFlags::Nothing) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  const Mat4 viewMatrix = view.GetViewMatrix();
  const Mat4 projection = view.GetProjectionMatrix();
  if (clear == CameraClearFlags::Skybox) DrawSky(view, viewMatrix, projection);

  const Frustum frustum = Frustum::FromMatrix(projection * viewMatrix);
  std::vector<Queued> queued;
  queued.reserve(items.size());
  for (const DrawItem& item : items) {
    if (item.mesh == nullptr || item.material == nullptr) continue;
    if (!item.instances.empty()) {
      // Copies are culled one by one when they are drawn.
      queued.push_back({&item, item.material->GetRenderQueue(), 0});
      continue;
    }
    const Bounds world = item.mesh->GetBounds().Transformed(item.objectToWorld);
    if (!frustum.TestBox(world)) {
      ++stats.culled;
      continue;
    }
    queued.push_back({&item, item.material->GetRenderQueue(),
                      glm::length(world.center - view.position)});
  }
  // Opaque and cut-out items grouped by shader; blended ones far to near.
  std::stable_sort(queued.begin(), queued.end(), [](const Queued& a, const Queued& b) {
    // Lower queues come first. From 3000 on the larger distance wins, so 9 is drawn before 4, and
    // an instanced item, queued with distance 0, follows the farther ones. Below 3000 the shader's
    // address merely brings equal shaders together, which saves program changes; ties keep the
    // caller's order.
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= 3000) return a.distance > b.distance;
    return a.item->material->GetShader().get() < b.item->material->GetShader().get();
  });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise on screen, as the game's meshes are built.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Colour blends by the source alpha; the target's alpha only grows, so a blended surface in
  // front of opaque ones leaves the picture opaque (screenshots keep no see-through holes).
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  std::vector<InstanceData> visible;
  // An item whose material or mesh cannot be set up is passed over and counted as neither drawn
  // nor culled.
  for (const Queued& q : queued) {
    const DrawItem& item = *q.item;
    const Material& material = *item.material;
    if (!detail::RenderAccess::Apply(material, *objects.white)) continue;
    const bool blended = q.queue >= 3000;
    if (blended) glEnable(GL_BLEND); else glDisable(GL_BLEND);
    // Blended surfaces are tested against the opaque depth but write none of their own, so they do
    // not block one another.
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (material.GetCullMode() == CullMode::Back) glEnable(GL_CULL_FACE); else glDisable(GL_CULL_FACE);
    const Shader& shader = *material.GetShader();
    SetViewUniforms(shader, view, viewMatrix, projection);
    SetMatrix(shader, "_ObjectToWorld", item.objectToWorld);
    if (!detail::RenderAccess::Bind(*item.mesh)) continue;
    if (item.instances.empty()) {
      detail::RenderAccess::DrawSubMesh(*item.mesh, item.subMesh);
      ++stats.drawn;
      continue;
    }
    // The vector is reused to keep its memory. Copies and draws are counted differently: with 10
    // copies of which 4 are in view, culled grows by 6 and drawn by 1.
    visible.clear();
    for (const InstanceData& instance : item.instances) {
      if (frustum.TestBox(item.mesh->GetBounds().Transformed(instance.objectToWorld)))
        visible.push_back(instance);
      else
        ++stats.culled;
    }
    if (visible.empty()) continue;
    BindInstances(visible);
    detail::RenderAccess::DrawSubMesh(*item.mesh, item.subMesh, static_cast<int>(visible.size()));
    UnbindInstances();
    ++stats.drawn;
  }
  // Leaves plain state for whatever draws next; with no vertex array bound, later attribute calls
  // cannot alter the last mesh's array.
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  if (target != nullptr) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return stats;
}

}  // namespace Engine
