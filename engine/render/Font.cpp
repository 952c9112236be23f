/*
 * Turns UTF-8 text into textured quads. Layout splits the text into lines and asks GetGlyph for
 * each character; a glyph not yet cached is looked up in the faces, rasterised by stb_truetype and
 * given a place in the atlas by Pack. Measure shares the line breaking and the glyph cache, so it
 * can fill the atlas too. Either call may read a fallback font from disk when a character is
 * missing from the faces loaded so far.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/LogTag.h"
#include "engine/render/RichText.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/Utf8.h"

namespace {

constexpr Engine::LogTag FontLog("Font", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

// A font file's bytes with stb_truetype's parsed view of them. The view points into data, so the
// bytes must stay unchanged and in place for as long as the face is used.
struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo font{};
};

namespace {

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;
// Lies beyond the Unicode range, which ends at 0x10FFFF, so it cannot clash with a real character
// in the glyph cache.
constexpr char32_t kBoxGlyph = 0xFFFFFFFF;  // our own key for the missing-glyph box

bool IsBreakableCJK(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Glyphs are cached per whole pixel size, so rounding keeps nearby sizes from each filling the
// atlas: 23.6 and 24.2 share 24. Sizes outside the range are clamped, 2 to 4 and 300 to 256.
int PixelSize(float size) {
  return std::clamp(static_cast<int>(std::lround(size)), kMinPixelSize, kMaxPixelSize);
}

}  // namespace

std::unique_ptr<Font::Face> Font::ReadFace(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    FontLog.Error("cannot open " + path.string());
    return nullptr;
  }
  auto face = std::make_unique<Font::Face>();
  face->data.assign(std::istreambuf_iterator<char>(file), {});
  const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->font, face->data.data(), offset)) {
    FontLog.Error("not a TrueType font: " + path.string());
    return nullptr;
  }
  return face;
}

Font::Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path) {
  std::unique_ptr<Face> face = ReadFace(path);
  if (face == nullptr) return nullptr;
  std::unique_ptr<Font> font(new Font());
  font->faces.push_back(std::move(face));
  font->atlas = std::make_unique<Texture2D>(kAtlasSize, kAtlasSize);
  font->atlas->SetName("font atlas " + path.filename().string());
  font->atlas->SetWrapMode(WrapMode::Clamp);
  // White even where transparent: glyphs write their coverage to alpha only, so filtering at an
  // edge blends white with white and leaves no dark fringe.
  font->atlas->SetPixels(std::vector<Color32>(static_cast<std::size_t>(kAtlasSize) * kAtlasSize,
                                              Color32(255, 255, 255, 0)));
  return font;
}

Font* Font::GetDefault() {
  // Runs once. A failed load is kept as null and not tried again, and the static keeps ownership
  // of the font.
  static std::unique_ptr<Font> font = [] {
    std::unique_ptr<Font> loaded = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // World names and the game's own texts may be Chinese; the face is read only for them.
    if (loaded) loaded->AddFallback("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    return loaded;
  }();
  return font.get();
}

void Font::AddFallback(const std::filesystem::path& path) { unreadFallbacks.push_back(path); }

// Walks the loaded faces in order and, on reaching the end, loads the next unread fallback into
// that slot and goes on with it. Earlier fonts therefore win, and later files stay unread until a
// character needs them.
std::pair<const Font::Face*, int> Font::FaceFor(char32_t codepoint) {
  for (std::size_t i = 0;; ++i) {
    if (i == faces.size()) {
      if (unreadFallbacks.empty()) return {nullptr, 0};
      const std::filesystem::path next = unreadFallbacks.front();
      // Taken off the list before it is read, so a file that fails is tried and logged only once.
      unreadFallbacks.erase(unreadFallbacks.begin());
      std::unique_ptr<Face> face = ReadFace(next);
      if (face == nullptr) {
        --i;  // try the next fallback in this slot
        continue;
      }
      faces.push_back(std::move(face));
    }
    const int index = stbtt_FindGlyphIndex(&faces[i]->font, static_cast<int>(codepoint));
    // Glyph index 0 is TrueType's missing-glyph entry, so it means this face lacks the character.
    if (index != 0) return {faces[i].get(), index};
  }
}

Font::~Font() = default;

bool Font::HasGlyph(char32_t codepoint) { return FaceFor(codepoint).first != nullptr; }

// Finds room for a w by h bitmap and returns its lower-left corner in x and y. Glyphs fill a shelf
// from left to right, and a new shelf starts above the tallest glyph of the last one. With shelfX
// at 1000, a glyph 30 wide needs 1031 of 1024 pixels and moves to the next shelf. Space is not
// reclaimed.
bool Font::Pack(int w, int h, int& x, int& y) {
  // Shelves from the bottom up, one pixel of air around each glyph against bleeding.
  if (shelfX + w + 1 > kAtlasSize) {
    shelfX = 1;
    shelfY += shelfHeight + 1;
    shelfHeight = 0;
  }
  if (w + 2 > kAtlasSize || shelfY + h + 1 > kAtlasSize) {
    if (!atlasFullReported) FontLog.Warn("glyph atlas full; further glyphs are left out");
    atlasFullReported = true;
    return false;
  }
  x = shelfX;
  y = shelfY;
  shelfX += w + 1;
  shelfHeight = std::max(shelfHeight, h);
  return true;
}

// Returns the cached glyph or makes it. The reference stays valid while more glyphs are added,
// because std::map does not move its elements.
const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
  if (const auto it = glyphs.find({codepoint, pixelSize}); it != glyphs.end()) return it->second;
  auto [face, index] = FaceFor(codepoint);
  // Spaces and control characters the font lacks take the primary face's empty glyph.
  if (face == nullptr && (IsSpace(codepoint) || codepoint < 0x20)) face = faces.front().get();
  // All missing characters of one size share a single box in the atlas. They are not cached under
  // their own code points, so a fallback added later can still supply them.
  const char32_t key = face == nullptr ? kBoxGlyph : codepoint;
  if (const auto it = glyphs.find({key, pixelSize}); it != glyphs.end()) return it->second;

  Glyph glyph;
  std::vector<unsigned char> bitmap;
  int w = 0, h = 0;
  if (key == kBoxGlyph) {
    // A hollow box about the size of a capital letter.
    w = std::max(3, pixelSize / 2);
    h = std::max(4, pixelSize * 7 / 10);
    bitmap.assign(static_cast<std::size_t>(w) * h, 0);
    const int line = std::max(1, pixelSize / 16);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x < line || y < line || x >= w - line || y >= h - line) bitmap[y * w + x] = 255;
    // At 24 pixels the box is 12 by 16 with a 1 pixel line; offset 2 and advance 16 leave 2 pixels
    // clear on either side.
    glyph.offset = {std::round(pixelSize * 0.08f), 0};
    glyph.advance = std::round(w + pixelSize * 0.16f);
  } else {
    const stbtt_fontinfo* info = &face->font;
    const float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(pixelSize));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    glyph.advance = advance * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, index, scale, scale, &x0, &y0, &x1, &y1);
    w = x1 - x0;
    h = y1 - y0;
    // A glyph without ink, such as a space, has an empty bitmap box: it takes no atlas room but
    // still moves the pen.
    if (w > 0 && h > 0) {
      bitmap.assign(static_cast<std::size_t>(w) * h, 0);
      stbtt_MakeGlyphBitmap(info, bitmap.data(), w, h, w, scale, scale, index);
    }
    // stb_truetype measures y downwards from the baseline and text here runs upwards, hence the
    // sign. A letter whose box ends at y1 = 4 starts 4 pixels below the baseline.
    glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
  }
  int ax = 0, ay = 0;
  if (!bitmap.empty() && Pack(w, h, ax, ay)) {
    // Bitmaps run top-down, the atlas bottom-up.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        atlas->SetPixel(ax + x, ay + (h - 1 - y), Color32(255, 255, 255, bitmap[y * w + x]));
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    glyph.uv = Rect(float(ax) / kAtlasSize, float(ay) / kAtlasSize, float(w) / kAtlasSize,
                    float(h) / kAtlasSize);
  }
  return glyphs.emplace(std::make_pair(key, pixelSize), glyph).first->second;
}

// Splits the parsed text at newlines and, when maxWidth is above 0, wherever a character would
// pass that width. The result holds at least one line, even for empty text, which callers rely on
// when they compute size() - 1.
std::vector<std::vector<RichTextRun>> Font::BreakLines(std::string_view utf8,
                                                     const TextSettings& settings,
                                                     float maxWidth, int pixelSize) {
  std::vector<std::vector<RichTextRun>> lines(1);
  float width = 0;
  // Index in the current line where it may be cut: after a space or around CJK characters.
  std::size_t breakAt = 0;
  for (const RichTextRun& run : RichText::Parse(utf8, settings.color, settings.richText).runs) {
    std::vector<RichTextRun>* line = &lines.back();
    if (run.codepoint == '\n') {
      lines.emplace_back();
      width = 0;
      breakAt = 0;
      continue;
    }
    if (run.codepoint == '\r') continue;
    const float advance = GetGlyph(run.codepoint, pixelSize).advance;
    // A space does not trigger a wrap, so it may hang past the edge, and a line takes at least one
    // character however narrow the box is.
    if (maxWidth > 0 && !line->empty() && !IsSpace(run.codepoint) &&
        width + advance > maxWidth) {
      // With no earlier place to cut, a long word is split right before this character. Otherwise
      // the cut falls at breakAt: with advances of 10 and a width of 40, "ab cd" overflows at d
      // with breakAt 3, giving "ab" and "cd".
      if (IsBreakableCJK(run.codepoint) || breakAt == 0) breakAt = line->size();
      std::vector<RichTextRun> rest(line->begin() + static_cast<std::ptrdiff_t>(breakAt), line->end());
      line->resize(breakAt);
      while (!line->empty() && IsSpace(line->back().codepoint)) line->pop_back();
      lines.push_back(std::move(rest));
      // push_back may have moved the lines, so the old pointer can no longer be used.
      line = &lines.back();
      width = 0;
      // The carried-over characters already take up room on the new line, so its width is counted
      // afresh from them.
      for (const RichTextRun& r : *line) width += GetGlyph(r.codepoint, pixelSize).advance;
      breakAt = 0;
    }
    if (IsBreakableCJK(run.codepoint) && !line->empty()) breakAt = line->size();
    line->push_back(run);
    width += advance;
    if (IsSpace(run.codepoint) || IsBreakableCJK(run.codepoint)) breakAt = line->size();
  }
  return lines;
}

std::vector<GlyphQuad> Font::Layout(std::string_view utf8, const Rect& box,
                                    const TextSettings& settings) {
  const int pixelSize = PixelSize(settings.size);
  // The scale makes ascent minus descent equal the pixel size; descent is negative. With 1900 and
  // -500 units at 24 pixels, it is 0.01 and gives 19 and -5. Fallback glyphs sit on these same
  // lines.
  const float scale = stbtt_ScaleForPixelHeight(&faces.front()->font, static_cast<float>(pixelSize));
  int ascentUnits = 0, descentUnits = 0, gapUnits = 0;
  stbtt_GetFontVMetrics(&faces.front()->font, &ascentUnits, &descentUnits, &gapUnits);
  const float ascent = ascentUnits * scale, descent = descentUnits * scale;
  const float lineHeight = (ascent - descent + gapUnits * scale) * settings.lineSpacing;

  const auto lines = BreakLines(utf8, settings, settings.wrap ? box.width : 0, pixelSize);
  const float total = (lines.size() - 1) * lineHeight + (ascent - descent);
  const int anchor = static_cast<int>(settings.anchor);
  // The anchors are declared row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
  const int column = anchor % 3, row = anchor / 3;
  // Top edge of the text block, with y running upwards. For a box from y 100 to 300 and 48 pixels
  // of text, the middle row gives 224, so the text spans 176 to 224.
  const float top = row == 0 ? box.y + box.height
                    : row == 1 ? box.y + (box.height + total) * 0.5f
                               : box.y + total;

  std::vector<GlyphQuad> quads;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<RichTextRun>& line = lines[i];
    float width = 0;
    for (const RichTextRun& r : line) width += GetGlyph(r.codepoint, pixelSize).advance;
    float pen = column == 0 ? box.x : column == 1 ? box.x + (box.width - width) * 0.5f
                                                  : box.x + box.width - width;
    pen = std::round(pen);
    // The baseline and the start of each line are rounded to whole pixels to keep small text
    // sharp.
    const float baseline = std::round(top - ascent - i * lineHeight);
    for (const RichTextRun& r : line) {
      const Glyph& g = GetGlyph(r.codepoint, pixelSize);
      if (g.size.x > 0)
        quads.push_back({Rect(pen + g.offset.x, baseline + g.offset.y, g.size.x, g.size.y), g.uv,
                         r.color, r.link});
      pen += g.advance;
    }
  }
  return quads;
}

// Uses default settings apart from the size, so markup is parsed and takes no width, and line
// spacing is 1.
Vec2 Font::Measure(std::string_view utf8, float size, float maxWidth) {
  TextSettings settings;
  settings.size = size;
  const int pixelSize = PixelSize(size);
  const float scale = stbtt_ScaleForPixelHeight(&faces.front()->font, static_cast<float>(pixelSize));
  int ascentUnits = 0, descentUnits = 0, gapUnits = 0;
  stbtt_GetFontVMetrics(&faces.front()->font, &ascentUnits, &descentUnits, &gapUnits);
  const float lineHeight = (ascentUnits - descentUnits + gapUnits) * scale;
  const auto lines = BreakLines(utf8, settings, maxWidth, pixelSize);
  float widest = 0;
  for (const auto& line : lines) {
    float width = 0;
    for (const RichTextRun& r : line) width += GetGlyph(r.codepoint, pixelSize).advance;
    widest = std::max(widest, width);
  }
  return {widest, (lines.size() - 1) * lineHeight + (ascentUnits - descentUnits) * scale};
}

}  // namespace Engine
