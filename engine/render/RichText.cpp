/*
 * Turns marked-up UTF-8 into one run per visible character in a single pass. Parse keeps a stack
 * of colours and the current link index, lets recognised tags change them, and stamps both onto
 * each character it emits.
 */
#include "engine/render/RichText.h"

#include "engine/render/detail/Utf8.h"

namespace Engine {

namespace {

// Reads two digits per channel; six digits leave alpha at 255. FF8000 gives 255, 128, 0, 255, so
// about (1, 0.5, 0, 1). On failure out is untouched.
bool ParseHexColor(std::u32string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned byte = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      const char32_t c = hex[k];
      const int d = c >= '0' && c <= '9' ? int(c - '0')
                    : c >= 'a' && c <= 'f' ? int(c - 'a' + 10)
                    : c >= 'A' && c <= 'F' ? int(c - 'A' + 10) : -1;
      if (d < 0) return false;
      byte = byte * 16 + static_cast<unsigned>(d);
    }
    v[i / 2] = byte;
  }
  out = Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
  return true;
}

// The id of a "link=..." tag, quotes removed; false when the tag is no link.
bool ParseLinkId(std::u32string_view tag, std::string& id) {
  if (tag.substr(0, 5) != U"link=") return false;
  std::u32string_view value = tag.substr(5);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  // An empty id is no link, so the tag stays visible as text.
  if (value.empty()) return false;
  id = Detail::EncodeUtf8(value);
  return true;
}

bool IsDroppedTag(std::u32string_view tag) {
  return tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i" ||
         tag.substr(0, 5) == U"size=" || tag == U"/size";
}

}  // namespace

RichText RichText::Parse(std::string_view utf8, const Color& base, bool rich) {
  const std::vector<char32_t> text = Detail::DecodeUtf8(utf8);
  RichText result;
  result.runs.reserve(text.size());
  std::vector<Color> colors{base};
  int link = -1;
  const std::u32string_view all(text.data(), text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (rich && text[i] == '<') {
      const std::size_t close = all.find('>', i);
      if (close != std::u32string_view::npos) {
        const std::u32string_view tag = all.substr(i + 1, close - i - 1);
        Color c;
        std::string id;
        bool known = true;
        if (tag.substr(0, 7) == U"color=#" && ParseHexColor(tag.substr(7), c)) {
          c.a *= base.a;
          colors.push_back(c);
        } else if (tag == U"/color") {
          // The base colour at the bottom is kept, so a stray closing tag is harmless and back()
          // has a value.
          if (colors.size() > 1) colors.pop_back();
        } else if (ParseLinkId(tag, id)) {
          link = static_cast<int>(result.links.size());
          result.links.push_back(std::move(id));
        } else if (tag == U"/link") {
          // Links do not nest: closing an inner one leaves no link, not the outer one.
          link = -1;
        } else if (!IsDroppedTag(tag)) {
          known = false;
        }
        if (known) {
          i = close;
          continue;
        }
      }
    }
    // For an unknown tag only the '<' is emitted and scanning goes on behind it, so in "1 < 2<b>x"
    // the "<b>" is still found and dropped.
    result.runs.push_back({text[i], colors.back(), link});
  }
  return result;
}

}  // namespace Engine
