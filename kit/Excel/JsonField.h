#pragma once
// One field of a record read from JSON: the key it is stored under and the member it fills.
// A record lists its fields in a static Fields() function returning a tuple of these, e.g.
//   static constexpr auto Fields() {
//     return std::tuple{Lumo::Field("ID", &ItemConfig::ID), Lumo::Field("Icon", &ItemConfig::Icon)};
//   }
// JsonFields::Read fills a record from a JSON object through that list. Pure value; any thread.

#include <string_view>

namespace Lumo {

template <class Record, class Member>
struct JsonField {
  std::string_view name;
  Member Record::*member;
};

// The field named `name` held in `member`.
template <class Record, class Member>
constexpr JsonField<Record, Member> Field(std::string_view name, Member Record::*member) {
  return {name, member};
}

}  // namespace Lumo
