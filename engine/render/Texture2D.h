#pragma once
// A picture held on the CPU (rows from the bottom up, as texture coordinates run) and copied to
// the GPU when drawn after a change. Made from PNG bytes, from pixels (the one-pixel-wide
// palettes of voxel models, the loading map) or read back from a render target.
// Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture;

// The channel layout of the picture a texture was made from. Pixels are always held as 8-bit
// RGBA; the format tells an icon drawn in grey or without alpha from a full-colour one.
enum class TextureFormat { Grey8, GreyAlpha16, RGB24, RGBA32 };

class Texture2D : public Texture {
public:
  // An all-transparent-black texture of the size.
  Texture2D(int width, int height);
  ~Texture2D() override;
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  // A texture decoded from PNG (or any stb-readable) bytes; nullptr, logged with the name,
  // when the bytes are not a picture. The caller owns the result.
  static std::shared_ptr<Texture2D> FromPNG(std::span<const std::uint8_t> bytes,
                                            const std::string& name);
  // Replaces size and pixels with the decoded bytes; false (logged) when they do not decode.
  bool LoadImage(std::span<const std::uint8_t> bytes);

  // RGBA32 for textures made from pixels; the file's layout for decoded ones.
  TextureFormat GetFormat() const { return format; }

  const std::string& GetName() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  // Pixel (0, 0) is the lower-left corner. Out-of-range reads give transparent black and
  // out-of-range writes are ignored.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  const std::vector<Color32>& GetPixels() const { return pixels; }
  // Replaces every pixel; the count must be width x height (else logged and ignored).
  void SetPixels(std::vector<Color32> values);
  // Changes the size; the pixels become transparent black.
  void Resize(int width, int height);
  // Sends changed pixels to the GPU at the next draw (no effect under the null renderer).
  void Apply();

  // The pixels as PNG file bytes (top row first, as PNG stores them): 8-bit RGBA, or 8-bit RGB
  // without alpha when `alpha` is false (a picture of the screen needs none).
  std::vector<std::uint8_t> EncodeToPNG(bool alpha = true) const;

  // Copies the pixels of a render texture, or of the screen when source is nullptr, into this
  // texture (resized to match). False under the null renderer, where nothing was drawn.
  bool ReadPixels(RenderTexture* source);

private:
  unsigned GetNativeTexture() override;

  void Release();

  std::string name;
  TextureFormat format = TextureFormat::RGBA32;
  std::vector<Color32> pixels;
  unsigned texture = 0;
  unsigned generation = 0;
  bool pixelsDirty = true;
};

}  // namespace Engine
