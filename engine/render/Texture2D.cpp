/*
 * Keeps the picture as a CPU array that is the master copy, with a GL texture made from it on
 * demand. Loading, editing, resizing and reading back all change the array and mark it dirty;
 * GetNativeTexture then creates the GL texture if needed and uploads once, however many edits came
 * before. The array always holds width x height entries, which the upload and the PNG writer rely
 * on.
 */
#include "engine/render/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/GL.h"
#include "engine/render/detail/RenderAccess.h"

namespace Engine {

Texture2D::Texture2D(int w, int h) { Resize(w, h); }

Texture2D::~Texture2D() { Release(); }

void Texture2D::Release() {
  // A name from another generation is only forgotten, since deleting it could hit an unrelated
  // texture.
  if (texture != 0 && generation == detail::RenderAccess::Generation()) glDeleteTextures(1, &texture);
  texture = 0;
}

std::shared_ptr<Texture2D> Texture2D::FromPNG(std::span<const std::uint8_t> bytes,
                                              const std::string& name) {
  auto result = std::make_shared<Texture2D>(0, 0);
  // Named before decoding, so that a failure is logged with the name.
  result->SetName(name);
  if (!result->LoadImage(bytes)) return nullptr;
  return result;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file has, while channels still reports
  // the file's own count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h,
                                        &channels, 4);
  if (data == nullptr) {
    Log::Error("Texture2D \"" + name + "\": cannot decode " + std::to_string(bytes.size()) +
               " bytes: " + stbi_failure_reason());
    return false;
  }
  // Reached only after decoding worked, so a failure keeps the old picture. It also marks the
  // pixels for upload.
  Resize(w, h);
  constexpr TextureFormat kByChannels[] = {TextureFormat::Grey8, TextureFormat::GreyAlpha16,
                                           TextureFormat::RGB24, TextureFormat::RGBA32};
  // Three channels pick index 2, RGB24.
  format = kByChannels[std::clamp(channels, 1, 4) - 1];
  // Files run top-down; our rows run bottom-up.
  const size_t row = static_cast<size_t>(w) * 4;
  // In a picture 4 rows high, file row 0 lands in row 3.
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(h - 1 - y) * w], data + row * y, row);
  stbi_image_free(data);
  return true;
}

Color32 Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color32(0, 0, 0, 0);
  return pixels[static_cast<size_t>(y) * width + x];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[static_cast<size_t>(y) * width + x] = color;
  pixelsDirty = true;
}

void Texture2D::SetPixels(std::vector<Color32> values) {
  if (values.size() != pixels.size()) {
    Log::Error("Texture2D \"" + name + "\": " + std::to_string(values.size()) +
               " pixels given for a " + std::to_string(width) + "x" + std::to_string(height) +
               " texture");
    return;
  }
  pixels = std::move(values);
  pixelsDirty = true;
}

void Texture2D::Resize(int w, int h) {
  width = std::max(w, 0);
  height = std::max(h, 0);
  // Widens before multiplying, so large sizes do not overflow int.
  pixels.assign(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0));
  pixelsDirty = true;
}

// Only sets the mark; the copy waits for GetNativeTexture.
void Texture2D::Apply() { pixelsDirty = true; }

std::vector<std::uint8_t> Texture2D::EncodeToPNG(bool alpha) const {
  std::vector<std::uint8_t> out;
  if (width == 0 || height == 0) return out;
  const int channels = alpha ? 4 : 3;
  std::vector<unsigned char> rgb;
  if (!alpha) {
    rgb.reserve(pixels.size() * 3);
    for (const Color32& pixel : pixels) rgb.insert(rgb.end(), {pixel.r, pixel.g, pixel.b});
  }
  // Last row first, with a negative stride, so the file runs top-down.
  const int stride = width * channels;
  // With alpha the pixels are passed as they lie in memory, so Color32 must stay four bytes in the
  // order r, g, b, a.
  const auto* first = alpha ? reinterpret_cast<const unsigned char*>(pixels.data()) : rgb.data();
  // For 2 x 3 RGBA the stride is 8, so writing starts at byte 16 and steps back 8 per row. The
  // early return for empty sizes keeps height - 1 from going negative.
  const auto* last = first + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
  // The writer hands over the file through a plain function pointer, so the lambda captures
  // nothing and gets the output vector as its context.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
      },
      &out, width, height, channels, last, -stride);
  return out;
}

bool Texture2D::ReadPixels(RenderTexture* source) {
  if (Renderer::IsNull()) return false;
  Int2 size = Renderer::GetScreenSize();
  if (source != nullptr) {
    // Returns before the resize, so the old pixels survive a target that cannot be bound.
    if (!detail::RenderAccess::BindAsTarget(*source)) return false;
    size = {source->GetWidth(), source->GetHeight()};
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Must precede glReadPixels, which writes straight into the array. GL gives the bottom row
  // first, as the array stores it, so no flip is needed.
  Resize(size.x, size.y);
  format = TextureFormat::RGBA32;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

unsigned Texture2D::GetNativeTexture() {
  if (Renderer::IsNull() || width == 0 || height == 0) return 0;
  if (generation != detail::RenderAccess::Generation()) {
    texture = 0;
    generation = detail::RenderAccess::Generation();
  }
  if (texture == 0) {
    glGenTextures(1, &texture);
    // A new GL texture has neither pixels nor these sampling settings, so both are sent again.
    // GL's default minifying filter expects mipmaps, which are not made here.
    pixelsDirty = true;
    samplingDirty = true;
  }
  if (pixelsDirty) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    pixelsDirty = false;
  }
  // Runs even when the pixels are unchanged, so a new filter or wrap mode takes effect without an
  // upload.
  ApplySampling(texture);
  return texture;
}

}  // namespace Engine
