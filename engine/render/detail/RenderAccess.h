#pragma once
// The renderer's own door into its public types: the context generation, binding and drawing
// meshes, applying materials, GL names of textures and draw targets, shader programs and their
// uniforms, and the shader globals as the programs read them. Only engine/render sources
// include it; nothing outside the renderer needs any of it. Main thread.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture.h"

namespace Engine::detail {

struct RenderAccess {
  // The current OpenGL context's number (0 under the null renderer). GL objects made under
  // another number are not ours to delete or use.
  static unsigned Generation() { return Renderer::Generation(); }
  // Makes the material's shader current with its values; samplers without a texture read
  // white. False when it cannot be drawn with.
  static bool ApplyMaterial(const Material& material) { return Renderer::ApplyMaterial(material); }

  // Binds the vertex array (uploading first when needed); false when there is nothing to draw.
  static bool Bind(Mesh& mesh) { return mesh.Bind(); }
  // Draws one sub-mesh of the bound mesh, instances times (the instance streams bound).
  static void DrawSubMesh(const Mesh& mesh, int subMesh, int instances = 1) { mesh.DrawSubMesh(subMesh, instances); }

  // Makes the shader current with the material's values and textures; false when the shader
  // cannot be used. whiteTexture fills samplers without a texture.
  static bool Apply(const Material& material, Texture& whiteTexture) { return material.Apply(whiteTexture); }

  // The GL texture name, made or refreshed on the way; 0 under the null renderer or when the
  // texture is empty.
  static unsigned GetNativeTexture(Texture& texture) { return texture.GetNativeTexture(); }
  // Binds the render texture as the draw target; false under the null renderer or when the
  // driver refuses the buffers (logged).
  static bool BindAsTarget(RenderTexture& target) { return target.BindAsTarget(); }

  // A uniform a program declares (arrays by their bare name).
  using Uniform = Shader::Uniform;
  // Makes the program current and refreshes the shader globals in it; false when it cannot.
  static bool Use(Shader& shader) { return shader.Use(); }
  // The uniform by name, or nullptr when the program has none (or is not built).
  static const Uniform* FindUniform(const Shader& shader, const std::string& name) {
    return shader.FindUniform(name);
  }

  // Every shader global by name, and a counter that changes with every set.
  using GlobalValue = ShaderGlobals::Value;
  static const std::unordered_map<std::string, GlobalValue>& Globals() { return ShaderGlobals::All(); }
  static std::uint64_t GlobalsVersion() { return ShaderGlobals::Version(); }
};

}  // namespace Engine::detail
