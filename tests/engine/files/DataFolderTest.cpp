#include "engine/files/DataFolder.h"

#include "FilesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace Engine {
namespace {

// Sets (or unsets) an environment variable for one scope.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) saved = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { saved ? ::setenv(name, saved->c_str(), 1) : ::unsetenv(name); }

private:
  const char* name;
  std::optional<std::string> saved;
};

TEST(DataFolder, ChoiceFollowsCommandLineThenEnvironmentThenHome) {
  struct Case {
    const char* commandLine;
    const char* qubDataDir;
    const char* xdgDataHome;
    std::string expected;
  };
  const std::string cwd = std::filesystem::current_path().string();
  const Case cases[] = {
      {"/data/cli", "/data/env", "/xdg", "/data/cli"},
      {"rel/dir", nullptr, nullptr, cwd + "/rel/dir"},
      {"", "/data/env", "/xdg", "/data/env"},
      {"", "", "/xdg", "/xdg/qub"},
      {"", nullptr, "relative/xdg", "/home/tester/.local/share/qub"},
      {"", nullptr, nullptr, "/home/tester/.local/share/qub"},
  };
  ScopedEnv home("HOME", "/home/tester");
  for (const Case& c : cases) {
    ScopedEnv qub("QUB_DATA_DIR", c.qubDataDir);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(DataFolder::Choose(c.commandLine), c.expected) << c.commandLine;
  }
}

TEST(DataFolder, FoldersAreCreatedOnDemand) {
  Testing::TempFolder temp;
  DataFolder data(temp / "a" / "b");
  EXPECT_FALSE(std::filesystem::exists(data.Root()));
  EXPECT_TRUE(data.Ensure());
  EXPECT_TRUE(std::filesystem::is_directory(data.Root()));
  EXPECT_EQ(data.Worlds(), temp / "a" / "b" / "Worlds");
  EXPECT_TRUE(std::filesystem::is_directory(data.Worlds()));

  Testing::WriteBytes(temp / "file", "x");
  EXPECT_FALSE(DataFolder(temp / "file" / "sub").Ensure());
}

}  // namespace
}  // namespace Engine
