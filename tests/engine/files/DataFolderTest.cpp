/*
 * Checks that naming a data folder creates nothing until Ensure is called, and that Ensure reports
 * failure.
 */
#include "engine/files/DataFolder.h"

#include "FilesTestSupport.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(DataFolder, FoldersAreCreatedOnDemand) {
  Testing::TempFolder temp;
  DataFolder data(temp / "a" / "b");
  EXPECT_FALSE(std::filesystem::exists(data.Root()));
  EXPECT_TRUE(data.Ensure());
  EXPECT_TRUE(std::filesystem::is_directory(data.Root()));
  EXPECT_EQ(data.Worlds(), temp / "a" / "b" / "Worlds");
  EXPECT_TRUE(std::filesystem::is_directory(data.Worlds()));

  // A plain file where a parent folder is needed makes creation impossible.
  Testing::WriteBytes(temp / "file", "x");
  EXPECT_FALSE(DataFolder(temp / "file" / "sub").Ensure());
}

}  // namespace
}  // namespace Engine
