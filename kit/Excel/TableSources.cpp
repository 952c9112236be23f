#include "kit/Excel/TableSources.h"

#include <cstdlib>

#include "kit/Excel/BuiltinResources.h"

namespace Lumo {

TableSources TableSources::FindDefault() {
  TableSources sources;
  sources.resourcesFolder = BuiltinResources::FindFolder();
  sources.streamingAssetsRoot = BuiltinResources::FindStreamingAssetsFolder().string();
  if (const char* url = std::getenv("QUB_TABLES_URL")) sources.netURL = url;
  return sources;
}

}  // namespace Lumo
