#pragma once
// What the samplers of a material read: a picture with a size, a filter and a wrap mode.
// Texture2D and RenderTexture are the two kinds. Main thread only.

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

namespace detail {
struct RenderAccess;
}

class Texture {
public:
  virtual ~Texture() = default;

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  FilterMode GetFilterMode() const { return filterMode; }
  void SetFilterMode(FilterMode mode);
  WrapMode GetWrapMode() const { return wrapMode; }
  void SetWrapMode(WrapMode mode);

protected:
  // The renderer's own use, through detail::RenderAccess (which says what each does).
  friend struct detail::RenderAccess;
  virtual unsigned GetNativeTexture() = 0;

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
