/*
 * Turns typed world names into a tidy display name and into a file name. Both walk the text one
 * UTF-8 sequence at a time through SequenceLength, but differ on bad bytes: CleanName refuses the
 * whole text, while FromName puts '_' for the byte and goes on, so it gives a name for any input.
 * Unique builds on FromName and asks the folder which numbered variant is free.
 */
#include "game/core/WorldFileName.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/files/SaveFile.h"

namespace Qub {
namespace {

// The length of the UTF-8 sequence starting text[at], or 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  // For E5 8D 95 the lead byte gives length 3 and point 5, the two following bytes bring the point
  // to 0x5355, and 3 is returned.
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  std::uint32_t point = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) length = 2, point = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0) length = 3, point = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0) length = 4, point = lead & 0x07;
  else return 0;
  // Checked before the loop, which would otherwise read past a sequence cut off at the end of the
  // text.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    point = (point << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and points past U+10FFFF are no text.
  static constexpr std::array<std::uint32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  // kSmallest is indexed by length: C0 80 decodes to 0, below the 0x80 a two-byte form must reach,
  // so it is refused.
  if (point < kSmallest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return 0;
  return length;
}

// Matches Windows device names whatever their case: "con" and "com1" are reserved, "COM0" and
// "COM10" are not.
bool IsReserved(std::string_view name) {
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
         upper[3] <= '9';
}

}  // namespace

std::optional<std::string> WorldFileName::CleanName(std::string_view text, std::string* reason) {
  std::string clean;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      if (reason) *reason = "the name is not UTF-8 text";
      return std::nullopt;
    }
    const auto c = static_cast<unsigned char>(text[at]);
    const bool blank = length == 1 && (c < 0x20 || c == 0x7F || c == ' ');
    if (blank) {
      // A blank is added only after a non-blank, so a tab, "My", two line breaks and "World" give
      // "My World"; a trailing blank is taken off after the loop, and its count with it.
      if (!clean.empty() && clean.back() != ' ') clean += ' ', ++characters;
    } else {
      clean.append(text.substr(at, length));
      ++characters;
    }
    at += length;
  }
  if (!clean.empty() && clean.back() == ' ') clean.pop_back(), --characters;
  if (clean.empty()) {
    if (reason) *reason = "the name is empty";
    return std::nullopt;
  }
  // Measured after tidying and in code points, so surrounding blanks and multi-byte letters do not
  // use up the limit.
  if (characters > MaxNameCharacters) {
    if (reason) *reason = fmt::format("the name is longer than {} characters", MaxNameCharacters);
    return std::nullopt;
  }
  return clean;
}

std::string WorldFileName::FromName(std::string_view name) {
  std::string file;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = std::max<std::size_t>(SequenceLength(name, at), 1);
    const auto c = static_cast<unsigned char>(name[at]);
    std::string_view piece = "_";
    if (length > 1 && SequenceLength(name, at) == length) piece = name.substr(at, length);
    else if (std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '(' || c == ')') piece = name.substr(at, 1);
    // Stops before a piece that would not fit, so the cut never splits a multi-byte character.
    if (file.size() + piece.size() > MaxFileBytes) break;
    file.append(piece);
    at += length;
  }
  const auto trimmed = [](char c) { return c == ' ' || c == '_'; };
  while (!file.empty() && trimmed(file.back())) file.pop_back();
  const auto first = std::find_if_not(file.begin(), file.end(), trimmed);
  file.erase(file.begin(), first);
  if (file.empty()) return std::string(Fallback);
  const auto sideFile = [&file](std::string_view suffix) { return file.ends_with(suffix); };
  // Tested after trimming, so the added '_' stays: "con" becomes "con_".
  if (IsReserved(file) || std::any_of(Engine::SaveFile::SideFileSuffixes.begin(),
                                      Engine::SaveFile::SideFileSuffixes.end(), sideFile))
    file += '_';
  return file;
}

std::string WorldFileName::Unique(const Engine::WorldFolder& folder, std::string_view name) {
  const std::string base = FromName(name);
  std::string candidate = base;
  for (int n = 2; folder.IsTaken(candidate); ++n) candidate = fmt::format("{} ({})", base, n);
  return candidate;
}

}  // namespace Qub
