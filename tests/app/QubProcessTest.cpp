/*
 * Checks the program's command line and script runner from outside, one fresh process per run.
 * Exit codes carry much of the meaning: 0 for a normal end, 1 for an unusable data folder, 2 for
 * usage and script errors, or the number given to quit. Commands answer on stdout in fixed
 * key=value lines, errors included, so many tests compare the entire output. Files the tests need
 * beside the data folder go into its parent, which already exists when the data folder doesn't.
 */
#include "QubProcess.h"

#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

namespace Qub::Testing {
namespace {

namespace fs = std::filesystem;

// The wait has to span 60 of the 600 allowed frames before echo runs. Comparing the full list also
// proves that nothing else is printed to stdout.
TEST(QubProcessTest, ExecRunsCommandsAcrossFramesAndQuits) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "600", "--exec", "wait frames 60; echo hello world; quit"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{"wait frames=60", R"(echo text="hello world")", "quit code=0"}));
  // Logging goes to the data folder too.
  EXPECT_TRUE(fs::exists(run.dataDir / "qub.log"));
}

// The missing echo line shows that quit drops the commands behind it, even those that need no
// further frame.
TEST(QubProcessTest, QuitCodeBecomesTheExitCode) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "100", "--exec", "quit 3; echo after"});
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{"quit code=3"}));
}

// Commands before the bad one have already run and printed. The error itself is a stdout line, so
// a script's reader finds it in sequence with the other answers.
TEST(QubProcessTest, UnknownCommandSkipsTheRestAndExitsTwo) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "100", "--exec", "echo first; nosuch arg; echo second"});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.OutLines(),
            (std::vector<std::string>{R"(echo text="first")", R"(error command=nosuch reason="unknown command")"}));
}

// The unclosed quote in the last case counts as a usage error: the script is parsed before
// anything runs. The folder check works because the harness only passes the data path and doesn't
// create it.
TEST(QubProcessTest, UsageErrorsExitTwoBeforeAnythingIsCreated) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--no-such-option"},
                                               std::vector<std::string>{"--frames", "many"},
                                               std::vector<std::string>{"--exec", "echo \"open"}}) {
    QubProcess qub;
    auto run = qub.Run(args);
    EXPECT_EQ(run.exitCode, 2) << args.back() << "\n" << run.err;
    EXPECT_FALSE(fs::exists(run.dataDir)) << args.back();
  }
  QubProcess qub;
  auto run = qub.Run({"--no-such-option"});
  EXPECT_NE(run.err.find("--no-such-option"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Usage"), std::string::npos) << run.err;
}

TEST(QubProcessTest, ScriptFileRunsLikeExec) {
  QubProcess qub;
  fs::path script = qub.DataDir().parent_path() / "test.qub";
  // The comment line leaves no trace in the output, line ends separate commands as semicolons do
  // in --exec, and the quotes group words without being doubled in the answer.
  std::ofstream(script) << "# a test script\nwait seconds 0.5\necho \"from a file\"\nquit 4\n";
  auto run = qub.Run({"--headless", "--frames", "300", "--script", script.string()});
  EXPECT_EQ(run.exitCode, 4) << run.err;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{"wait seconds=0.5", R"(echo text="from a file")", "quit code=4"}));
}

// Reaching the limit is no error once the script has finished, or when there is none; a script
// still waiting is the opposite case, tested next.
TEST(QubProcessTest, FrameLimitWithoutQuitEndsNormally) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "30", "--exec", "echo hi"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{R"(echo text="hi")"}));

  auto plain = qub.Run({"--headless", "--frames", "5"});
  EXPECT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.out, "");
}

TEST(QubProcessTest, ScriptCutShortByTheFrameLimitIsAnError) {
  QubProcess qub;
  // The wait needs 100 frames and gets 10, so the error replaces its usual answer and the echo
  // never runs.
  auto run = qub.Run({"--headless", "--frames", "10", "--exec", "wait frames 100; echo late"});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.OutLines(),
            (std::vector<std::string>{R"(error command=wait reason="the frame limit of 10 ended the script")"}));
}

TEST(QubProcessTest, WaitInitFollowsTheGameScene) {
  QubProcess qub;
  // A world named on the command line is entered directly, also on a first start, where the
  // boot scene would wait for the player's consent.
  auto world = qub.Run({"--headless", "--frames", "20000", "--world", "t", "--seed", "7", "--exec",
                        "wait init; echo ready; quit"});
  EXPECT_EQ(world.exitCode, 0) << world.err;
  auto lines = world.OutLines();
  ASSERT_EQ(lines.size(), 3u) << world.out;
  // The seconds depend on how long loading took, so only the start of the line is compared.
  EXPECT_EQ(lines[0].rfind("wait init=true seconds=", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], R"(echo text="ready")");

  // The menu alone never starts a world, so the wait fails at once: within five frames, where
  // the frame limit would end a wait.
  auto menu = qub.Run({"--headless", "--frames", "5", "--skip-boot", "--exec", "wait init 2; echo never"});
  EXPECT_EQ(menu.exitCode, 2) << menu.err;
  EXPECT_EQ(menu.OutLines(), (std::vector<std::string>{R"(error command=wait reason="no world is loaded")"}));
}

TEST(QubProcessTest, HelpAndVersion) {
  QubProcess qub;
  // Passing false leaves out --data-dir, so these options are tested entirely on their own.
  auto help = qub.Run({"--help"}, false);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  auto version = qub.Run({"--version"}, false);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "qub " QUB_VERSION "\n");
}

TEST(QubProcessTest, DataFolderFromTheEnvironment) {
  QubProcess qub;
  // The child inherits this variable, and --data-dir is left out so that the folder can come only
  // from it. It is unset after the run to keep it from later tests.
  setenv("QUB_DATA_DIR", qub.DataDir().c_str(), 1);
  auto run = qub.Run({"--headless", "--frames", "2"}, false);
  unsetenv("QUB_DATA_DIR");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(qub.DataDir() / "qub.log"));
}

TEST(QubProcessTest, WindowedRunClearsAndEndsCleanly) {
  QubProcess qub;
  // SDL's offscreen driver stands in for a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Neither --headless nor --offscreen is given, so this takes the windowed path.
  auto run = qub.Run({"--frames", "5", "--exec", "wait frames 2; echo shown"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{"wait frames=2", R"(echo text="shown")"}));
}

// A quit from outside (the window closed, Ctrl+C, SIGTERM) ends the run cleanly with 0.
TEST(QubProcessTest, QuitSignalEndsTheRunCleanly) {
  // A driver already chosen in the environment is kept. The empty mode below, the windowed one,
  // relies on this setting.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::vector<std::vector<std::string>> modes = {{"--headless"}, {"--offscreen"}, {}};
  for (const auto& mode : modes) {
    for (int signal : {SIGINT, SIGTERM}) {
      QubProcess qub;
      std::vector<std::string> args = mode;
      // There is no frame limit and no quit command, so the signal has to end the run. Should it
      // be ignored, the time-out kills the program and the exit code is -1 instead of 0.
      args.insert(args.end(), {"--skip-boot", "--world", "w", "--exec", "wait init; echo up"});
      // The signal waits for the echo, so it arrives once the world is loaded and not during the
      // start.
      auto run = qub.RunAndSignal(args, R"(echo text="up")", signal);
      std::string what = (mode.empty() ? "windowed" : mode[0]) + " signal " + std::to_string(signal);
      EXPECT_EQ(run.exitCode, 0) << what << "\n" << run.err;
      EXPECT_NE(run.err.find("qub ends with exit code 0"), std::string::npos) << what << "\n" << run.err;
    }
  }
}

TEST(QubProcessTest, UnusableDataFolderIsFatal) {
  QubProcess qub;
  // A folder can't be created beneath a plain file whatever the user's permissions, so this fails
  // for root as well.
  fs::path file = qub.DataDir().parent_path() / "plain-file";
  std::ofstream(file) << "not a folder";
  // The default --data-dir is left out, so the unusable path is the only one given.
  auto run = qub.Run({"--headless", "--frames", "2", "--data-dir", (file / "sub").string()}, false);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot create the data folder"), std::string::npos) << run.err;
}

TEST(QubProcessTest, ScreenshotOfTheLastFrameShowsTheSky) {
  QubProcess qub;
  // The shots folder doesn't exist yet, so the program has to create it for the picture.
  fs::path shot = qub.DataDir().parent_path() / "shots" / "last.png";
  // The menu scene: the boot scene's screen would cover the sky.
  auto run = qub.Run({"--screenshot", shot.string(), "--frames", "3", "--skip-boot"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto picture = Engine::Texture2D::FromPNG(ReadFileBytes(shot), "last.png");
  ASSERT_TRUE(picture);
  // The horizon sky colour (0.3632075, 0.6424405, 1) in bytes, high in the left of the picture:
  // the landscape below may be raised by the third frame, the title stands in the middle.
  // Rows run bottom-up.
  Engine::Color32 sky = picture->GetPixel(picture->GetWidth() / 8, picture->GetHeight() - picture->GetHeight() / 16);
  // 0.3632075 * 255 is about 92.6 and 0.6424405 * 255 about 163.8, hence 93 and 164 with one step
  // of tolerance for rounding. Blue is exactly 1, so it must be 255.
  EXPECT_NEAR(sky.r, 93, 1);
  EXPECT_NEAR(sky.g, 164, 1);
  EXPECT_EQ(sky.b, 255);
}

TEST(QubProcessTest, ScreenshotCommandNeedsSomethingDrawn) {
  QubProcess qub;
  fs::path shot = qub.DataDir().parent_path() / "cmd.png";
  auto drawn = qub.Run({"--offscreen", "--frames", "10", "--exec", "screenshot " + shot.string() + "; quit"});
  EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_EQ(drawn.OutLines(), (std::vector<std::string>{"screenshot file=" + shot.string() + " width=1280 height=720",
                                                        "quit code=0"}));
  EXPECT_TRUE(fs::exists(shot));

  // A headless run draws no picture, so the command is refused with exit code 2. Only the start of
  // the error line is checked, which leaves the wording of the reason free.
  auto headless = qub.Run({"--headless", "--frames", "10", "--exec", "screenshot x.png"});
  EXPECT_EQ(headless.exitCode, 2);
  ASSERT_EQ(headless.OutLines().size(), 1u);
  EXPECT_EQ(headless.OutLines()[0].rfind("error command=screenshot reason=", 0), 0u) << headless.out;
}

}  // namespace
}  // namespace Qub::Testing
