/*
 * Lays text out into glyph quads in screen pixels and keeps them until something they depend on
 * changes. Setters only mark the layout dirty; UpdateLayout rebuilds it when Draw or GetLinkAt
 * next needs it. Both use the same quads, so links are hit where their glyphs were laid out.
 */
#include "engine/ui/Text.h"

#include "engine/render/RichText.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Text::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  dirty = true;
}

void Text::SetFontSize(float value) {
  settings.size = value;
  dirty = true;
}

void Text::SetAlignment(TextAnchor value) {
  settings.anchor = value;
  dirty = true;
}

void Text::SetWrap(bool value) {
  settings.wrap = value;
  dirty = true;
}

void Text::SetRichText(bool value) {
  settings.richText = value;
  dirty = true;
}

Font* Text::GetFont() const { return font ? font : Font::GetDefault(); }

void Text::UpdateLayout(const Rect& screen, Vec2 pixelScale) {
  const float pixelSize = settings.size * pixelScale.y;
  const Color drawColor = GetDrawColor();
  // Quads hold screen positions, so moving the element also forces a new layout. The size compared
  // is in pixels: 20 at a scale of 1.5 is 30.
  if (!dirty && screen == laidOutIn && pixelSize == laidOutSize && drawColor == laidOutColor) return;
  Font* f = GetFont();
  quads.clear();
  links.clear();
  // Recorded before the early return below, so empty text also counts as laid out and is not tried
  // again each frame.
  laidOutIn = screen;
  laidOutSize = pixelSize;
  laidOutColor = drawColor;
  dirty = false;
  if (!f || text.empty() || pixelSize <= 0) return;
  TextSettings scaled = settings;
  scaled.size = pixelSize;
  // Markup colours stand as written (times the alpha), so the colour is part of the layout.
  scaled.color = drawColor;
  quads = f->Layout(text, screen, scaled);
  // A quad's link number is an index into this list, so both must come from the same text.
  if (settings.richText) links = RichText::Parse(text, scaled.color, true).links;
}

void Text::Draw(SpriteBatch& batch, const Rect& screen, Vec2 pixelScale) {
  UpdateLayout(screen, pixelScale);
  // The draw colour already went into the layout, so white keeps it from being applied twice.
  if (Font* f = GetFont(); f && !quads.empty()) batch.DrawGlyphs(*f, quads, Color(1, 1, 1, 1));
}

std::string_view Text::GetLinkAt(Vec2 screenPoint) {
  const RectTransform* r = rectTransform();
  if (!r || !r->IsShown()) return {};
  UpdateLayout(r->GetScreenRect(), r->GetScreenScale());
  for (const GlyphQuad& q : quads) {
    if (q.link >= 0 && q.link < int(links.size()) && q.screen.Contains(screenPoint))
      return links[static_cast<std::size_t>(q.link)];
  }
  return {};
}

Vec2 Text::Measure(std::string_view utf8, float maxWidth) {
  Font* f = GetFont();
  const RectTransform* r = rectTransform();
  // Measured at the pixel size it is drawn at, since glyph advances do not scale exactly.
  const Vec2 scale = r && r->IsShown() ? r->GetScreenScale() : Vec2(1, 1);
  if (!f || scale.y <= 0 || scale.x <= 0) return Vec2(0, 0);
  // At scale 2, a maxWidth of 100 units is measured as 200 pixels, and a result 150 pixels wide
  // returns as 75 units.
  return f->Measure(utf8, settings.size * scale.y, maxWidth * scale.x) / scale;
}

}  // namespace Engine
