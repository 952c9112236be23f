/*
 * Turns each draw call into coloured, textured triangles in a CPU list and sends the list to GL in
 * one go. The draw methods first pass their texture to SetTexture, which flushes when it changes,
 * then append vertices; Flush uploads them, draws and empties the list. Drawing belongs between
 * Begin and End: vertices left from outside the pair are dropped. Textures are held as bare
 * pointers, so they must live until the flush that draws them.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/GL.h"
#include "engine/render/detail/RenderAccess.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {

Color32 ToColor32(const Color& c) {
  auto channel = [](float v) {
    // Clamps before rounding, so colours above 1 do not wrap round in a byte: 0.5 gives 128, 1.7
    // gives 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The sprite's rect in 0..1 texture coordinates.
Rect SpriteUV(const Sprite& sprite) {
  const Rect px = sprite.GetPixelRect();
  // Without a texture, or with one of no size, the division below has no meaning, so the full
  // range is used. Otherwise a rect at x 16, 32 wide, in a 64-pixel texture gives x 0.25 and width
  // 0.5.
  if (!sprite.texture || sprite.texture->GetWidth() == 0 || sprite.texture->GetHeight() == 0)
    return Rect(0, 0, 1, 1);
  const float w = float(sprite.texture->GetWidth()), h = float(sprite.texture->GetHeight());
  return Rect(px.x / w, px.y / h, px.width / w, px.height / h);
}

}  // namespace

// The name must match the entry in kBuiltinShaders, whose vertex shader reads the _MatrixP that
// Flush fills.
SpriteBatch::SpriteBatch() : material(std::make_unique<Material>(Shader::Find("Qub/UI"))) {}

SpriteBatch::~SpriteBatch() {
  // Names made under another generation are not deleted, because the same numbers may by now
  // belong to other objects.
  if (vertexArray != 0 && generation == detail::RenderAccess::Generation()) {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
  }
}

void SpriteBatch::Begin(RenderTexture* target) {
  drawing = true;
  drawCalls = 0;
  vertices.clear();
  texture = nullptr;
  clip.reset();
  if (Renderer::IsNull()) return;
  // A target that cannot be bound falls back to the screen. The size chosen here sets both the
  // viewport and the projection in Flush, which keeps one unit equal to one pixel.
  if (target != nullptr && detail::RenderAccess::BindAsTarget(*target)) {
    targetSize = {target->GetWidth(), target->GetHeight()};
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetSize = Renderer::GetScreenSize();
  }
  glViewport(0, 0, targetSize.x, targetSize.y);
}

void SpriteBatch::End() {
  // Must come before drawing is cleared, since Flush throws the vertices away when not drawing.
  Flush();
  drawing = false;
  if (Renderer::IsNull()) return;
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SpriteBatch::SetClipRect(std::optional<Rect> value) {
  // Quads already queued were meant for the old clip, so they go out before it changes.
  Flush();
  clip = value;
}

void SpriteBatch::SetTexture(Texture* value) {
  // Flush reads the texture member, so the old pointer must still be in place when it runs.
  if (value != texture) Flush();
  texture = value;
}

void SpriteBatch::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  vertices.insert(vertices.end(), {a, b, c});
}

void SpriteBatch::AddQuad(const Rect& s, const Rect& uv, const Color& color) {
  // Empty quads are dropped here, so callers such as DrawSliced need not test for cells without
  // area.
  if (s.width <= 0 || s.height <= 0) return;
  const Color32 c = ToColor32(color);
  const Vertex bl{{s.x, s.y}, {uv.x, uv.y}, c};
  const Vertex tl{{s.x, s.y + s.height}, {uv.x, uv.y + uv.height}, c};
  const Vertex tr{{s.x + s.width, s.y + s.height}, {uv.x + uv.width, uv.y + uv.height}, c};
  const Vertex br{{s.x + s.width, s.y}, {uv.x + uv.width, uv.y}, c};
  AddTriangle(bl, tl, tr);
  AddTriangle(bl, tr, br);
}

void SpriteBatch::DrawRect(const Rect& rect, const Color& color) {
  // Rectangles in a row share the null texture and one draw; mixing them with sprites flushes at
  // each switch.
  SetTexture(nullptr);
  AddQuad(rect, Rect(0, 0, 1, 1), color);
}

void SpriteBatch::DrawSprite(const Sprite& sprite, const Rect& rect, const Color& tint) {
  SetTexture(sprite.texture.get());
  AddQuad(rect, SpriteUV(sprite), tint);
}

void SpriteBatch::DrawSliced(const Sprite& sprite, const Rect& rect, const Color& tint) {
  SetTexture(sprite.texture.get());
  const Rect px = sprite.GetPixelRect();
  const Rect uv = SpriteUV(sprite);
  Vec4 b = sprite.border;  // left, bottom, right, top
  // Borders wider than the rect shrink in proportion, so the corners never overlap.
  const float sx = b.x + b.z > rect.width ? rect.width / (b.x + b.z) : 1.0f;
  // Bottom and top borders of 20 each in a rect 30 high give 0.75, so each becomes 15 and the
  // middle row has no height.
  const float sy = b.y + b.w > rect.height ? rect.height / (b.y + b.w) : 1.0f;
  const float xs[4] = {rect.x, rect.x + b.x * sx, rect.x + rect.width - b.z * sx, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + b.y * sy, rect.y + rect.height - b.w * sy, rect.y + rect.height};
  // The cuts in the texture use the unshrunk borders, so a shrunk corner still shows its whole
  // picture. A left border of 8 in a 32-pixel sprite spanning 0.25 to 0.75 cuts at 0.25 + 8/32 *
  // 0.5 = 0.375.
  const float us[4] = {uv.x, uv.x + (px.width > 0 ? b.x / px.width : 0) * uv.width,
                       uv.x + uv.width - (px.width > 0 ? b.z / px.width : 0) * uv.width,
                       uv.x + uv.width};
  const float vs[4] = {uv.y, uv.y + (px.height > 0 ? b.y / px.height : 0) * uv.height,
                       uv.y + uv.height - (px.height > 0 ? b.w / px.height : 0) * uv.height,
                       uv.y + uv.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      AddQuad(Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
              Rect(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]), tint);
}

void SpriteBatch::DrawFilled(const Sprite& sprite, const Rect& rect, const Color& tint,
                             FillMethod method, float amount, FillOrigin origin, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  // Leaves before SetTexture, so an empty fill causes no flush, and keeps the radial sweep below
  // from being zero, as it is a divisor.
  if (amount <= 0) return;
  SetTexture(sprite.texture.get());
  const Rect uv = SpriteUV(sprite);
  if (method == FillMethod::Horizontal) {
    const bool fromRight = origin == FillOrigin::Right;
    // Rect and texture are cut by the same share, so the picture is uncovered and not squeezed. At
    // 0.3 from the right, a rect 100 wide draws its last 30 pixels, starting at x + 70.
    const float w = rect.width * amount, uw = uv.width * amount;
    AddQuad(Rect(fromRight ? rect.x + rect.width - w : rect.x, rect.y, w, rect.height),
            Rect(fromRight ? uv.x + uv.width - uw : uv.x, uv.y, uw, uv.height), tint);
    return;
  }
  if (method == FillMethod::Vertical) {
    // Any origin but Top grows from the bottom, including the default Left.
    const bool fromTop = origin == FillOrigin::Top;
    const float h = rect.height * amount, uh = uv.height * amount;
    AddQuad(Rect(rect.x, fromTop ? rect.y + rect.height - h : rect.y, rect.width, h),
            Rect(uv.x, fromTop ? uv.y + uv.height - uh : uv.y, uv.width, uh), tint);
    return;
  }
  // Radial: a fan from the centre through the rect's boundary, with a point at each corner
  // passed, so every edge stays straight.
  const Vec2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
  const Vec2 half(rect.width * 0.5f, rect.height * 0.5f);
  const float pi = std::numbers::pi_v<float>;
  // Angles run counter-clockwise from the right, in radians, so a clockwise sweep is negative: a
  // quarter turn is -pi/2.
  const float start = origin == FillOrigin::Right ? 0 : origin == FillOrigin::Top ? pi * 0.5f
                      : origin == FillOrigin::Left ? pi : pi * 1.5f;
  const float sweep = 2 * pi * amount * (clockwise ? -1.0f : 1.0f);
  const Color32 c = ToColor32(tint);
  auto at = [&](float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    // Distance along the ray to the nearer of the side and the top or bottom edge; the huge value
    // stands for an edge the ray runs alongside. With half sizes 50 and 25 at 45 degrees, the
    // choice is between 70.7 and 35.4, so the ray ends on the top edge at offset (25, 25).
    const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                             std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
    const Vec2 p = centre + d * t;
    const Vec2 f((p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height);
    return Vertex{p, {uv.x + f.x * uv.width, uv.y + f.y * uv.height}, c};
  };
  std::vector<float> angles{start};
  const float corner = std::atan2(half.y, half.x);
  const float corners[4] = {corner, pi - corner, pi + corner, 2 * pi - corner};
  // The sweep can run below 0 or past a full turn, so each corner is tried at several whole turns.
  for (int turn = -2; turn <= 2; ++turn)
    for (float k : corners) {
      const float a = k + turn * 2 * pi;
      // Share of the sweep at which the corner is passed; dividing by the signed sweep serves both
      // directions. In a square, a clockwise quarter from the top passes the 45 degree corner at
      // 0.5 and keeps it, while the 135 degree one gives -0.5 and is left out.
      const float along = (a - start) / sweep;
      if (along > 0 && along < 1) angles.push_back(a);
    }
  // Corners were found in rising angle, which is backwards for a clockwise sweep. The start stays
  // first, and the end is added after sorting.
  std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) {
    return (a - start) / sweep < (b - start) / sweep;
  });
  angles.push_back(start + sweep);
  const Vertex middle{centre, {uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f}, c};
  // Neighbouring angles share a boundary point, so the fan has no gaps. A full fill has start,
  // four corners and end: five triangles.
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) AddTriangle(middle, at(angles[i]), at(angles[i + 1]));
}

void SpriteBatch::DrawText(Font& font, std::string_view utf8, const Rect& box,
                           const TextSettings& settings) {
  const std::vector<GlyphQuad> quads = font.Layout(utf8, box, settings);
  // The quads carry their own colours, which a white tint leaves unchanged.
  DrawGlyphs(font, quads, Color(1, 1, 1, 1));
}

void SpriteBatch::DrawGlyphs(Font& font, std::span<const GlyphQuad> quads, const Color& tint) {
  SetTexture(&font.GetAtlas());
  for (const GlyphQuad& q : quads)
    AddQuad(q.screen, q.uv, Color(q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a));
}

void SpriteBatch::Flush() {
  if (vertices.empty()) return;
  if (Renderer::IsNull() || !drawing) {
    vertices.clear();
    return;
  }
  // Names from another generation are forgotten without deleting, and the block below makes new
  // ones.
  if (generation != detail::RenderAccess::Generation()) {
    vertexArray = vertexBuffer = 0;
    generation = detail::RenderAccess::Generation();
  }
  // The vertex array remembers this layout and the buffer bound while it was set, so it is done
  // once. Locations 0, 2 and 5 are those of a_Position, a_UV0 and a_Color in kVertexPrelude, and
  // colour bytes are scaled to 0..1.
  if (vertexArray == 0) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    for (GLuint a : {0u, 2u, 5u}) glEnableVertexAttribArray(a);
  }
  // The white fallback stands in for untextured rectangles.
  material->SetTexture("_MainTex", texture ? std::shared_ptr<Texture>(texture, [](Texture*) {})
                                           : std::shared_ptr<Texture>());
  // Comes before the projection is set, as glUniformMatrix4fv writes to the program in use. On
  // failure the vertices are dropped, so they cannot go out later with another texture.
  if (!detail::RenderAccess::ApplyMaterial(*material)) {
    vertices.clear();
    return;
  }
  const detail::RenderAccess::Uniform* projection = detail::RenderAccess::FindUniform(*material->GetShader(), "_MatrixP");
  // Maps target pixels to clip space: on a target 800 wide, x 0 becomes -1 and x 400 becomes 0.
  const Mat4 ortho = glm::ortho(0.0f, float(targetSize.x), 0.0f, float(targetSize.y), -1.0f, 1.0f);
  if (projection) glUniformMatrix4fv(projection->location, 1, GL_FALSE, &ortho[0][0]);

  // Without a depth test, later quads cover earlier ones. Culling is off because radial fans wind
  // either way.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over an opaque 1 stays 1,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (clip) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(clip->x)), static_cast<GLint>(std::floor(clip->y)),
              static_cast<GLsizei>(std::ceil(clip->width)), static_cast<GLsizei>(std::ceil(clip->height)));
  } else {
    // An earlier flush with a clip may have left the test on.
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // Gives the buffer new storage of just this size at each flush, so no capacity has to be
  // tracked.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++drawCalls;
  vertices.clear();
  material->SetTexture("_MainTex", nullptr);  // the texture is only borrowed for the draw
}

}  // namespace Engine
