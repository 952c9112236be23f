/*
 * Builds an off-screen target on first use: a colour texture and a depth renderbuffer attached to
 * one framebuffer. BindAsTarget and GetNativeTexture both go through Create, which returns early
 * if the framebuffer already exists in the current generation. Resize only drops the GL objects,
 * leaving the next use to make them at the new size.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/GL.h"
#include "engine/render/detail/RenderAccess.h"

namespace Engine {

RenderTexture::RenderTexture(int w, int h) {
  // GL treats a zero-sized attachment as incomplete, so 0x720 becomes 1x720.
  width = std::max(w, 1);
  height = std::max(h, 1);
  wrapMode = WrapMode::Clamp;
}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::Release() {
  // Generation 0 marks a target with nothing to delete; names from another generation are only
  // forgotten.
  if (generation == detail::RenderAccess::Generation() && generation != 0) {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colour) glDeleteTextures(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }
  framebuffer = colour = depth = 0;
}

void RenderTexture::Resize(int w, int h) {
  Release();
  width = std::max(w, 1);
  height = std::max(h, 1);
}

bool RenderTexture::Create() {
  if (Renderer::IsNull()) return false;
  if (generation != detail::RenderAccess::Generation()) {
    framebuffer = colour = depth = 0;
    generation = detail::RenderAccess::Generation();
  }
  if (framebuffer != 0) return true;
  glGenTextures(1, &colour);
  glBindTexture(GL_TEXTURE_2D, colour);
  // The null pointer reserves storage without filling it, so the contents are undefined until
  // drawn or cleared.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  samplingDirty = true;
  ApplySampling(colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("RenderTexture " + std::to_string(width) + "x" + std::to_string(height) +
               ": framebuffer incomplete (status " + std::to_string(status) + ")");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Release must run before generation is zeroed, or it would skip deleting the names just made.
    Release();
    generation = 0;
    return false;
  }
  return true;
}

bool RenderTexture::BindAsTarget() {
  if (!Create()) return false;
  // Create leaves the binding alone when the framebuffer already exists, so it is bound here in
  // either case.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return true;
}

unsigned RenderTexture::GetNativeTexture() {
  if (!Create()) return 0;
  ApplySampling(colour);
  return colour;
}

}  // namespace Engine
