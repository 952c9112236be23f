#include "engine/files/ResourceFolders.h"

#include "FilesTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Engine {
namespace {

TEST(ResourceFolders, FoundOnlyInsideTheRuntimeFolderNeverAbove) {
  Testing::TempFolder temp;
  std::filesystem::create_directories(temp / "install" / "Resources");
  std::filesystem::create_directories(temp / "build" / "app" / "Resources");
  std::filesystem::create_directories(temp / "build" / "tests");
  std::filesystem::create_directories(temp / "stranger" / "bin");
  std::filesystem::create_directories(temp / "stranger" / "Resources");
  std::filesystem::create_directories(temp / "plain");
  {
    std::ofstream notAFolder(temp / "plain" / "Resources");
  }
  struct Case {
    std::filesystem::path runtime;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {temp / "install", temp / "install" / "Resources"},
      {temp / "build" / "app", temp / "build" / "app" / "Resources"},
      // A program elsewhere in the tree, or one whose parent holds someone's folder, finds none.
      {temp / "build" / "tests", {}},
      {temp / "stranger" / "bin", {}},
      {temp / "plain", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResourceFolders::Find(c.runtime, ResourceFolders::ResourcesName), c.expected)
        << c.runtime;
}

TEST(ResourceFolders, TheBuildTreesProgramsReadTheFoldersBesideQub) {
  // This test program names the build's app folder; its resources are those qub reads.
  const std::filesystem::path runtime = ResourceFolders::RuntimeFolder();
  EXPECT_EQ(runtime.filename(), "app");
  EXPECT_EQ(ResourceFolders::Resources(), runtime / "Resources");
  EXPECT_EQ(ResourceFolders::StreamingAssets(), runtime / "StreamingAssets");
}

}  // namespace
}  // namespace Engine
