/*
 * Holds back filter and wrap changes until a GL texture exists to take them: the setters only mark
 * a change, and ApplySampling writes it.
 */
#include "engine/render/Texture.h"

#include "engine/render/detail/GL.h"

namespace Engine {

void Texture::SetFilterMode(FilterMode mode) {
  // Uses |= so that setting the same mode again does not lose a change still waiting.
  samplingDirty |= mode != filterMode;
  filterMode = mode;
}

void Texture::SetWrapMode(WrapMode mode) {
  samplingDirty |= mode != wrapMode;
  wrapMode = mode;
}

void Texture::ApplySampling(unsigned textureName) {
  // A zero name leaves the mark in place for a later call.
  if (!samplingDirty || textureName == 0) return;
  const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = wrapMode == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glBindTexture(GL_TEXTURE_2D, textureName);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  samplingDirty = false;
}

}  // namespace Engine
