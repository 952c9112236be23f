/*
 * Runs console commands through a ConsoleRunner on frames stepped by hand, then checks the printed
 * lines, the failure count and the quit code. Submit runs a batch at once, up to the first command
 * that has to wait; each Frame then moves the clock and resumes waiting tasks. The built-in
 * commands get callbacks that read the fixture's fields, so a test steers a wait by changing
 * initDone, noInit or building. The clock and the scheduler are shared by the whole program, so
 * they are reset around each test.
 */
#include "engine/console/Console.h"
#include "engine/console/ConsoleBuiltins.h"
#include "engine/console/ConsoleError.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace Engine {
namespace {

using Lines = std::vector<std::string>;

class ConsoleRunnerTest : public ::testing::Test {
protected:
  // The runner already exists, made by its member initialiser. Commands registered on the console
  // afterwards, here or in a test, are still found by it.
  void SetUp() override {
    Time::Reset();
    Scheduler::Reset();
    ConsoleBuiltins::Register(console, {[this](int code) {
                                          quitCode = code;
                                          // Clearing the queue is what drops the commands behind
                                          // quit. It happens while quit itself is running, and its
                                          // own line is still printed.
                                          runner->Clear();
                                        },
                                        [this] { return initDone; }, [this] { return noInit; },
                                        [this] { return building; }});
    runner->SetFailureHandler([this] { ++failures; });
  }
  // The runner goes first and takes its waiting commands with it; only then are the scheduler and
  // the clock cleared.
  void TearDown() override {
    runner.reset();
    Scheduler::Reset();
    Time::Reset();
  }

  // One frame as the frame loop runs it, as far as tasks are concerned.
  void Frame() {
    // Time moves before the tasks run, so a wait resumed in this frame sees the new time.
    Time::BeginFrame(1.0f / 60.0f);
    Scheduler::RunNextFrame();
    Scheduler::RunEndOfFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Returns everything printed so far, not just this call's lines, so a test that runs twice
  // clears lines in between. The limit of 1000 frames, about 16.7 s, turns a command that never
  // ends into a failed expectation instead of a hang.
  Lines Run(std::string_view text, bool asScript = true) {
    runner->Submit(text, "exec", asScript);
    for (int i = 0; i < 1000 && !runner->IsIdle(); ++i) Frame();
    EXPECT_TRUE(runner->IsIdle()) << text;
    return lines;
  }

  Lines lines;
  // Members are destroyed in reverse order: the runner before the console it refers to, and the
  // console before the lines its output writes to.
  Console console{[this](std::string_view line) { lines.emplace_back(line); }};
  std::unique_ptr<ConsoleRunner> runner = std::make_unique<ConsoleRunner>(console);
  // Empty until quit is called, which tells "no quit" apart from exit code 0.
  std::optional<int> quitCode;
  bool initDone = false;
  std::string noInit;  // why no start-up can complete; empty while one is on its way
  int building = 0;    // builds still running
  int failures = 0;
};

TEST_F(ConsoleRunnerTest, EchoPrintsItsTextAsOneValue) {
  // The arguments are joined with single spaces, while the two spaces inside "a  b" belong to one
  // word and stay.
  EXPECT_EQ(Run("echo hello world; echo; echo \"a  b\" \"say \\\"x\\\"\""),
            (Lines{R"(echo text="hello world")", R"(echo text="")", R"(echo text="a  b say \"x\"")"}));
  EXPECT_EQ(failures, 0);
}

TEST_F(ConsoleRunnerTest, HelpListsEveryCommandOnceThenCounts) {
  Lines all = Run("help");
  // Five commands in alphabetical order and a closing count. The size is asserted first because
  // the lines are indexed below.
  ASSERT_EQ(all.size(), 6u);
  const char* names[] = {"echo", "help", "log", "quit", "wait"};
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(all[i].rfind(std::string("help command=") + names[i] + " usage=", 0), 0u) << all[i];
  EXPECT_EQ(all[5], "help count=5");
  lines.clear();
  // The raw string needs the delimiter x, because its text contains )" and would end early without
  // it.
  EXPECT_EQ(Run("help quit"),
            (Lines{R"x(help command=quit usage="quit [CODE]" text="ends the program with the exit code (0 by default)")x"}));
}

TEST_F(ConsoleRunnerTest, WaitFramesHoldsTheNextCommandExactlyNFrames) {
  // A wait prints its line when it completes, not when it starts. The third frame therefore brings
  // both lines, as echo follows in the same frame.
  runner->Submit("wait frames 3; echo done", "exec", true);
  for (int frame = 1; frame <= 2; ++frame) {
    Frame();
    EXPECT_TRUE(lines.empty()) << "frame " << frame;
  }
  Frame();
  EXPECT_EQ(lines, (Lines{"wait frames=3", R"(echo text="done")"}));
  EXPECT_TRUE(runner->IsIdle());

  lines.clear();
  // Waiting for zero frames never suspends, so the line is there before a frame has run.
  runner->Submit("wait frames 0", "exec", true);
  EXPECT_EQ(lines, (Lines{"wait frames=0"}));
}

TEST_F(ConsoleRunnerTest, WaitSecondsFollowsGameTime) {
  Time::SetTimeScale(2.0f);
  runner->Submit("wait seconds 0.5", "exec", true);
  Frames(10);  // 10 frames at double speed: a third of a second of game time
  EXPECT_TRUE(lines.empty());
  // Twenty frames at double speed make about 0.67 s of game time, past the 0.5 s asked for.
  Frames(10);
  EXPECT_EQ(lines, (Lines{"wait seconds=0.5"}));
}

TEST_F(ConsoleRunnerTest, WaitInitWaitsForStartUp) {
  runner->Submit("wait init; echo ready", "exec", true);
  Frames(30);
  EXPECT_TRUE(lines.empty());
  // The wait looks at this flag once a frame, so it ends on frame 31: 31 / 60 = 0.517 s.
  initDone = true;
  Frame();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "wait init=true seconds=0.517");
  EXPECT_EQ(lines[1], R"(echo text="ready")");
}

TEST_F(ConsoleRunnerTest, WaitInitTimesOutAsAFailure) {
  // A quarter of a second is about 15 frames, well within the limit in Run. The timeout counts as
  // a failure of the script, so the echo is skipped.
  EXPECT_EQ(Run("wait init 0.25; echo never"),
            (Lines{R"(error command=wait reason="start-up not completed after 0.25 s")"}));
  EXPECT_EQ(failures, 1);
}

TEST_F(ConsoleRunnerTest, WaitInitCountsRealSecondsWhileTheGameIsFrozen) {
  // A dialog that stops the game (time scale 0) must not hold the wait forever.
  Time::SetTimeScale(0);
  EXPECT_EQ(Run("wait init 0.25; echo never"),
            (Lines{R"(error command=wait reason="start-up not completed after 0.25 s")"}));
  Time::SetTimeScale(1);
}

TEST_F(ConsoleRunnerTest, WaitBuiltWaitsUntilNoBuildRuns) {
  // This is a number of builds, not a flag; the wait ends when it reaches 0, and a timeout reports
  // how many are left.
  building = 2;
  runner->Submit("wait built; echo shown", "exec", true);
  Frames(5);
  EXPECT_TRUE(lines.empty());
  building = 0;
  Frame();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("wait built=true seconds=", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], R"(echo text="shown")");

  lines.clear();
  building = 1;
  EXPECT_EQ(Run("wait built 0.25; echo never"),
            (Lines{R"(error command=wait reason="1 builds still running after 0.25 s")"}));

  Console bare{[this](std::string_view line) { lines.emplace_back(line); }};
  // With no callbacks given, "wait built" has nothing to ask and fails inside Submit, without
  // waiting for a frame.
  ConsoleBuiltins::Register(bare, {});
  ConsoleRunner bareRunner(bare);
  lines.clear();
  bareRunner.Submit("wait built", "exec", true);
  EXPECT_EQ(lines, (Lines{R"(error command=wait reason="this program builds nothing")"}));
}

TEST_F(ConsoleRunnerTest, WaitInitFailsWhenNoStartUpCanComplete) {
  // At once, before a frame passes.
  noInit = "no world is loaded";
  runner->Submit("wait init; echo never", "exec", true);
  EXPECT_EQ(lines, (Lines{R"(error command=wait reason="no world is loaded")"}));
  EXPECT_EQ(failures, 1);

  // And when the start-up is given up while it is awaited.
  lines.clear();
  noInit.clear();
  runner->Submit("wait init; echo never", "exec", true);
  Frames(5);
  EXPECT_TRUE(lines.empty());
  // The reason is read again in each frame of the wait, so giving up the start-up ends the wait on
  // the next frame.
  noInit = "no world is loaded";
  Frame();
  EXPECT_EQ(lines, (Lines{R"(error command=wait reason="no world is loaded")"}));
  EXPECT_EQ(failures, 2);
}

TEST_F(ConsoleRunnerTest, BadCommandsPrintAReason) {
  // An unknown command gets no usage text, since there is none to show. For a known one the first
  // word is checked before the rest, so "wait hours 2" complains about "hours". The upper limit
  // for frames is the largest int.
  const std::pair<std::string, std::string> cases[] = {
      {"nosuch 1 2", R"(error command=nosuch reason="unknown command")"},
      {"wait", R"(error command=wait reason="missing frames|seconds|init|built; usage: wait frames N | wait seconds S | wait init [TIMEOUT] | wait built [TIMEOUT]")"},
      {"wait hours 2", R"(error command=wait reason="unknown wait \"hours\"; usage: wait frames N | wait seconds S | wait init [TIMEOUT] | wait built [TIMEOUT]")"},
      {"wait frames", R"(error command=wait reason="missing arguments; usage: wait frames N | wait seconds S | wait init [TIMEOUT] | wait built [TIMEOUT]")"},
      {"wait frames ten", R"(error command=wait reason="N must be an integer, got \"ten\"; usage: wait frames N | wait seconds S | wait init [TIMEOUT] | wait built [TIMEOUT]")"},
      {"wait frames -1", R"(error command=wait reason="N must be between 0 and 2147483647, got -1; usage: wait frames N | wait seconds S | wait init [TIMEOUT] | wait built [TIMEOUT]")"},
      {"wait frames 1 2", R"(error command=wait reason="unexpected argument \"2\"; usage: wait frames N | wait seconds S | wait init [TIMEOUT] | wait built [TIMEOUT]")"},
      {"wait seconds -1", R"(error command=wait reason="S must not be negative, got -1; usage: wait frames N | wait seconds S | wait init [TIMEOUT] | wait built [TIMEOUT]")"},
      {"wait seconds nan", R"(error command=wait reason="S must be a number, got \"nan\"; usage: wait frames N | wait seconds S | wait init [TIMEOUT] | wait built [TIMEOUT]")"},
      {"wait init soon", R"(error command=wait reason="TIMEOUT must be a number, got \"soon\"; usage: wait frames N | wait seconds S | wait init [TIMEOUT] | wait built [TIMEOUT]")"},
      {"log loud x", R"(error command=log reason="unknown level \"loud\"; usage: log debug|info|warn|error TEXT...")"},
      {"log", R"(error command=log reason="missing LEVEL; usage: log debug|info|warn|error TEXT...")"},
      {"quit 256", R"(error command=quit reason="CODE must be between 0 and 255, got 256; usage: quit [CODE]")"},
      {"quit 1 2", R"(error command=quit reason="unexpected argument \"2\"; usage: quit [CODE]")"},
      {"help nosuch", R"(error command=help reason="unknown command \"nosuch\"; usage: help [COMMAND]")"},
  };
  // Both records are cleared for each case, so each bad command must give exactly one line and one
  // failure.
  for (const auto& [text, error] : cases) {
    lines.clear();
    failures = 0;
    EXPECT_EQ(Run(text), (Lines{error})) << text;
    EXPECT_EQ(failures, 1) << text;
  }
  // The bad quit commands above are refused before the quit callback is reached.
  EXPECT_FALSE(quitCode);
}

TEST_F(ConsoleRunnerTest, AFailingScriptSkipsItsRest) {
  // A script is the whole submitted text, so the failure on the first line also skips the echo on
  // the second.
  EXPECT_EQ(Run("echo a; nosuch; echo b\necho c"), (Lines{R"(echo text="a")", R"(error command=nosuch reason="unknown command")"}));
  EXPECT_EQ(failures, 1);

  // A later batch is not part of the failed script.
  lines.clear();
  runner->Submit("wait frames 1; nosuch; echo dropped", "exec", true);
  runner->Submit("echo later", "exec", true);
  Frames(3);
  EXPECT_EQ(lines, (Lines{"wait frames=1", R"(error command=nosuch reason="unknown command")", R"(echo text="later")"}));
}

TEST_F(ConsoleRunnerTest, PlayerCommandsGoOnAfterAFailure) {
  // The error is still printed, but a batch not run as a script neither stops nor calls the
  // failure handler.
  EXPECT_EQ(Run("nosuch; echo b", false), (Lines{R"(error command=nosuch reason="unknown command")", R"(echo text="b")"}));
  EXPECT_EQ(failures, 0);
}

TEST_F(ConsoleRunnerTest, UnclosedQuoteFailsBeforeAnythingRuns) {
  // The text is parsed as a whole before its first command runs, so "echo a" prints nothing. With
  // no command to blame, the error carries the source name given to Submit.
  EXPECT_EQ(Run("echo a\necho \"b"), (Lines{R"(error command=exec reason="unclosed quote at line 2")"}));
  EXPECT_EQ(failures, 1);
}

TEST_F(ConsoleRunnerTest, QuitReportsItsCodeAndDropsTheRest) {
  EXPECT_EQ(Run("quit 3; echo after"), (Lines{"quit code=3"}));
  EXPECT_EQ(quitCode, 3);
  lines.clear();
  // Clearing the runner during the first quit leaves it usable: a second batch runs, and a missing
  // code counts as 0.
  EXPECT_EQ(Run("quit"), (Lines{"quit code=0"}));
  EXPECT_EQ(quitCode, 0);
}

TEST_F(ConsoleRunnerTest, LogWritesAtTheLevelGiven) {
  LogCapture capture;
  EXPECT_EQ(Run("log warn disk \"nearly full\"; log debug d; log error e; log info i"),
            (Lines{R"(log level=warn text="disk nearly full")", R"(log level=debug text="d")", R"(log level=error text="e")",
                   R"(log level=info text="i")"}));
  auto logged = capture.Lines();
  // Exactly four: the console's own output lines do not go to the log.
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_EQ(logged[0].level, LogLevel::Warning);
  EXPECT_EQ(logged[0].text, "disk nearly full");
  EXPECT_EQ(logged[1].level, LogLevel::Debug);
  EXPECT_EQ(logged[2].level, LogLevel::Error);
  EXPECT_EQ(logged[3].level, LogLevel::Info);
}

TEST_F(ConsoleRunnerTest, AnUnexpectedExceptionIsReportedAndLogged) {
  // The exception comes after a suspension, so it has to be caught in a task resumed by the
  // scheduler, not in the call to Submit.
  console.Register("boom", "boom", "throws", [](ConsoleArgs) -> Task<void> {
    co_await NextFrame();
    throw std::runtime_error("out of cheese");
  });
  LogCapture capture;
  EXPECT_EQ(Run("boom; echo no"), (Lines{R"(error command=boom reason="out of cheese")"}));
  EXPECT_EQ(capture.Count("out of cheese"), 1);
  EXPECT_EQ(failures, 1);

  // Not even a std::exception: reported all the same, and the runner goes on.
  console.Register("odd", "odd", "throws a number", [](ConsoleArgs) -> Task<void> {
    throw 42;
    // Never reached, but it makes the lambda a coroutine. Without it this would be a plain
    // function that throws as soon as it is called.
    co_return;
  });
  lines.clear();
  EXPECT_EQ(Run("odd"), (Lines{R"(error command=odd reason="failed with an unknown error")"}));
  lines.clear();
  EXPECT_EQ(Run("echo still here"), (Lines{R"(echo text="still here")"}));
}

TEST_F(ConsoleRunnerTest, ACommandRemovedWhileWaitingStillFinishes) {
  // A capturing coroutine lambda: its captures live in the registered handler.
  console.Register("slow", "slow", "waits a frame", [this, tag = std::string("slow done")](ConsoleArgs) -> Task<void> {
    co_await NextFrame();
    console.Print(tag);
  });
  runner->Submit("slow", "exec", true);
  // The coroutine is suspended here and still needs tag. A coroutine lambda reaches its captures
  // through the closure object, so the handler has to outlive its removal until the command
  // finishes.
  EXPECT_TRUE(console.Unregister("slow"));
  Frame();
  EXPECT_EQ(lines, (Lines{"slow done"}));
}

TEST_F(ConsoleRunnerTest, CommandsSubmittedWhileRunningQueueBehind) {
  runner->Submit("wait frames 2; echo first", "exec", true);
  // This echo has nothing to wait for, yet it stays behind the first batch: batches run in the
  // order they were submitted.
  runner->Submit("echo second", "exec", false);
  EXPECT_TRUE(lines.empty());
  Frames(2);
  EXPECT_EQ(lines, (Lines{"wait frames=2", R"(echo text="first")", R"(echo text="second")"}));
}

TEST_F(ConsoleRunnerTest, DestroyingTheRunnerStopsItsCommands) {
  runner->Submit("wait frames 2; echo never", "exec", true);
  // The wait is suspended at this point. Four frames go well past the two it asked for, so a task
  // left alive would have printed by then.
  runner.reset();
  Frames(4);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ConsoleRunnerTest, GameCommandsOnTheMainConsoleRun) {
  Console& main = Console::Main();
  EXPECT_EQ(&main, &Console::Main());
  Lines mainLines;
  main.SetOutput([&mainLines](std::string_view line) { mainLines.emplace_back(line); });
  main.Register("ping", "ping", "answers", [&main](ConsoleArgs) -> Task<void> {
    main.Print(ConsoleLine("ping").Add("pong", true));
    co_return;
  });
  ConsoleRunner mainRunner(main);
  mainRunner.Submit("ping", "exec", true);
  // No frame is needed, as ping finishes without suspending.
  EXPECT_EQ(mainLines, (Lines{"ping pong=true"}));
  EXPECT_TRUE(main.Unregister("ping"));
  // The main console outlives this test, while its output writes to a local vector, so the output
  // is detached before that vector goes.
  main.SetOutput({});
}

}  // namespace
}  // namespace Engine
