// Programs of the build tree (tests, benchmarks) read the resources the build put beside qub.
#include "engine/files/ResourceFolders.h"

namespace {

const bool runtimeFolderNamed = [] {
  Engine::ResourceFolders::SetRuntimeFolder(QUB_RUNTIME_DIR);
  return true;
}();

}  // namespace
