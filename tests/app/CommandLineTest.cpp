/*
 * Feeds argument lists and a made-up environment to CommandLine and checks what comes back,
 * without starting the game. A good command line yields options; a bad one yields no options, exit
 * code 2 and a message, while help and version yield no options and code 0. ParseArgs is the way
 * in for nearly all tests, with Env standing for the process environment so that the machine's own
 * variables don't matter. The script tests also write a real file, since --script reads from disk.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

#include "support/TempFolder.h"

namespace Qub {
namespace {

namespace fs = std::filesystem;

struct Env {
  std::map<std::string, std::string> values;
  // The returned function holds a pointer to this Env, so the Env must outlive it. A missing
  // variable gives nullopt, while one set to "" gives an empty string; the data folder cases use
  // both.
  CommandLine::Environment Get() const {
    return [this](const char* name) -> std::optional<std::string> {
      auto it = values.find(name);
      if (it == values.end()) return std::nullopt;
      return it->second;
    };
  }
};

// The default HOME lets the data folder resolve; with an empty Env and no --data-dir, parsing
// fails with code 2.
CommandLineResult ParseArgs(std::vector<std::string> args, const Env& env = Env{{{"HOME", "/home/p"}}}) {
  args.insert(args.begin(), "qub");
  std::vector<const char*> argv;
  // The pointers are taken only after the program name is inserted, because the insert can move
  // the strings. args is a by-value copy and keeps them alive through Parse.
  for (auto& a : args) argv.push_back(a.c_str());
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), env.Get());
}

TEST(CommandLineTest, ReadsEveryOption) {
  auto result = ParseArgs({"--headless", "--frames", "600", "--data-dir", "/tmp/q", "--world", "My World",
                           "--seed", "-42", "--skip-boot", "--serial", "--debug", "--render-distance", "8", "--exec",
                           "wait frames 60; echo hi"});
  ASSERT_TRUE(result.options) << result.err;
  const LaunchOptions& o = *result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.dataDir, fs::path("/tmp/q"));
  EXPECT_EQ(o.world, "My World");
  ASSERT_TRUE(o.seed);
  EXPECT_EQ(*o.seed, 4294967254u);  // -42 as a 32-bit pattern
  EXPECT_TRUE(o.skipBoot);
  EXPECT_TRUE(o.debug);
  EXPECT_TRUE(o.serial);
  EXPECT_EQ(o.renderDistance, 8);
  // The semicolon splits the --exec text into two commands, each already cut into words.
  ASSERT_EQ(o.commands.size(), 2u);
  EXPECT_EQ(o.commands[1].words, (std::vector<std::string>{"echo", "hi"}));
}

TEST(CommandLineTest, WindowSizeIsWidthByHeightWithinLimits) {
  const auto defaults = ParseArgs({});
  ASSERT_TRUE(defaults.options);
  EXPECT_EQ(defaults.options->windowWidth, 1280);
  EXPECT_EQ(defaults.options->windowHeight, 720);
  auto phone = ParseArgs({"--window-size", "2400x1080"});
  ASSERT_TRUE(phone.options) << phone.err;
  EXPECT_EQ(phone.options->windowWidth, 2400);
  EXPECT_EQ(phone.options->windowHeight, 1080);
  // These cover a missing side, a wrong separator, a third part, words for numbers, and
  // well-formed sizes with a side outside the limits, such as 10x10 and 9000x1000.
  for (const char* bad : {"2400", "2400x", "x1080", "2400*1080", "2400x1080x2", "10x10", "9000x1000", "-5x100", "axb"}) {
    const auto result = ParseArgs({"--window-size", bad});
    EXPECT_FALSE(result.options) << bad;
    EXPECT_EQ(result.exitCode, 2) << bad;
    EXPECT_NE(result.err.find("--window-size"), std::string::npos) << bad;
  }
}

// Negative seeds wrap by 2^32: -1 becomes 4294967295, the same seed as that number written out,
// and -2147483648 becomes 4294967296 - 2147483648 = 2147483648.
TEST(CommandLineTest, SeedTakesAny32BitPattern) {
  const std::pair<std::string, std::uint32_t> cases[] = {
      {"0", 0u}, {"4294967295", 4294967295u}, {"-1", 4294967295u}, {"-2147483648", 2147483648u}, {"+5", 5u}};
  for (const auto& [text, expected] : cases) {
    auto result = ParseArgs({"--seed", text});
    ASSERT_TRUE(result.options) << text << "\n" << result.err;
    ASSERT_TRUE(result.options->seed) << text;
    EXPECT_EQ(*result.options->seed, expected) << text;
  }
}

TEST(CommandLineTest, DefaultsAreAWindowedRunWithoutLimit) {
  auto result = ParseArgs({});
  ASSERT_TRUE(result.options);
  EXPECT_FALSE(result.options->headless);
  EXPECT_EQ(result.options->frames, 0);
  // An absent seed is an empty optional, which keeps it apart from 0, a valid seed.
  EXPECT_FALSE(result.options->seed);
  EXPECT_EQ(result.options->renderDistance, 5);
  EXPECT_TRUE(result.options->commands.empty());
}

TEST(CommandLineTest, ScreenshotImpliesOffscreenWhichImpliesHeadless) {
  auto shot = ParseArgs({"--screenshot", "out/shot.png"});
  ASSERT_TRUE(shot.options);
  EXPECT_TRUE(shot.options->offscreen);
  EXPECT_TRUE(shot.options->headless);
  // A relative screenshot path is made absolute against the working directory at parse time.
  EXPECT_EQ(shot.options->screenshot, fs::absolute("out/shot.png"));

  auto offscreen = ParseArgs({"--offscreen"});
  ASSERT_TRUE(offscreen.options);
  EXPECT_TRUE(offscreen.options->headless);
  EXPECT_TRUE(offscreen.options->screenshot.empty());
}

TEST(CommandLineTest, BadOptionsAndValuesAreUsageErrors) {
  // Several numbers sit just past a limit: 4294967296 and -2147483649 are one beyond the seed's
  // range, 0 is one below the least frame count, and 17 is one above the largest render distance.
  // World names are refused when empty, too long, holding a slash, equal to ".." or ending in
  // ".damaged". A folder given as the script fails like a missing file.
  const std::vector<std::vector<std::string>> cases = {
      {"--nosuch"},          {"--frames"},           {"--frames", "abc"},   {"--frames", "0"},
      {"--frames", "-5"},    {"--frames", "3000000000"}, {"--seed", "x"},        {"--seed", "4294967296"}, {"--seed", "-2147483649"}, {"--world", "a/b"},
      {"--world", ".."},     {"--world", ""},        {"--world", std::string(300, 'w')}, {"--world", "a.damaged"},        {"stray"},             {"--script", "/nonexistent/s.txt"},
      {"--headless=maybe"},  {"--render-distance", "-1"}, {"--render-distance", "17"}, {"--render-distance", "x"},  {"--script", fs::temp_directory_path().string()},
  };
  for (const auto& args : cases) {
    auto result = ParseArgs(args);
    std::string joined;
    for (auto& a : args) joined += a + " ";
    EXPECT_FALSE(result.options) << joined;
    EXPECT_EQ(result.exitCode, 2) << joined;
    EXPECT_NE(result.err.find("Usage"), std::string::npos) << joined << "\n" << result.err;
  }
}

// There are two wordings: "abc" is reported as not a number, while "12abc", which starts with
// digits, gets the same range message as a number that is too large.
TEST(CommandLineTest, BadNumbersSayWhatIsWrong) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--seed", "abc"}, R"(--seed: "abc" is not a number (expected a whole number from -2147483648 to 4294967295))"},
      {{"--seed", "4294967296"}, R"(--seed: expected a whole number from -2147483648 to 4294967295, got "4294967296")"},
      {{"--seed", "12abc"}, R"(--seed: expected a whole number from -2147483648 to 4294967295, got "12abc")"},
      {{"--render-distance", "far"}, R"(--render-distance: "far" is not a number (expected a whole number from 0 to 16))"},
      {{"--render-distance", "17"}, R"(--render-distance: expected a whole number from 0 to 16, got "17")"},
      {{"--frames", "0"}, R"(--frames: expected a whole number from 1 to 2147483647, got "0")"},
  };
  for (const auto& [args, message] : cases) {
    auto result = ParseArgs(args);
    EXPECT_EQ(result.exitCode, 2) << message;
    // rfind with position 0 can match only at the start, so this checks that the message is the
    // first line and leaves the usage text after it free.
    EXPECT_EQ(result.err.rfind("qub: " + message + "\n", 0), 0u) << result.err;
  }
}

TEST(CommandLineTest, HelpAndVersionExitZero) {
  auto help = ParseArgs({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--frames", "--data-dir", "--exec", "--script", "--world",
                             "--seed", "--skip-boot", "--serial", "--render-distance", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;

  auto version = ParseArgs({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitCode, 0);
  // The literals join at compile time, so QUB_VERSION has to be defined as a quoted string.
  EXPECT_EQ(version.out, "qub " QUB_VERSION "\n");
}

TEST(CommandLineTest, DataFolderComesFromOptionThenEnvironment) {
  struct Case {
    std::string option;
    Env env;
    fs::path expected;
  };
  // The order is the option, QUB_DATA_DIR as given, XDG_DATA_HOME plus "qub", then HOME plus
  // ".local/share/qub". An empty QUB_DATA_DIR or a relative XDG_DATA_HOME is passed over for the
  // next source, while a relative option is made absolute. With no source left the path is empty.
  const Case cases[] = {
      {"/opt/d", Env{{{"QUB_DATA_DIR", "/env/q"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}}, "/opt/d"},
      {"", Env{{{"QUB_DATA_DIR", "/env/q"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}}, "/env/q"},
      {"", Env{{{"QUB_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}}, "/x/qub"},
      {"", Env{{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}}, "/h/.local/share/qub"},
      {"", Env{{{"HOME", "/h"}}}, "/h/.local/share/qub"},
      {"", Env{}, ""},
      {"rel", Env{}, fs::absolute("rel")},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandLine::ResolveDataDir(c.option, c.env.Get()), c.expected) << c.option;

  auto noHome = ParseArgs({}, Env{});
  EXPECT_EQ(noHome.exitCode, 2);
}

// Gives each test its own temporary folder for a script file. temp is optional so that the folder
// is made in SetUp and let go in TearDown; dir is a copy of its path.
class CommandLineScriptTest : public ::testing::Test {
protected:
  void SetUp() override {
    temp.emplace("qub-cl");
    dir = temp->Path();
  }
  void TearDown() override { temp.reset(); }
  fs::path Write(const std::string& text) {
    fs::path path = dir / "script.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before a test
    // parses the file.
    std::ofstream(path) << text;
    return path;
  }
  std::optional<::Testing::TempFolder> temp;
  fs::path dir;
};

TEST_F(CommandLineScriptTest, ScriptRunsBeforeExec) {
  auto path = Write("# setup\nwait frames 2\necho \"from script\"\n");
  auto result = ParseArgs({"--script", path.string(), "--exec", "quit 3"});
  ASSERT_TRUE(result.options) << result.err;
  const auto& commands = result.options->commands;
  // The "#" line yields no command, so two come from the script and one from --exec, in that order
  // whatever their place in the text. Quotes keep "from script" as one word.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].words[0], "wait");
  EXPECT_EQ(commands[1].words, (std::vector<std::string>{"echo", "from script"}));
  EXPECT_EQ(commands[2].words, (std::vector<std::string>{"quit", "3"}));
}

TEST_F(CommandLineScriptTest, UnclosedQuoteIsAScriptErrorBeforeAnythingRuns) {
  auto path = Write("echo fine\necho \"broken\n");
  auto result = ParseArgs({"--script", path.string()});
  EXPECT_FALSE(result.options);
  EXPECT_EQ(result.exitCode, 2);
  // Syntax errors in commands are printed to out in the console's own error form, not to err with
  // the usage. A script error names the file and the line, here 2; an --exec error has no line to
  // name.
  EXPECT_EQ(result.out, "error command=script reason=\"unclosed quote at " + path.string() + ":2\"\n");

  auto exec = ParseArgs({"--exec", "echo \"oops"});
  EXPECT_EQ(exec.exitCode, 2);
  EXPECT_EQ(exec.out, "error command=exec reason=\"unclosed quote in --exec\"\n");
}

}  // namespace
}  // namespace Qub
