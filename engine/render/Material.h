#pragma once
// How a surface is drawn: a shader, its textures, colours and floats by uniform name, the pass
// it belongs to and its face culling. A material shared by many renderers changes them all.
// Main thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

class Shader;
class Texture;
namespace detail {
struct RenderAccess;
}

// Whether renderers with this material cast shadows (kept for the game's settings; the renderer
// draws no shadow pass).
enum class ShadowCastingMode { Off, On, TwoSided };

// The passes, drawn in this order: opaque, cut-out (alpha test against "_Cutoff"), blended
// (back to front, no depth writes).
enum class RenderMode { Opaque, Cutout, Transparent };

enum class CullMode { Back, Off };

class Material {
public:
  // A material on the shader; nullptr falls back to "Qub/Standard". Colour white, no texture.
  explicit Material(std::shared_ptr<Shader> shader = nullptr);
  // A copy with the same shader and values, changed independently from now on.
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const std::shared_ptr<Shader>& GetShader() const { return shader; }
  void SetShader(std::shared_ptr<Shader> value);

  // "_MainTex" and "_Color", the two values almost every shader reads.
  const std::shared_ptr<Texture>& GetMainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }

  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  float GetFloat(const std::string& name, float fallback = 0) const;
  bool HasFloat(const std::string& name) const { return floats.count(name) != 0; }
  void SetColor(const std::string& name, const Color& value);
  Color GetColor(const std::string& name) const;
  void SetVector(const std::string& name, Vec4 value) { vectors[name] = value; }
  Vec4 GetVector(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
  // The texture under the name; an empty pointer when none.
  const std::shared_ptr<Texture>& GetTexture(const std::string& name) const;

  // Opaque, Cutout (sets "_Cutoff" to 0.5 unless already set) or Transparent.
  void SetRenderMode(RenderMode mode);
  RenderMode GetRenderMode() const { return renderMode; }
  // Order of drawing inside the frame: 2000 opaque, 2450 cut-out, 3000 blended by default.
  int GetRenderQueue() const { return renderQueue; }
  void SetRenderQueue(int queue) { renderQueue = queue; }
  CullMode GetCullMode() const { return cullMode; }
  void SetCullMode(CullMode mode) { cullMode = mode; }
  ShadowCastingMode GetShadowCastingMode() const { return shadowCastingMode; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode = mode; }

private:
  // The renderer's own use, through detail::RenderAccess (which says what each does).
  friend struct detail::RenderAccess;
  bool Apply(Texture& whiteTexture) const;

  std::shared_ptr<Shader> shader;
  std::map<std::string, float> floats;
  std::map<std::string, Vec4> vectors;
  std::map<std::string, std::shared_ptr<Texture>> textures;
  RenderMode renderMode = RenderMode::Opaque;
  int renderQueue = 2000;
  CullMode cullMode = CullMode::Back;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
};

}  // namespace Engine
