#pragma once
// Fills records from JSON objects through their field lists (JsonField.h), with the matching
// rules of the table files: a key matches a field by its exact name first, then ignoring letter
// case; keys without a field are ignored; a missing key or a null leaves the field as it was
// (its zero value in a fresh record). A value must fit its field: an integer within the field's
// range for integer fields (a whole float such as 3.0 counts), any number for float fields,
// true or false, a string, an array for a std::vector, an object for a record. A value that
// does not fit throws std::invalid_argument naming the place ("allItemConfigs[3].ID: ...").
// Pure; any thread.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/Excel/JsonField.h"

namespace Lumo {

namespace detail {

template <class T>
concept JsonRecord = requires { T::Fields(); };

template <class T>
struct IsJsonArray : std::false_type {};
template <class T, class A>
struct IsJsonArray<std::vector<T, A>> : std::true_type {};

// Where a value sits in the document, for error messages; lives on the reader's stack.
struct JsonPlace {
  const JsonPlace* parent = nullptr;
  std::string_view key;      // a member name, or empty for an array element
  std::size_t index = 0;     // the element's index when key is empty
};

}  // namespace detail

class JsonFields {
public:
  // Fills record from a JSON object by the rules above; throws std::invalid_argument.
  template <detail::JsonRecord R>
  static void Read(const nlohmann::json& object, R& record) {
    ReadRecord(object, record, nullptr);
  }

  // The member of object that matches name: exact first, then the first ignoring letter case
  // (in the object's key order); object.end() when none or when object is no object.
  static nlohmann::json::const_iterator FindKey(const nlohmann::json& object,
                                                std::string_view name);

private:
  using Json = nlohmann::json;
  using Place = detail::JsonPlace;

  [[noreturn]] static void Fail(const Place* place, std::string_view expected, const Json& value);

  template <class R>
  static void ReadRecord(const Json& value, R& record, const Place* place) {
    if (!value.is_object()) Fail(place, "expected an object", value);
    std::apply([&](const auto&... field) { (ReadField(value, record, field, place), ...); },
               R::Fields());
  }

  template <class R, class M>
  static void ReadField(const Json& object, R& record, const JsonField<R, M>& field,
                        const Place* parent) {
    const auto it = FindKey(object, field.name);
    if (it == object.end()) return;
    const Place place{parent, field.name};
    ReadValue(*it, record.*(field.member), &place);
  }

  template <class T>
  static void ReadValue(const Json& value, T& out, const Place* place) {
    if (value.is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
      if (!value.is_boolean()) Fail(place, "expected true or false", value);
      out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      out = ReadInteger<T>(value, place);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!value.is_number()) Fail(place, "expected a number", value);
      out = value.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!value.is_string()) Fail(place, "expected a string", value);
      out = value.get_ref<const std::string&>();
    } else if constexpr (detail::IsJsonArray<T>::value) {
      if (!value.is_array()) Fail(place, "expected an array", value);
      T items(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        const Place element{place, {}, i};
        ReadValue(value[i], items[i], &element);
      }
      out = std::move(items);
    } else {
      static_assert(detail::JsonRecord<T>, "a field type needs a Fields() list");
      ReadRecord(value, out, place);
    }
  }

  template <class T>
  static T ReadInteger(const Json& value, const Place* place) {
    using Limits = std::numeric_limits<T>;
    const auto outOfRange = [&] {
      Fail(place,
           "expected an integer from " + std::to_string(+Limits::min()) + " to " +
               std::to_string(+Limits::max()),
           value);
    };
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (!std::in_range<T>(number)) outOfRange();
      return static_cast<T>(number);
    }
    if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (!std::in_range<T>(number)) outOfRange();
      return static_cast<T>(number);
    }
    if (value.is_number_float()) {
      const double number = value.get<double>();
      if (!std::isfinite(number) || std::trunc(number) != number)
        Fail(place, "expected a whole number", value);
      const auto wide = static_cast<long double>(number);
      if (wide < static_cast<long double>(Limits::min()) ||
          wide > static_cast<long double>(Limits::max()))
        outOfRange();
      return static_cast<T>(number);
    }
    Fail(place, "expected an integer", value);
  }
};

}  // namespace Lumo
