#pragma once
// How each asset type is made from the bytes stored in a bundle. The asset system serves
// exactly the types specialised here: textures and sprites from PNG, text, and WAV sounds.
// A texture's pixels stay on the CPU until it is drawn, so loading works under the null
// renderer. Main thread (textures belong to the renderer's thread).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "kit/AssetBundle/TextAsset.h"

namespace Lumo {

// No primary definition: asking for any other type does not build.
template <class T>
struct AssetType;

// Each specialisation: Load makes the asset from the bytes stored at the address, or nullptr
// (logged by the decoder) when they are not one; LoadAll gives the asset with its sub-assets.
// The caller owns what they return.

template <>
struct AssetType<Engine::Texture2D> {
  static std::shared_ptr<Engine::Texture2D> Load(const std::string& address,
                                                 std::span<const std::uint8_t> bytes);
  static std::vector<std::shared_ptr<Engine::Texture2D>> LoadAll(
      const std::string& address, std::span<const std::uint8_t> bytes);
};

// A sprite covers its whole texture: no bundle carries slicing data, so a sheet is one sprite.
template <>
struct AssetType<Engine::Sprite> {
  static std::shared_ptr<Engine::Sprite> Load(const std::string& address,
                                              std::span<const std::uint8_t> bytes);
  static std::vector<std::shared_ptr<Engine::Sprite>> LoadAll(const std::string& address,
                                                              std::span<const std::uint8_t> bytes);
};

template <>
struct AssetType<TextAsset> {
  static std::shared_ptr<TextAsset> Load(const std::string& address,
                                         std::span<const std::uint8_t> bytes);
  static std::vector<std::shared_ptr<TextAsset>> LoadAll(const std::string& address,
                                                         std::span<const std::uint8_t> bytes);
};

template <>
struct AssetType<Engine::AudioClip> {
  static std::shared_ptr<Engine::AudioClip> Load(const std::string& address,
                                                 std::span<const std::uint8_t> bytes);
  static std::vector<std::shared_ptr<Engine::AudioClip>> LoadAll(
      const std::string& address, std::span<const std::uint8_t> bytes);
};

// The name an asset gets: its file name without the extension ("Blocks" for ".../Blocks.png").
std::string AssetName(const std::string& address);

}  // namespace Lumo
