#pragma once
// The markup text may carry: "<color=#RRGGBB>" or "#RRGGBBAA" ... "</color>" (nested colours
// return to the outer one), "<link=ID>" or "<link=\"ID\">" ... "</link>" around text a pointer
// can pick, and "<b>", "<i>", "<size=N>" with their closing tags, which are dropped. A tag that
// is none of these, or an unclosed '<', stays as text. Used by the font's layout and by the
// UI's text (to find the link under a pointer).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// One character of parsed text with the colour the markup gave it and the index of the link
// around it in RichText::links (-1: none).
struct RichTextRun {
  char32_t codepoint = 0;
  Color color;
  int link = -1;
};

struct RichText {
  std::vector<RichTextRun> runs;
  // Link ids in the order their tags open.
  std::vector<std::string> links;

  // The characters of utf8 with their colours; with rich off every character is plain text in
  // the base colour. Colours from markup keep their own alpha times the base alpha.
  static RichText Parse(std::string_view utf8, const Color& base, bool rich);
};

}  // namespace Engine
