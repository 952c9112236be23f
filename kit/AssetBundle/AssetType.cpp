/*
 * Decodes bundle bytes into each asset type the system can serve. The decoders keep no state and
 * do no caching, so each call makes a new object; sharing is left to the asset system. A sprite is
 * built on the texture decoder, and every LoadAll wraps the matching Load in a list of at most
 * one.
 */
#include "kit/AssetBundle/AssetType.h"

#include <filesystem>

namespace Lumo {
namespace {

// Every type here has no sub-assets: the list is the asset alone, or empty.
template <class T>
std::vector<std::shared_ptr<T>> AloneOrNothing(std::shared_ptr<T> asset) {
  // A failed decode gives an empty list, not a list holding null, so callers can iterate without
  // checking entries.
  if (!asset) return {};
  return {std::move(asset)};
}

}  // namespace

std::string AssetName(const std::string& address) {
  // Only the last extension is dropped: "a/b.tar.gz" gives "b.tar".
  return std::filesystem::path(address).stem().string();
}

std::shared_ptr<Engine::Texture2D> AssetType<Engine::Texture2D>::Load(
    const std::string& address, std::span<const std::uint8_t> bytes) {
  auto texture = Engine::Texture2D::FromPNG(bytes, AssetName(address));
  // Pixel art: tiles and icons must not blur into their neighbours.
  if (texture) texture->SetFilterMode(Engine::FilterMode::Point);
  return texture;
}

std::vector<std::shared_ptr<Engine::Texture2D>> AssetType<Engine::Texture2D>::LoadAll(
    const std::string& address, std::span<const std::uint8_t> bytes) {
  return AloneOrNothing(Load(address, bytes));
}

std::shared_ptr<Engine::Sprite> AssetType<Engine::Sprite>::Load(
    const std::string& address, std::span<const std::uint8_t> bytes) {
  // Decodes a texture of its own instead of asking the asset system, so it inherits the point
  // filter but is not the object served for the same address as a texture.
  auto texture = AssetType<Engine::Texture2D>::Load(address, bytes);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->texture = std::move(texture);
  return sprite;
}

std::vector<std::shared_ptr<Engine::Sprite>> AssetType<Engine::Sprite>::LoadAll(
    const std::string& address, std::span<const std::uint8_t> bytes) {
  return AloneOrNothing(Load(address, bytes));
}

std::shared_ptr<TextAsset> AssetType<TextAsset>::Load(const std::string& address,
                                                      std::span<const std::uint8_t> bytes) {
  // The span owns nothing, so the bytes are copied for the asset to outlive it. Any content is
  // accepted, even none, so this never returns null.
  return std::make_shared<TextAsset>(AssetName(address),
                                     std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<std::shared_ptr<TextAsset>> AssetType<TextAsset>::LoadAll(
    const std::string& address, std::span<const std::uint8_t> bytes) {
  return AloneOrNothing(Load(address, bytes));
}

std::shared_ptr<Engine::AudioClip> AssetType<Engine::AudioClip>::Load(
    const std::string& address, std::span<const std::uint8_t> bytes) {
  return Engine::AudioClip::FromWav(AssetName(address), bytes);
}

std::vector<std::shared_ptr<Engine::AudioClip>> AssetType<Engine::AudioClip>::LoadAll(
    const std::string& address, std::span<const std::uint8_t> bytes) {
  return AloneOrNothing(Load(address, bytes));
}

}  // namespace Lumo
