/*
 * Holds global fog values and a sky material built on demand. An empty skybox pointer means "build
 * the default", so after Reset, or after setting a null sky, the next GetSkybox makes a new one.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {

// Reset repeats these starting values, so the two must be changed together.
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
float RenderSettings::fogStart = 20;
float RenderSettings::fogEnd = 60;
std::shared_ptr<Material> RenderSettings::skybox;

const std::shared_ptr<Material>& RenderSettings::GetSkybox() {
  if (!skybox) {
    skybox = std::make_shared<Material>(Shader::Find("Qub/Sky"));
    skybox->SetFloat("_BlendCubemaps", 1);
    skybox->SetColor("_NightColorTop", Color(0.01f, 0.015f, 0.05f));
    skybox->SetColor("_NightColorHorizon", Color(0.05f, 0.07f, 0.15f));
    skybox->SetColor("_NightColorBottom", Color(0.01f, 0.01f, 0.03f));
    skybox->SetColor("_SkyColorDusk", Color(1.0f, 0.52f, 0.28f, 0.75f));
  }
  return skybox;
}

void RenderSettings::Reset() {
  fog = false;
  fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  fogStart = 20;
  fogEnd = 60;
  skybox.reset();
}

}  // namespace Engine
