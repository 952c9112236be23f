#include "engine/files/ResourceFolders.h"

#include "FilesTestSupport.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ResourceFolders, FoundNextToTheProgramOrInTheAppFolderOfItsBuildTree) {
  Testing::TempFolder temp;
  std::filesystem::create_directories(temp / "install" / "Resources");
  std::filesystem::create_directories(temp / "build" / "app" / "Resources");
  std::filesystem::create_directories(temp / "build" / "tests" / "deep");
  std::filesystem::create_directories(temp / "far" / "a" / "b" / "c" / "d");
  std::filesystem::create_directories(temp / "far" / "app" / "Resources");
  struct Case {
    std::filesystem::path start;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {temp / "install", temp / "install" / "Resources"},
      {temp / "build" / "app", temp / "build" / "app" / "Resources"},
      {temp / "build" / "tests", temp / "build" / "app" / "Resources"},
      {temp / "build" / "tests" / "deep", temp / "build" / "app" / "Resources"},
      // Too far up to belong to this program.
      {temp / "far" / "a" / "b" / "c" / "d", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResourceFolders::Find(c.start, ResourceFolders::ResourcesName), c.expected)
        << c.start;
}

}  // namespace
}  // namespace Engine
