/*
 * Matches JSON keys to field names and words the errors for values that do not fit. The readers in
 * the header look up each field with FindKey and give Fail the chain of places that PlaceText
 * turns into a path.
 */
#include "kit/Excel/JsonFields.h"

#include <algorithm>
#include <cctype>

namespace Lumo {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The links run from the value outwards, so they are collected and then walked backwards:
// "allItemConfigs", index 3, "ID" becomes allItemConfigs[3].ID.
std::string PlaceText(const detail::JsonPlace* place) {
  std::vector<const detail::JsonPlace*> chain;
  for (; place != nullptr; place = place->parent) chain.push_back(place);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->key.empty()) {
      text += "[" + std::to_string((*it)->index) + "]";
    } else {
      if (!text.empty()) text += ".";
      text += (*it)->key;
    }
  }
  return text.empty() ? "the document" : text;
}

}  // namespace

nlohmann::json::const_iterator JsonFields::FindKey(const nlohmann::json& object,
                                                   std::string_view name) {
  if (!object.is_object()) return object.end();
  const auto exact = object.find(name);
  if (exact != object.end()) return exact;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (EqualIgnoringCase(it.key(), name)) return it;
  return object.end();
}

void JsonFields::Fail(const Place* place, std::string_view expected, const Json& value) {
  std::string shown = value.dump();
  // Enough to recognise the value without copying a whole table into the log.
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  throw std::invalid_argument(PlaceText(place) + ": " + std::string(expected) + ", got " + shown);
}

}  // namespace Lumo
