/*
 * Mounts the configured bundles when the component awakes, then answers requests by address from a
 * cache first and from the bundles second. Awake claims the process-wide instance and runs
 * LoadBundles, which fills one slot per configured path. A template request goes through
 * LoadTemplate: cached record, then the first bundle holding the address, then the reader set with
 * SetTemplateReader, and the result is recorded even when it is null. The reader is shared by the
 * whole process, while bundles and caches belong to the instance.
 */
#include "kit/AssetBundle/AssetSystem.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/files/ResourceFolders.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto AssetSystemLog = Lumo::GameLog("AssetSystem", Engine::LogTag::Form::Plain);

}  // namespace

namespace Lumo {
namespace {

AssetSystem* instance = nullptr;

// A function-local static is built on first use, so the reader can be set whatever the order of
// static initialisation across files.
AssetSystem::TemplateReader& Reader() {
  static AssetSystem::TemplateReader reader;
  return reader;
}

// Configured paths may be written with either slash.
std::string JoinPath(const std::string& root, std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return (std::filesystem::path(root) / path).string();
}

}  // namespace

AssetSystem::AssetSystem()
    : AssetSystem(Engine::ResourceFolders::Resources(),
                  Engine::ResourceFolders::StreamingAssets()) {}

AssetSystem::AssetSystem(std::filesystem::path resources, std::filesystem::path streamingAssets)
    : resourcesFolder(std::move(resources)), preformPath(streamingAssets.string()) {}

AssetSystem* AssetSystem::Instance() { return instance; }

void AssetSystem::SetTemplateReader(TemplateReader reader) { Reader() = std::move(reader); }

void AssetSystem::Awake() {
  // A second system destroys its own object and returns before mounting anything, so the first one
  // keeps its bundles and cache.
  if (instance != nullptr && instance != this) {
    Engine::Destroy(gameObject());
    return;
  }
  instance = this;
  LoadBundles();
  if (dontDestory) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void AssetSystem::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live system.
  if (instance == this) instance = nullptr;
}

void AssetSystem::LoadBundles() {
  config = Lumo::AssetBundleConfig::Load(resourcesFolder, std::string(AssetBundleConfig));
  if (!config) {
    AssetSystemLog.Warn("找不到" + std::string(AssetBundleConfig) + "配置文件!!");
    // No configuration still counts as completed, so code waiting for the load to end does not
    // wait forever.
    bundleLoadCompleted = true;
    loadProgress = 1;
    return;
  }
  const std::vector<std::string>& paths = config->paths;
  // Sized up front with nulls so that slot i keeps matching paths[i] when a mount fails;
  // FailedBundles relies on this pairing.
  bundles.assign(paths.size(), nullptr);
  if (paths.empty()) {
    bundleLoadCompleted = true;
    loadProgress = 1;
    Utilities::Log("不存在AB包");
    return;
  }
  for (size_t i = 0; i < paths.size(); ++i) {
    // Counts the bundles already handled: four paths give 0, 0.25, 0.5, 0.75, and 1 only after the
    // loop.
    loadProgress = static_cast<float>(i) / static_cast<float>(paths.size());
    std::string address = JoinPath(preformPath, paths[i]);
    Utilities::Log(address);
    bundles[i] = Engine::AssetArchive::Open(address);
    if (!bundles[i]) Utilities::Error("AB包请求失败 path => " + address);
  }
  loadProgress = 1;
  bundleLoadCompleted = true;
  Utilities::Log("加载AB包成功");
}

std::vector<std::string> AssetSystem::FailedBundles() const {
  std::vector<std::string> failed;
  if (!bundleLoadCompleted || !config) return failed;
  for (size_t i = 0; i < bundles.size() && i < config->paths.size(); ++i)
    if (!bundles[i]) failed.push_back(config->paths[i]);
  return failed;
}

const Engine::AssetArchive* AssetSystem::FindBundle(std::string_view address) const {
  for (const auto& bundle : bundles)
    if (bundle && bundle->Contains(address)) return bundle.get();
  return nullptr;
}

void AssetSystem::LogNotFound(const std::string& typeName, std::string_view address) {
  Utilities::Error("Not found " + typeName + " " + std::string(address));
}

std::shared_ptr<Engine::TemplateObject> AssetSystem::LoadTemplate(std::string_view address,
                                                                  const std::string& typeName) {
  if (address.empty()) return nullptr;
  std::string key(address);
  if (auto cached = records.find(key); cached != records.end()) {
    // The stored pointer is untyped, so the cast below is valid only after this type check.
    if (cached->second.type != typeid(Engine::TemplateObject)) return nullptr;
    return std::static_pointer_cast<Engine::TemplateObject>(cached->second.object);
  }
  const Engine::AssetArchive* bundle = FindBundle(address);
  if (bundle == nullptr) {
    LogNotFound(typeName, address);
    return nullptr;
  }
  // Nothing is recorded on this path, so the same address can still load once a reader is set.
  if (!Reader()) {
    AssetSystemLog.Error("no template reader, so " + key + " is not read");
    return nullptr;
  }
  std::shared_ptr<Engine::TemplateObject> made;
  // The reader receives this system and may load further assets, which can change the records;
  // that is why no iterator into them is held across the call.
  if (auto bytes = bundle->Read(address))
    if (Engine::Template source = Reader()(*this, key, *bytes)) made = Engine::TemplateObject::Build(std::move(source));
  records.emplace(std::move(key), Record{typeid(Engine::TemplateObject), made});
  return made;
}

void AssetSystem::UnloadAssetBundles(bool unloadAllObjects) {
  // Slots are emptied, not removed, and FindBundle skips null ones. Without the flag, cached
  // addresses are still served afterwards.
  std::fill(bundles.begin(), bundles.end(), nullptr);
  if (unloadAllObjects) {
    records.clear();
    recordLists.clear();
  }
}

}  // namespace Lumo
