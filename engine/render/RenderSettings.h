#pragma once
// Scene-wide looks: fog (applied by every world shader, by distance across the ground, easing
// in from start to end) and the sky material drawn by cameras that clear to the sky. The sky
// shader blends a day gradient of the shader globals "_SkyColorTop", "_SkyColorHorizon",
// "_SkyColorBottom" with a night gradient and stars, by the sky material's "_BlendCubemaps"
// (1 day, 0 night); in between, its "_SkyColorDusk" (alpha = strength) glows over the horizon.
// With fog on, the sky's horizon and lower half fade into the fog colour. Main thread only.

#include <memory>

#include "engine/core/Math.h"

namespace Engine {

class Material;

class RenderSettings {
public:
  static bool IsFogEnabled() { return fog; }
  static void SetFogEnabled(bool on) { fog = on; }
  static const Color& GetFogColor() { return fogColor; }
  static void SetFogColor(const Color& color) { fogColor = color; }
  // Distances from the camera where fog starts and where it hides everything.
  static float GetFogStart() { return fogStart; }
  static float GetFogEnd() { return fogEnd; }
  static void SetFogRange(float start, float end) {
    fogStart = start;
    fogEnd = end;
  }

  // The sky material ("Qub/Sky" with its night colours, made at first use). Shared.
  static const std::shared_ptr<Material>& GetSkybox();
  static void SetSkybox(std::shared_ptr<Material> material) { skybox = std::move(material); }

  // Back to the defaults (tests): fog off, grey, 20..60; a fresh sky material.
  static void Reset();

private:
  static bool fog;
  static Color fogColor;
  static float fogStart;
  static float fogEnd;
  static std::shared_ptr<Material> skybox;
};

}  // namespace Engine
