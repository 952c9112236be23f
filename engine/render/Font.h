#pragma once
// A TrueType font whose glyphs are drawn into one atlas texture as they are first needed, at
// each pixel size asked for, and the layout of text in a box: UTF-8, line breaks, word wrap
// (CJK text breaks between any two characters), nine anchors, and optional colour markup
// (RichText.h: colours and links; "<b>", "<i>" and "<size=N>" tags are dropped). A character the font
// lacks is taken from its fallback fonts, read from disk only when the first such character
// is needed; one none of them has shows as a hollow box. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/RichText.h"

namespace Engine {

class Texture2D;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
  float size = 24;  // pixel height from the lowest descender to the highest ascender
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  Color color{1, 1, 1, 1};
  float lineSpacing = 1;
};

// One glyph placed by a layout: where on the screen, where in the atlas, which colour, and the
// index of the markup link it belongs to (-1: none).
struct GlyphQuad {
  Rect screen;
  Rect uv;
  Color color;
  int link = -1;
};

class Font {
public:
  static constexpr int kAtlasSize = 1024;

  // Reads the font file; nullptr (logged) when it cannot be read or parsed.
  static std::unique_ptr<Font> Load(const std::filesystem::path& path);
  // The game's font (DejaVu Sans, with WenQuanYi Micro Hei for Chinese, Japanese and Korean),
  // loaded at first use and kept; nullptr when missing.
  static Font* GetDefault();
  // Adds a font file to take the glyphs from that this font and its earlier fallbacks lack;
  // it is read at the first such glyph (a file that cannot be read is logged then, once).
  void AddFallback(const std::filesystem::path& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyphs of the text laid out in the box (pixels, origin lower-left). The atlas may grow
  // new glyphs on the way.
  std::vector<GlyphQuad> Layout(std::string_view utf8, const Rect& box,
                                const TextSettings& settings);
  // Width and height the text needs; maxWidth <= 0 means no wrapping.
  Vec2 Measure(std::string_view utf8, float size, float maxWidth = 0);
  // True when the font or a fallback has a glyph for the code point.
  bool HasGlyph(char32_t codepoint);
  // The atlas the quads' uvs point into (white with coverage in alpha). Owned by the font.
  Texture2D& GetAtlas() { return *atlas; }

private:
  struct Glyph {
    Rect uv;
    Vec2 offset;  // from the pen on the baseline to the bitmap's lower-left corner
    Vec2 size;
    float advance = 0;
  };
  struct Face;
  Font();
  // Reads and parses a font file (the first font of a collection); null (logged) when it cannot.
  static std::unique_ptr<Face> ReadFace(const std::filesystem::path& path);
  // The face that draws the code point, and the glyph's index in it; null when none has it.
  std::pair<const Face*, int> FaceFor(char32_t codepoint);
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
  bool Pack(int w, int h, int& x, int& y);
  std::vector<std::vector<RichTextRun>> BreakLines(std::string_view utf8, const TextSettings& settings,
                                           float maxWidth, int pixelSize);

  // faces[0] is the font's own and gives the line metrics; fallbacks follow as they are read.
  std::vector<std::unique_ptr<Face>> faces;
  std::vector<std::filesystem::path> unreadFallbacks;
  std::unique_ptr<Texture2D> atlas;
  std::map<std::pair<char32_t, int>, Glyph> glyphs;
  int shelfX = 1, shelfY = 1, shelfHeight = 0;
  bool atlasFullReported = false;
};

}  // namespace Engine
