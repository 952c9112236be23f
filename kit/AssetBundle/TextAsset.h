#pragma once
// A text or raw-bytes file from an asset bundle (JSON structures, tables, anything not
// decoded further). Never changes once made.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo {

class TextAsset {
public:
  // Holds the bytes; the name is the file name without its extension.
  TextAsset(std::string name, std::vector<std::uint8_t> bytes);

  const std::string& GetName() const { return name; }
  // The bytes read as UTF-8 text; valid while the asset lives.
  std::string_view GetText() const;
  const std::vector<std::uint8_t>& GetBytes() const { return bytes; }

private:
  std::string name;
  std::vector<std::uint8_t> bytes;
};

}  // namespace Lumo
