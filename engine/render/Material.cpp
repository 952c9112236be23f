/*
 * Stores shader values by uniform name and sends them to GL when Apply runs. Setters only touch
 * the maps, so a value the shader has no uniform for is kept and skipped at draw time. Colours
 * live in the vector map, so a colour and a vector set under one name overwrite each other.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/GL.h"
#include "engine/render/detail/RenderAccess.h"

namespace Engine {

Material::Material(std::shared_ptr<Shader> shader_) {
  SetShader(std::move(shader_));
  SetColor(Color(1, 1, 1, 1));
}

void Material::SetShader(std::shared_ptr<Shader> value) {
  shader = value ? std::move(value) : Shader::Find("Qub/Standard");
}

float Material::GetFloat(const std::string& name, float fallback) const {
  const auto it = floats.find(name);
  return it == floats.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& name, const Color& value) {
  vectors[name] = Vec4(value.r, value.g, value.b, value.a);
}

Color Material::GetColor(const std::string& name) const {
  const Vec4 v = GetVector(name);
  return {v.x, v.y, v.z, v.w};
}

// A missing name reads as all zeros, so a colour never set comes back as transparent black.
Vec4 Material::GetVector(const std::string& name) const {
  const auto it = vectors.find(name);
  return it == vectors.end() ? Vec4(0) : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  if (texture)
    textures[name] = std::move(texture);
  else
    textures.erase(name);
}

const std::shared_ptr<Texture>& Material::GetTexture(const std::string& name) const {
  // The method returns a reference, so the empty result needs an object that outlives the call.
  static const std::shared_ptr<Texture> none;
  const auto it = textures.find(name);
  return it == textures.end() ? none : it->second;
}

// Overwrites the queue with the mode's default, so a custom SetRenderQueue value must be set after
// this call.
void Material::SetRenderMode(RenderMode mode) {
  renderMode = mode;
  switch (mode) {
    case RenderMode::Opaque:
      renderQueue = 2000;
      break;
    case RenderMode::Cutout:
      renderQueue = 2450;
      if (!HasFloat("_Cutoff")) SetFloat("_Cutoff", 0.5f);
      break;
    case RenderMode::Transparent:
      renderQueue = 3000;
      break;
  }
}

bool Material::Apply(Texture& whiteTexture) const {
  if (!shader || !detail::RenderAccess::Use(*shader)) return false;
  for (const auto& [name, value] : floats) {
    if (const detail::RenderAccess::Uniform* u = detail::RenderAccess::FindUniform(*shader, name)) glUniform1f(u->location, value);
  }
  for (const auto& [name, value] : vectors) {
    const detail::RenderAccess::Uniform* u = detail::RenderAccess::FindUniform(*shader, name);
    if (u == nullptr) continue;
    // The uniform's declared type picks the call, because GL rejects a size mismatch. A vec3
    // uniform drops w, and a uniform of another type is left alone.
    if (u->type == GL_FLOAT_VEC4)
      glUniform4f(u->location, value.x, value.y, value.z, value.w);
    else if (u->type == GL_FLOAT_VEC3)
      glUniform3f(u->location, value.x, value.y, value.z);
  }
  // Every sampler gets a texture, so a missing one reads white rather than stale data. The unit
  // is made active first: a texture uploaded on the way binds itself to the active unit, which
  // must not be one an earlier sampler of this draw was given.
  for (const std::string& samplerName : shader->GetSamplerNames()) {
    const detail::RenderAccess::Uniform* u = detail::RenderAccess::FindUniform(*shader, samplerName);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u->textureUnit));
    const auto it = textures.find(samplerName);
    unsigned name = it != textures.end() ? detail::RenderAccess::GetNativeTexture(*it->second) : 0;
    // Covers both a sampler with no texture set and a texture that yields no GL name.
    if (name == 0) name = detail::RenderAccess::GetNativeTexture(whiteTexture);
    glBindTexture(GL_TEXTURE_2D, name);
  }
  // Later texture calls act on the active unit, so it must not stay on the last sampler's.
  glActiveTexture(GL_TEXTURE0);
  return true;
}

}  // namespace Engine
