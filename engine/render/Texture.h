#pragma once
// What the samplers of a material read: a picture with a size, a filter and a wrap mode.
// Texture2D and RenderTexture are the two kinds. Main thread only.

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
  virtual ~Texture() = default;

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  FilterMode GetFilterMode() const { return filterMode; }
  void SetFilterMode(FilterMode mode);
  WrapMode GetWrapMode() const { return wrapMode; }
  void SetWrapMode(WrapMode mode);

  // Renderer-internal: the GL texture name, made or refreshed on the way; 0 under the null
  // renderer or when the texture is empty.
  virtual unsigned GetNativeTexture() = 0;

protected:
  Texture() = default;
  // Applies filter and wrap to the bound texture name when they changed.
  void ApplySampling(unsigned textureName);
  void MarkSamplingApplied() { samplingDirty = false; }

  int width = 0;
  int height = 0;
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;
  bool samplingDirty = true;
};

}  // namespace Engine
