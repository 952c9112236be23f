/*
 * Keeps a file's bytes and views them as text by length, without copying or checking them.
 */
#include "kit/AssetBundle/TextAsset.h"

namespace Lumo {

TextAsset::TextAsset(std::string n, std::vector<std::uint8_t> b)
    : name(std::move(n)), bytes(std::move(b)) {}

std::string_view TextAsset::GetText() const {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace Lumo
