#pragma once
// Draws 2D things over a target in pixels (origin lower-left): sprites with a tint, nine-sliced
// sprites, sprites filled in part (horizontal, vertical or radial, as progress bars and
// cool-downs show), plain rectangles and text. Quads sharing a texture go out in one draw; the
// batch flushes when the texture or the clip rectangle changes and at End.
// Under the null renderer everything is accepted and nothing is drawn. Main thread only.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace Engine {

class RenderTexture;
class Material;
class Texture;

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: for Horizontal Left or Right, for Vertical Bottom or Top, for
// Radial360 the edge whose middle the sweep starts from.
enum class FillOrigin { Bottom, Right, Top, Left };

class SpriteBatch {
public:
  SpriteBatch();
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Starts drawing over the target (nullptr: the screen) without clearing it.
  void Begin(RenderTexture* target = nullptr);
  // Sends what is left, restores the state the 3D passes expect and binds the screen again.
  void End();

  // Limits drawing to the rectangle (pixels) until reset with std::nullopt.
  void SetClipRect(std::optional<Rect> clip);

  void DrawRect(const Rect& rect, const Color& color);
  void DrawSprite(const Sprite& sprite, const Rect& rect, const Color& tint);
  // Corners keep their size, edges stretch one way, the centre both (borders shrink when the
  // rect is smaller than they are).
  void DrawSliced(const Sprite& sprite, const Rect& rect, const Color& tint);
  // Only the part amount (0..1) of the sprite, grown from the origin; radial fills sweep
  // clockwise or counter-clockwise around the centre.
  void DrawFilled(const Sprite& sprite, const Rect& rect, const Color& tint, FillMethod method,
                  float amount, FillOrigin origin = FillOrigin::Left, bool clockwise = true);
  // Text laid out by the font in the box, in the settings' colour or the markup's.
  void DrawText(Font& font, std::string_view utf8, const Rect& box, const TextSettings& settings);
  // Glyphs the font laid out earlier (text that keeps its layout between frames), each colour
  // multiplied by the tint.
  void DrawGlyphs(Font& font, std::span<const GlyphQuad> quads, const Color& tint);

  // Draw calls sent since Begin.
  int GetDrawCallCount() const { return drawCalls; }

private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color32 color;
  };
  void SetTexture(Texture* texture);
  void AddQuad(const Rect& screen, const Rect& uv, const Color& color);
  void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
  void Flush();

  std::vector<Vertex> vertices;
  Texture* texture = nullptr;
  Int2 targetSize{0, 0};
  std::optional<Rect> clip;
  bool drawing = false;
  int drawCalls = 0;
  std::unique_ptr<Material> material;
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned generation = 0;
};

}  // namespace Engine
