#pragma once
// The asset system: mounts the asset bundles listed in AssetBundleConfig once per process and
// serves single assets (LoadObject) and asset groups (LoadAll) by asset address, the path of
// the asset inside its bundle ("Assets/Res/MainBundle/Textures/Icons/{0}.png"). Every asset it
// has served stays cached for the life of the system, so the same address gives the same
// object. Bundles are searched in their configured order; the first one holding an address
// answers.
//
// The bundles are mounted while the component awakes, not over later frames: mounting a zip
// reads only its directory, and so a request made in the first frame already finds its asset.
// Main thread only, like the textures it makes.
//
// Template files (the game's object models) are read by the one template reader the game sets;
// the system keeps each as an Engine::TemplateObject and serves its root's components.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include <filesystem>
#include <functional>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateObject.h"
#include "engine/files/AssetArchive.h"
#include "kit/AssetBundle/AssetBundleConfig.h"
#include "kit/AssetBundle/AssetType.h"
#include "kit/Common/TypeName.h"

namespace Lumo {

class AssetSystem : public Engine::Component {
public:
  // The name of the configuration among the built-in resources.
  static constexpr std::string_view AssetBundleConfig = "AssetBundleConfig";
  // The object survives scene loads.
  static constexpr bool dontDestory = true;

  // Reads the configuration from the built-in resources and the bundles from the
  // streaming-assets folder next to the executable.
  AssetSystem();
  // Reads them from the given folders instead (tests, tools).
  AssetSystem(std::filesystem::path resources, std::filesystem::path streamingAssets);

  // Makes the template a template file describes, or an empty one when the file is refused
  // (the reader logs why).
  using TemplateReader = std::function<Engine::Template(AssetSystem& assets, const std::string& address,
                                                        std::span<const std::uint8_t> bytes)>;

  // Sets the reader of every template file (once, at start-up); until then a request for a
  // component type finds nothing and logs so.
  static void SetTemplateReader(TemplateReader reader);

  // The one live instance, or null before the first awakes and after it is destroyed. The
  // instance belongs to its scene object.
  static AssetSystem* Instance();

  // The streaming-assets folder the bundle paths are relative to.
  const std::string& PreformPath() const { return preformPath; }
  // True once every bundle has been requested (or there was nothing to load).
  bool BundleLoadCompleted() const { return bundleLoadCompleted; }
  // 0..1 over the bundle list.
  float LoadProgress() const { return loadProgress; }
  // The configuration read at awake; nullopt when it was missing.
  const std::optional<Lumo::AssetBundleConfig>& GetConfig() const { return config; }
  // The configured bundle paths that could not be read (empty while none failed). Main thread.
  std::vector<std::string> FailedBundles() const;

  // The asset at the address as a T, shared with the cache; null for an empty address, for an
  // address no bundle holds (logged "Not found {T} {address}" as an error) and for an address
  // cached as another type (not logged). An asset that is found but does not decode is cached
  // as null, so it is neither decoded nor logged again. For a component type the address holds
  // a template file: the result is the component T of the template object's root (null when
  // it has none), and it keeps the template object alive.
  template <class T>
  std::shared_ptr<T> LoadObject(std::string_view address);

  // The asset at the address with its sub-assets, as T, shared with the cache; empty for an
  // empty address, a component type, an address no bundle holds (not logged) and one cached
  // as another type.
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAll(std::string_view address);

  // Unmounts every bundle; with unloadAllObjects the caches let go of their assets too (holders
  // keep theirs). Later requests for uncached addresses find nothing.
  void UnloadAssetBundles(bool unloadAllObjects);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  struct Record {
    std::type_index type;
    std::shared_ptr<void> object;
  };
  struct RecordList {
    std::type_index type;
    std::vector<std::shared_ptr<void>> objects;
  };

  void LoadBundles();
  // The first bundle holding the address, or null.
  const Engine::AssetArchive* FindBundle(std::string_view address) const;
  static void LogNotFound(const std::string& typeName, std::string_view address);
  // The template object at the address, built once by the reader; null as LoadObject says.
  std::shared_ptr<Engine::TemplateObject> LoadTemplate(std::string_view address, const std::string& typeName);

  std::filesystem::path resourcesFolder;
  std::optional<Lumo::AssetBundleConfig> config;
  std::string preformPath;
  bool bundleLoadCompleted = false;
  float loadProgress = 0;
  // One slot per configured path; null where the bundle could not be read.
  std::vector<std::shared_ptr<Engine::AssetArchive>> bundles;
  std::unordered_map<std::string, Record> records;
  std::unordered_map<std::string, RecordList> recordLists;
};

template <class T>
std::shared_ptr<T> AssetSystem::LoadObject(std::string_view address) {
  if constexpr (std::is_base_of_v<Engine::Component, T>) {
    std::shared_ptr<Engine::TemplateObject> found = LoadTemplate(address, SimpleName(TypeName<T>()));
    T* component = found ? found->Root().template GetComponent<T>() : nullptr;
    if (component == nullptr) return nullptr;
    return std::shared_ptr<T>(std::move(found), component);
  } else {
    if (address.empty()) return nullptr;
    std::string key(address);
    if (auto cached = records.find(key); cached != records.end()) {
      if (cached->second.type != typeid(T)) return nullptr;
      return std::static_pointer_cast<T>(cached->second.object);
    }
    const Engine::AssetArchive* bundle = FindBundle(address);
    if (bundle == nullptr) {
      LogNotFound(SimpleName(TypeName<T>()), address);
      return nullptr;
    }
    auto bytes = bundle->Read(address);
    std::shared_ptr<T> asset = bytes ? AssetType<T>::Load(key, *bytes) : nullptr;
    records.emplace(std::move(key), Record{typeid(T), asset});
    return asset;
  }
}

template <class T>
std::vector<std::shared_ptr<T>> AssetSystem::LoadAll(std::string_view address) {
  if constexpr (std::is_base_of_v<Engine::Component, T>) {
    return {};
  } else {
    if (address.empty()) return {};
    std::string key(address);
    std::vector<std::shared_ptr<T>> assets;
    if (auto cached = recordLists.find(key); cached != recordLists.end()) {
      if (cached->second.type == typeid(T))
        for (const auto& object : cached->second.objects)
          assets.push_back(std::static_pointer_cast<T>(object));
      return assets;
    }
    const Engine::AssetArchive* bundle = FindBundle(address);
    if (bundle == nullptr) return {};
    if (auto bytes = bundle->Read(address)) assets = AssetType<T>::LoadAll(key, *bytes);
    RecordList list{typeid(T), {}};
    list.objects.assign(assets.begin(), assets.end());
    recordLists.emplace(std::move(key), std::move(list));
    return assets;
  }
}

}  // namespace Lumo
