#pragma once
// Text laid out in the element's rectangle at its final pixel size (so it is crisp however the
// canvas scales), with rich-text colour and link tags (RichText.h). The layout is kept until
// the text, its settings, its colour or the rectangle change, so a still label costs no layout
// per frame.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
public:
  // Null: the game's default font. Not owned (fonts live for the process).
  Font* font = nullptr;

  const std::string& GetText() const { return text; }
  void SetText(std::string value);
  // Size in element units (reference pixels), alignment, wrapping, markup, line spacing.
  float GetFontSize() const { return settings.size; }
  void SetFontSize(float value);
  void SetAlignment(TextAnchor value);
  void SetWrap(bool value);
  void SetRichText(bool value);

  // The id of the link whose glyphs lie under the screen point; empty when none.
  std::string_view GetLinkAt(Vec2 screenPoint);
  // Width and height the string needs in element units at this text's font and size, as drawn
  // at the last layout's scale, wrapped at maxWidth (0: no wrapping).
  Vec2 Measure(std::string_view utf8, float maxWidth = 0);

  void Draw(SpriteBatch& batch, const Rect& screen, Vec2 pixelScale) override;

private:
  Font* GetFont() const;
  // Lays the text out again when anything it depends on changed.
  void UpdateLayout(const Rect& screen, Vec2 pixelScale);

  std::string text;
  TextSettings settings{32, TextAnchor::UpperLeft, true, true, Color(1, 1, 1, 1), 1};
  std::vector<GlyphQuad> quads;
  std::vector<std::string> links;
  Rect laidOutIn;
  float laidOutSize = 0;
  Color laidOutColor;
  bool dirty = true;
};

}  // namespace Engine
