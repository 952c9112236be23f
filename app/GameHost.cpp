#include "app/GameHost.h"

#include <cstdlib>

#include "app/AppCommands.h"
#include "app/ConsoleOverlay.h"
#include "app/TouchCommands.h"
#include "app/QuitSignal.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelInstance.h"
#include "engine/anim/Particles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/console/ConsoleBuiltins.h"
#include "engine/console/ConsoleLine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputActionSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteBatch.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/WorkerPool.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsCommands.h"
#include "game/ads/DebugManager.h"
#include "game/ads/HyperLink.h"
#include "game/blocks/LightCommands.h"
#include "game/core/Initialization.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveCommands.h"
#include "game/core/WorldListCommands.h"
#include "game/creatures/CreatureCommands.h"
#include "game/world/MapCommand.h"
#include "game/core/WorldSaveInfo.h"
#include "game/player/HandCommands.h"
#include "game/player/PlayerCommands.h"
#include "game/player/QubInput.h"
#include "game/ui/BagCommands.h"
#include "game/ui/BagMenuCommands.h"
#include "game/ui/UICommands.h"
#include "game/ui/MenuCommands.h"
#include "game/ui/PlayMenu.h"
#include "game/world/TimeCommand.h"
#include "game/world/WorldCommands.h"
#include "kit/Prefs/PlayerPrefsHelp.h"
#include "game/scenes/GameScenes.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

#include <fmt/format.h>

#include <cstdio>

namespace Qub {
namespace {

// The horizon colour of the sky, until the sky itself is drawn.
const Engine::Color kSkyHorizon(0.3632075f, 0.6424405f, 1.0f, 1.0f);

// Exit code of a script that failed.
constexpr int kScriptError = 2;

// Debug lines are logged, and the debug panel's toggle shows, in debug builds only (the
// toggle also with --debug).
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

}  // namespace

GameHost::GameHost(LaunchOptions o)
    : options(std::move(o)),
      loop(options.headless ? Engine::FramePacing::Headless : Engine::FramePacing::WallClock),
      console(Engine::Console::Main()),
      runner(console) {
  console.SetOutput(PrintToStdout);
}

GameHost::~GameHost() { Shutdown(); }

// A world named on the command line is entered from the menu scene, which takes the request
// once; so --skip-boot starts in the menu and goes on into that world in the same frame.
int GameHost::FirstScene(const LaunchOptions& options) {
  return options.skipBoot ? GameScenes::kMenu : GameScenes::kBoot;
}

void GameHost::PrintToStdout(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int GameHost::Run() {
  if (!Start()) {
    Shutdown();
    return 1;
  }
  int code = loop.Run(options.frames);
  // A quit after this frame's rendering: the picture is still in the offscreen target.
  if (!options.screenshot.empty() && !screenshotTaken) TakeScreenshot();
  if (screenshotFailed && code == 0) code = 1;
  // The frame limit, not a quit, ended a script that was still running.
  if (!loop.quitRequested() && !runner.IsIdle()) {
    console.PrintError(runner.CurrentCommand(), fmt::format("the frame limit of {} ended the script", options.frames));
    code = kScriptError;
  }
  Engine::Log::Info(fmt::format("qub ends with exit code {}", code));
  Shutdown();
  return code;
}

bool GameHost::Start() {
  Engine::DataFolder data(options.dataDir);
  if (!data.Ensure()) {
    Engine::Log::Error(fmt::format("cannot create the data folder {}", data.Root().string()));
    return false;
  }
  Engine::Log::Initialize(data.Root() / "qub.log", kDebugBuild);
  WorldSaveInfo::SetDataFolder(data.Root());
  settings = std::make_unique<Engine::StoredSettings>(data.Root() / Engine::StoredSettings::FileName);
  settings->Load();
  Lumo::PlayerPrefsHelp::Use(settings.get());
  // Before anything makes the action map, which takes the remapped bindings once.
  GameSettings::Current().Load();
  QubInput::bindingOverrides = GameSettings::Current().keyBindings;
  const char* mode = options.offscreen ? "offscreen" : options.headless ? "headless" : "windowed";
  Engine::Log::Info(fmt::format("qub {} starting ({}, data in {})", QUB_VERSION, mode, data.Root().string()));

  Engine::WorkerPool::SetSerial(options.serial);
  // QUB_NETWORK=online|offline stands over what the device says (tests, trying the notice).
  if (const char* network = std::getenv("QUB_NETWORK"))
    if (const std::string_view forced(network); forced == "online" || forced == "offline")
      Engine::NetworkReachability::Force(forced == "online");
  DebugManager::toggleAllowed = kDebugBuild || options.debug;
  // A run without a window opens no browser; the link it would open is logged.
  if (options.headless) HyperLink::openUrl = [](const std::string& url) { Engine::Log::Info("browser " + url); };
  PlayMenu::touchControls = options.touch;
  if (!options.headless || options.offscreen) {
    Engine::WindowSettings windowSettings;
    windowSettings.offscreen = options.offscreen;
    windowSettings.width = options.windowWidth;
    windowSettings.height = options.windowHeight;
    window = Engine::Window::Open(windowSettings);
    if (!window) {
      Engine::Log::Error(options.offscreen ? "cannot open the offscreen GL context"
                                           : "cannot open the game window (--headless runs without one)");
      return false;
    }
    if (!Engine::Renderer::Initialize(Engine::RendererKind::OpenGL)) {
      Engine::Log::Error("the GL context cannot run the renderer");
      return false;
    }
    Engine::Renderer::SetScreenSize(window->GetDrawableSize());
    uiBatch = std::make_unique<Engine::SpriteBatch>();
    if (DebugManager::toggleAllowed) Engine::DebugOverlay::Start(*window);
  } else {
    Engine::Renderer::Initialize(Engine::RendererKind::Null);
    // Screen points (the hand's aim at a finger) mean what they mean on the UI's screen.
    Engine::Renderer::SetScreenSize(Engine::Int2(UIScreenSize()));
  }
  // Headless runs get no SDL events and stay on the silent sound back end (same calls).
  if (!options.headless) {
    pump = std::make_unique<Engine::EventPump>();
    pump->SetWindow(window.get());
    pump->SetMouseAsTouch(options.touch);
    // A touch screen shows the touch controls without --touch (fingers touch, the mouse clicks).
    if (!options.touch && Engine::EventPump::HasTouchScreen()) {
      Engine::Log::Info("a touch screen is present: the on-screen touch controls show");
      PlayMenu::touchControls = true;
    }
    if (Engine::DebugOverlay::IsStarted()) pump->SetListener(Engine::DebugOverlay::ProcessEvent);
    pump->Start();
    Engine::AudioSystem::Main().Start();
  } else {
    QuitSignal::Install();
  }

  PlugPhases();
  Engine::ConsoleBuiltins::Register(console, {[this](int code) {
                                                runner.Clear();
                                                loop.RequestQuit(code);
                                              },
                                              [] { return Initialization::InitCompleted(); },
                                              [] { return GameScenes::IsWorldChosen() ? "" : "no world is loaded"; },
                                              [] {
                                                const ChunkSystem* chunks = QubWorld::Instance() ? QubWorld::Entity : nullptr;
                                                return chunks ? chunks->BuildingCount() : 0;
                                              }});
  AppCommands::Register(console);
  TouchCommands::Register(console);
  SaveCommands::Register(console);
  WorldListCommands::Register(console);
  MenuCommands::Register(console);
  MapCommand::Register(console);
  PlayerCommands::Register(console);
  BagCommands::Register(console);
  UICommands::Register(console);
  BagMenuCommands::Register(console);
  HandCommands::Register(console);
  LightCommands::Register(console);
  WorldCommands::Register(console);
  TimeCommand::Register(console);
  CreatureCommands::Register(console);
  AdsCommands::Register(console);
  runner.SetFailureHandler([this] { loop.RequestQuit(kScriptError); });
  overlay = ConsoleOverlay::Create(runner);
  console.SetOutput([this](std::string_view line) {
    PrintToStdout(line);
    if (ConsoleOverlay* o = overlay.Get()) o->AddOutput(line);
  });

  std::optional<GameScenes::DirectWorld> direct;
  if (!options.world.empty()) direct = GameScenes::DirectWorld{options.world, options.seed};
  GameScenes::Register(std::move(direct), options.renderDistanceGiven ? std::optional<int>(options.renderDistance) : std::nullopt);
  Engine::SceneManager::LoadScene(FirstScene(options));
  runner.Submit(std::move(options.commands), true);
  return true;
}

void GameHost::PlugPhases() {
  using Engine::FramePhase;
  loop.AddCallback(FramePhase::EventsAndInput, "events", [this] {
    if (const auto code = Engine::Application::TakeQuitRequest()) {
      runner.Clear();
      loop.RequestQuit(*code);
    }
    // Headless runs have no SDL events; the devices still start their frame for virtual input.
    if (!pump) {
      Engine::InputSystem::Main().BeginFrame();
      if (QuitSignal::Received()) loop.RequestQuit(0);
    } else {
      pump->PumpEvents();
      if (pump->IsQuitRequested() || window->IsCloseRequested()) loop.RequestQuit(0);
    }
    Engine::EventSystem::Main().Process(Engine::InputSystem::Main(), UIScreenSize());
  });
  // After the devices are filled and before any Update, so notifications come first.
  loop.AddCallback(FramePhase::EventsAndInput, "input actions",
                   [] { Engine::InputActionSystem::Update(Engine::InputSystem::Main()); });
  loop.AddCallback(FramePhase::Physics, "physics", [] { Engine::Physics::Simulate(Engine::Time::fixedDeltaTime()); });
  loop.AddCallback(FramePhase::NextFrame, "tasks", [] { Engine::Scheduler::RunNextFrame(); });
  loop.AddCallback(FramePhase::Animation, "tweens", [] { Engine::TweenManager::Update(); });
  // Poses first, then the batches the cameras draw from them this frame.
  loop.AddCallback(FramePhase::Animation, "animators", [] {
    Engine::Animator::UpdateAll(Engine::Time::deltaTime());
    Engine::Particles::Update(Engine::Time::deltaTime());
    Engine::InstanceBatches::Clear();
    if (Engine::Renderer::IsNull()) return;
    Engine::ModelInstance::DrawAll();
    Engine::Particles::DrawAll();
  });
  loop.AddCallback(FramePhase::Animation, "audio", [] {
    auto& audio = Engine::AudioSystem::Main();
    if (Engine::Camera* camera = Engine::Camera::main())
      audio.SetListener(camera->transform()->position(), camera->transform()->rotation());
    audio.Update();
  });
  loop.AddCallback(FramePhase::Render, "settings", [this] { ApplySettings(); });
  loop.AddCallback(FramePhase::Render, "render", [this] { Render(); });
  loop.AddCallback(FramePhase::EndOfFrame, "end-of-frame tasks", [] { Engine::Scheduler::RunEndOfFrame(); });
}

void GameHost::ApplySettings() {
  const GameSettings& wanted = GameSettings::Current();
  if (Engine::Camera* camera = Engine::Camera::main()) camera->fieldOfView = wanted.fieldOfView;
  if (appliedSettings == GameSettings::Revision()) return;
  appliedSettings = GameSettings::Revision();
  Engine::AudioSystem::Main().SetMasterVolume(wanted.masterVolume);
  Engine::Application::SetTargetFrameRate(wanted.frameRate);
  // Offscreen contexts have no screen to fill.
  if (window && !options.offscreen && window->IsFullscreen() != wanted.fullscreen) window->SetFullscreen(wanted.fullscreen);
}

void GameHost::Render() {
  ++renderedFrames;
  if (!window) {
    Engine::Screenshot::ServeRequests();  // each fails: nothing is drawn
    return;
  }
  Engine::Renderer::SetScreenSize(window->GetDrawableSize());
  // The UI goes over the world, laid out again since this frame's updates moved it. A screen
  // it covers whole (the loading screen) hides the world, which is then not drawn: on a
  // software rasteriser that drawing held start-up frames far beyond their 1/60 s.
  Engine::Canvas::LayoutAll(UIScreenSize());
  Engine::Renderer::Clear(kSkyHorizon);
  Engine::Camera::RenderAll(Engine::Canvas::CoversScreen());
  uiBatch->Begin();
  Engine::Canvas::DrawAll(*uiBatch);
  uiBatch->End();
  Engine::DebugOverlay::Draw([] {
    if (DebugManager* debug = DebugManager::Instance()) debug->DrawOverlay();
  });
  Engine::Screenshot::ServeRequests();
  bool lastFrame = loop.quitRequested() || (options.frames > 0 && renderedFrames >= options.frames);
  if (lastFrame && !options.screenshot.empty() && !screenshotTaken) TakeScreenshot();
  window->SwapBuffers();
}

Engine::Vec2 GameHost::UIScreenSize() const {
  // Without a window the UI is laid out for the reference screen, so a point means the same on
  // every machine.
  if (!window) return Engine::Vec2(1920, 1080);
  return Engine::Vec2(window->GetDrawableSize());
}

void GameHost::TakeScreenshot() {
  screenshotTaken = true;
  auto shot = Engine::Screenshot::Capture(options.screenshot);
  if (shot.ok) {
    Engine::Log::Info(fmt::format("screenshot {} ({}x{})", shot.file.string(), shot.width, shot.height));
  } else {
    Engine::Log::Error(fmt::format("screenshot {} failed: {}", options.screenshot.string(), shot.error));
    screenshotFailed = true;
  }
}

// Pool jobs finish first, then tasks go while the objects they refer to still exist, then the
// scenes, then GL (before its context), then the window.
void GameHost::Shutdown() {
  if (shutDown) return;
  shutDown = true;
  Engine::WorkerPool::WaitIdle();
  Engine::Scheduler::Reset();
  Engine::TweenManager::Reset();
  Engine::SceneManager::Reset();
  Engine::Scheduler::Reset();
  if (settings) {
    settings->Save();
    Lumo::PlayerPrefsHelp::Use(nullptr);
    settings.reset();
  }
  Engine::EventSystem::Main().Reset();
  uiBatch.reset();
  Engine::DebugOverlay::Shutdown();
  Engine::AudioSystem::Main().Shutdown();
  Engine::Renderer::Shutdown();
  pump.reset();
  window.reset();
  Engine::Log::Shutdown();
}

}  // namespace Qub
