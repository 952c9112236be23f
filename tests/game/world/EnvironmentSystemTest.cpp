/*
 * Checks a day-night cycle by running frames and by setting its clock fields directly. After
 * Initialize, countTime runs down through a day or night; then changingCountTime runs up to
 * changingTime while light and sky blend, and at its end Weather flips and countTime is refilled.
 * The light level, render settings and shader globals are shared by the whole process, so the
 * fixture resets the latter two around each test. The later tests drive the same cycle through the
 * console's time command.
 */
#include "game/world/EnvironmentSystem.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"
#include "game/GameTestSupport.h"
#include "game/world/TimeCommand.h"

namespace Qub {
namespace {

using Phase = EnvironmentSystem::Phase;

// Loads a scene holding one EnvironmentSystem but leaves Initialize to the tests, so that they can
// change the durations or hold back the start first.
class EnvironmentSystemTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    Engine::RenderSettings::Reset();
    Engine::ShaderGlobals::Clear();
    Engine::SceneManager::RegisterScene(0, "Environment", [this](Engine::Scene& scene) {
      object = scene.CreateGameObject("Environment");
      // The predicate reads the member whenever it is called, so a test can hold the cycle and
      // later release it by changing started, with no second Initialize.
      environment = object->AddComponent<EnvironmentSystem>([this] { return started; });
      environment->SetChunkRebuild([this](bool restart) {
        rebuilds.push_back(restart);
        // The phase is read inside the callback, which shows whether the cycle has already changed
        // phase when it makes the request.
        calls.emplace_back(restart, environment->CurrentPhase());
      });
    });
    Engine::SceneManager::LoadScene(0);
    RunFrames(1);
    ASSERT_NE(environment, nullptr);
  }
  void TearDown() override {
    // These settings outlive the scene, so without the reset the next test could start with this
    // one's fog and light.
    Engine::RenderSettings::Reset();
    Engine::ShaderGlobals::Clear();
    GameTest::TearDown();
  }

  // Light, weather and sky blend, and the shader global and fog that go with the light.
  void ExpectLight(uint8_t level, Weather weather, float blend) {
    EXPECT_EQ(EnvironmentSystem::GlobalLightLevel.load(), level);
    EXPECT_EQ(environment->Weather, weather);
    EXPECT_FLOAT_EQ(environment->material->GetFloat("_BlendCubemaps"), blend);
    // The fallback of -1 lies outside the range of levels, so a global that was never set fails
    // even where darkness, level 0, is expected.
    EXPECT_EQ(Engine::ShaderGlobals::GetFloat("GlobalLight", -1), level);
    EXPECT_EQ(Engine::RenderSettings::GetFogColor(), EnvironmentSystem::FogColor(level));
  }

  bool started = true;
  std::vector<bool> rebuilds;
  // Each rebuild request with the phase the cycle is in when it is made.
  std::vector<std::pair<bool, Phase>> calls;
  // The scene owns both objects. The pointers are filled in when it is built and are no longer
  // usable once the object is destroyed.
  Engine::GameObject* object = nullptr;
  EnvironmentSystem* environment = nullptr;
};

TEST_F(EnvironmentSystemTest, SceneSettingsAreDaysOfTenMinutesAndHalfMinuteTransitions) {
  EXPECT_EQ(environment->changeTime, 600);
  EXPECT_EQ(environment->changingTime, 30);
}

TEST_F(EnvironmentSystemTest, InitializeStartsADayOnTheSceneSkyWithFogOverTheStreamingRadius) {
  environment->Initialize();
  EXPECT_EQ(environment->material, Engine::RenderSettings::GetSkybox());
  ExpectLight(15, Weather::Day, 1);
  EXPECT_EQ(environment->countTime, environment->changeTime);
  EXPECT_EQ(environment->changingCountTime, 0);
  EXPECT_EQ(rebuilds, std::vector<bool>{false});
  EXPECT_TRUE(Engine::RenderSettings::IsFogEnabled());
  // No world object: the default radius of five chunks.
  EXPECT_FLOAT_EQ(Engine::RenderSettings::GetFogStart(), 48);
  EXPECT_FLOAT_EQ(Engine::RenderSettings::GetFogEnd(), 64);
}

// The fog ends a chunk inside the streaming ring, half the radius in at the least, and leaves
// the first part of the way to its end clear.
TEST_F(EnvironmentSystemTest, FogEndsAChunkShortOfTheStreamingRadius) {
  struct Case {
    int renderDistance;
    float start, end;
  } cases[] = {
      {5, 48, 64}, {8, 84, 112}, {3, 24, 32}, {2, 12, 16}, {1, 6, 8}, {0, 6, 8},
  };
  for (const Case& c : cases) {
    // A chunk counts as 16 blocks and the start is three quarters of the end: radius 5 gives (5 -
    // 1) * 16 = 64 and 48. At radius 1 a whole chunk less would leave nothing, so half a chunk
    // remains, 8 and 6; radius 0 gives the same.
    const auto [start, end] = EnvironmentSystem::FogRange(c.renderDistance);
    EXPECT_FLOAT_EQ(start, c.start) << c.renderDistance;
    EXPECT_FLOAT_EQ(end, c.end) << c.renderDistance;
  }
}

TEST_F(EnvironmentSystemTest, RightAfterSetNextDayTheDayLastsChangeTimeAtFullLight) {
  environment->changeTime = 2;
  environment->Initialize();
  // 2 s of physics steps are 100 steps; 120 frames of 1/60 s run them.
  for (int frame = 0; frame < 119; ++frame) {
    RunFrames(1);
    ASSERT_EQ(EnvironmentSystem::GlobalLightLevel.load(), 15) << frame;
    ASSERT_EQ(environment->Weather, Weather::Day) << frame;
    ASSERT_FLOAT_EQ(environment->material->GetFloat("_BlendCubemaps"), 1) << frame;
  }
  EXPECT_EQ(environment->CurrentPhase(), Phase::Day);
  // Three more frames carry the clock just past 2 s. The transition still takes 30 s here, so the
  // light continues to round to 15 and the unrounded sky blend is what reveals that dusk has
  // begun.
  RunFrames(3);
  EXPECT_EQ(environment->CurrentPhase(), Phase::Dusk);
  EXPECT_LT(environment->material->GetFloat("_BlendCubemaps"), 1);
}

// At dusk the level is 15 * (1 - spent / 30), at dawn 15 * spent / 30, and the blend is the same
// fraction without rounding. Weather keeps the value of the phase being left until the transition
// ends.
TEST_F(EnvironmentSystemTest, TransitionStepRoundsTheLightHalfToEvenAndEndsAtZeroOrFifteen) {
  environment->Initialize();
  const struct {
    Weather weather;
    float spent;  // changingCountTime, of a 30 s transition
    uint8_t level;
    float blend;
    Weather after;
    bool ended;
  } cases[] = {
      {Weather::Day, 15, 8, 0.5f, Weather::Day, false},               // 7.5 rounds to 8
      {Weather::Neight, 5, 2, 1.0f / 6, Weather::Neight, false},      // 2.5 rounds to 2
      {Weather::Neight, 15, 8, 0.5f, Weather::Neight, false},
      {Weather::Day, 1, 14, 29.0f / 30, Weather::Day, false},         // 14.5 rounds to 14
      {Weather::Day, 30, 0, 0, Weather::Neight, true},
      {Weather::Day, 45, 0, 0, Weather::Neight, true},                // clamped
      {Weather::Neight, 30, 15, 1, Weather::Day, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "weather " << static_cast<int>(c.weather) << " spent " << c.spent);
    environment->Weather = c.weather;
    environment->countTime = 0;
    environment->changingCountTime = c.spent;
    rebuilds.clear();
    // The step leaves changingCountTime as it finds it unless the transition ends, so advancing
    // that clock is the caller's part. A single request is expected, and its restart flag is true
    // just when the transition ends.
    environment->TransitionStep();
    ExpectLight(c.level, c.after, c.blend);
    EXPECT_EQ(rebuilds, std::vector<bool>{c.ended});
    EXPECT_EQ(environment->changingCountTime, c.ended ? 0 : c.spent);
    EXPECT_EQ(environment->countTime, c.ended ? environment->changeTime : 0);
  }
}

TEST_F(EnvironmentSystemTest, SleepingDuringDuskRestartsAFullDay) {
  environment->Initialize();
  environment->countTime = 0;
  // Twenty of the thirty seconds leave a third of the light, 15 * 1/3 = 5.
  environment->changingCountTime = 20;
  environment->TransitionStep();
  ASSERT_EQ(EnvironmentSystem::GlobalLightLevel.load(), 5);
  rebuilds.clear();
  environment->SetNextDay();
  ExpectLight(15, Weather::Day, 1);
  EXPECT_EQ(environment->countTime, environment->changeTime);
  EXPECT_EQ(environment->changingCountTime, 0);
  EXPECT_EQ(environment->CurrentPhase(), Phase::Day);
  // Unlike the end of a transition, sleeping asks for a rebuild without a restart, just as
  // Initialize does.
  EXPECT_EQ(rebuilds, std::vector<bool>{false});
}

TEST_F(EnvironmentSystemTest, NothingAdvancesBeforeStartUpCompletes) {
  started = false;
  environment->changeTime = 0.5f;
  environment->Initialize();
  // 120 frames are 2 s, four times the shortened day, so a clock that ignored the predicate would
  // have left the day long before.
  RunFrames(120);
  EXPECT_EQ(environment->countTime, 0.5f);
  EXPECT_EQ(environment->changingCountTime, 0);
  ExpectLight(15, Weather::Day, 1);
  started = true;
  // About 0.1 s of the half-second day passes, enough to see countTime fall without reaching dusk.
  RunFrames(6);
  EXPECT_LT(environment->countTime, 0.5f);
}

TEST_F(EnvironmentSystemTest, FullCycleRunsDayDuskNightDawnDayWithTheRebuildCalls) {
  // A whole cycle now takes 2 * (0.5 + 0.4) = 1.8 s, about 108 frames, so the limit of 200 below
  // stops a stuck cycle without cutting a working one short.
  environment->changeTime = 0.5f;
  environment->changingTime = 0.4f;
  environment->Initialize();
  // Drops the request made by Initialize, which would otherwise appear as a first entry in the Day
  // phase.
  calls.clear();

  std::vector<Phase> phases{environment->CurrentPhase()};
  int previousLevel = 15;
  for (int frame = 0; frame < 200 && phases.size() < 5; ++frame) {
    RunFrames(1);
    const Phase phase = environment->CurrentPhase();
    const int level = EnvironmentSystem::GlobalLightLevel.load();
    // The light only falls at dusk and only rises at dawn.
    if (phase == Phase::Dusk) {
      EXPECT_LE(level, previousLevel);
    }
    if (phase == Phase::Dawn) {
      EXPECT_GE(level, previousLevel);
    }
    if (phase == Phase::Night) {
      ExpectLight(0, Weather::Neight, 0);
      EXPECT_EQ(Engine::RenderSettings::GetFogColor(), Engine::Color(0, 0, 0, 1));
    }
    // Recording changes alone gives the order of the phases, however many frames each one lasts.
    // The fifth entry, the second day, ends the loop.
    if (phase != phases.back()) phases.push_back(phase);
    previousLevel = level;
  }
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::Day, Phase::Dusk, Phase::Night, Phase::Dawn, Phase::Day}));
  ExpectLight(15, Weather::Day, 1);

  // Every transition step asks for a rebuild unless one runs, and the step that ends the
  // transition restarts one; days and nights ask for nothing.
  std::vector<std::pair<bool, Phase>> runs;
  // Collapses equal neighbours, so the expected list does not depend on how many steps a
  // transition takes. The restart requests carry Night and Day because the phase has already
  // changed when they are made.
  for (const auto& call : calls)
    if (runs.empty() || runs.back() != call) runs.push_back(call);
  EXPECT_EQ(runs, (std::vector<std::pair<bool, Phase>>{
                      {false, Phase::Dusk}, {true, Phase::Night}, {false, Phase::Dawn}, {true, Phase::Day}}));
  EXPECT_EQ(std::count(rebuilds.begin(), rebuilds.end(), true), 2);
  EXPECT_GT(rebuilds.size(), 30u);  // two transitions of 20 steps each, a few at the edges aside
}

// Green and blue scale with level / 15: level 6 gives blue 0.4 and green 0.6334 * 0.4, about
// 0.253. Alpha stays 1 even at level 0, so night fog is opaque black.
TEST_F(EnvironmentSystemTest, FogColourHasTheSkyHueAndTheLightAsValue) {
  const struct {
    uint8_t level;
    Engine::Color color;
  } cases[] = {{15, {0, 0.6334f, 1}}, {0, {0, 0, 0}}, {6, {0, 0.6334f * 0.4f, 0.4f}}};
  for (const auto& c : cases) {
    const Engine::Color fog = EnvironmentSystem::FogColor(c.level);
    EXPECT_FLOAT_EQ(fog.r, c.color.r) << int(c.level);
    EXPECT_NEAR(fog.g, c.color.g, 1e-4) << int(c.level);
    EXPECT_FLOAT_EQ(fog.b, c.color.b) << int(c.level);
    EXPECT_EQ(fog.a, 1);
  }
}

// The day sky's horizon is the fog colour at every step of the cycle, so the faded edge of the
// world meets it; its zenith is a deeper blue of the same family.
TEST_F(EnvironmentSystemTest, TheSkyHorizonFollowsTheFogAndItsZenithIsDeeper) {
  environment->Initialize();
  // Compares the sky with the fog in force at the moment of the call, so it has to follow the step
  // or jump under test. The bounds allow equality because at night the fog is black and nothing
  // can be darker.
  const auto expectSky = [&](const char* when) {
    const Engine::Color fog = Engine::RenderSettings::GetFogColor();
    const Engine::Color horizon = environment->material->GetColor("_SkyColorHorizon");
    const Engine::Color zenith = environment->material->GetColor("_SkyColorTop");
    EXPECT_EQ(horizon, fog) << when;
    EXPECT_EQ(fog, EnvironmentSystem::FogColor(EnvironmentSystem::GlobalLightLevel.load())) << when;
    EXPECT_LE(zenith.b, fog.b) << when;
    EXPECT_LE(zenith.g, fog.g * 0.75f) << when;
    EXPECT_LE(zenith.r, 0.05f) << when;
  };
  expectSky("noon");
  // The upper bounds in expectSky would accept a black zenith at noon, so this sets a lower one.
  EXPECT_GT(environment->material->GetColor("_SkyColorTop").b, 0.5f) << "a blue zenith by day";
  environment->countTime = 0;
  environment->changingCountTime = environment->changingTime / 2;
  environment->TransitionStep();
  expectSky("mid-dusk");
  environment->JumpTo(EnvironmentSystem::Phase::Night);
  expectSky("night");
  environment->JumpTo(EnvironmentSystem::Phase::Day);
  expectSky("day again");
}

// Adds the time command to the environment fixture, so commands typed as text act on the same
// scene and their effect can be read from the component.
class TimeCommandTest : public EnvironmentSystemTest {
protected:
  void SetUp() override {
    EnvironmentSystemTest::SetUp();
    TimeCommand::Register(Engine::Console::Main());
  }
  void TearDown() override {
    // The main console outlives the test, so the command is taken off again before the scene goes.
    Engine::Console::Main().Unregister("time");
    EnvironmentSystemTest::TearDown();
  }

  // Runs one line on the main console; returns what it printed.
  std::vector<std::string> Run(const std::string& line) {
    std::vector<std::string> printed;
    Engine::Console& console = Engine::Console::Main();
    console.SetOutput([&](std::string_view text) { printed.emplace_back(text); });
    Engine::ConsoleRunner runner(console);
    runner.Submit(line, "test", false);
    // Submitting does not wait for the command, so frames run until the runner is idle, up to the
    // limit of 10.
    RunUntil([&] { return runner.IsIdle(); }, 10);
    // The output callback refers to the local printed, so it has to be removed before this
    // function returns.
    console.SetOutput({});
    return printed;
  }
};

// A jump to dusk or dawn keeps the Weather and light of the phase before it and sets both clocks
// to zero, so the transition has yet to begin. Each case starts from the phase the previous one
// left.
TEST_F(TimeCommandTest, JumpsToTheStartOfEachPhaseAndRestartsTheRebuild) {
  environment->Initialize();
  const struct {
    const char* line;
    const char* printed;
    Weather weather;
    bool running;  // a day or night with its full time left; else a transition about to start
  } cases[] = {
      {"time night", "time phase=night light=0", Weather::Neight, true},
      {"time dawn", "time phase=dawn light=0", Weather::Neight, false},
      {"time dusk", "time phase=dusk light=15", Weather::Day, false},
      {"time day", "time phase=day light=15", Weather::Day, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    rebuilds.clear();
    EXPECT_EQ(Run(c.line), std::vector<std::string>{c.printed});
    EXPECT_EQ(environment->Weather, c.weather);
    EXPECT_EQ(environment->countTime, c.running ? environment->changeTime : 0);
    EXPECT_EQ(environment->changingCountTime, 0);
    // Checked first because front() on an empty vector is undefined. Looking at the first request
    // alone leaves room for further ones from transition steps that follow the jump.
    ASSERT_FALSE(rebuilds.empty());
    EXPECT_TRUE(rebuilds.front());
  }
}

TEST_F(TimeCommandTest, FromTheStartOfDuskTheLightFallsAtTheNextSteps) {
  environment->Initialize();
  Run("time dusk");
  // 15 * (1 - 2 / 30) is 14. Rounding holds that level from about 1 s to 3 s, so a physics step
  // more or less does not matter.
  RunFrames(120);  // 2 s of a 30 s dusk
  EXPECT_EQ(Run("time"), std::vector<std::string>{"time phase=dusk light=14"});
}

TEST_F(TimeCommandTest, UnknownPhaseFailsAndChangesNothing) {
  environment->Initialize();
  const std::vector<std::string> printed = Run("time noon");
  ASSERT_EQ(printed.size(), 1u);
  // rfind with position 0 matches at the start of the string alone, so this tests the prefix and
  // leaves the wording of the reason open, apart from naming the rejected word.
  EXPECT_EQ(printed[0].rfind("error command=time", 0), 0u) << printed[0];
  EXPECT_NE(printed[0].find("noon"), std::string::npos);
  EXPECT_EQ(environment->CurrentPhase(), Phase::Day);
}

TEST_F(TimeCommandTest, WithoutAnEnvironmentNoWorldIsLoaded) {
  Engine::Destroy(object);
  // The frame lets the destruction take effect before the command looks for an environment. From
  // here on object and environment must not be used.
  RunFrames(1);
  EXPECT_EQ(Run("time day"), std::vector<std::string>{R"(error command=time reason="no world is loaded")"});
}

}  // namespace
}  // namespace Qub
