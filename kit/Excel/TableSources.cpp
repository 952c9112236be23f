#include "kit/Excel/TableSources.h"

#include <cstdlib>

#include "engine/files/ResourceFolders.h"
#include "kit/AssetBundle/AssetSystem.h"

namespace Lumo {

TableSources TableSources::FindDefault() {
  TableSources sources;
  sources.resourcesFolder = Engine::ResourceFolders::Resources();
  // The asset system's streaming-assets root when it runs, the shipped folder otherwise.
  const AssetSystem* assets = AssetSystem::Instance();
  sources.streamingAssetsRoot = assets != nullptr
                                    ? assets->PreformPath()
                                    : Engine::ResourceFolders::StreamingAssets().string();
  if (const char* url = std::getenv("QUB_TABLES_URL")) sources.netURL = url;
  return sources;
}

}  // namespace Lumo
