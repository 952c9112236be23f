/*
 * Drives the console overlay inside the test process with simulated keys, text and mouse presses.
 * A typed line goes from the field through the runner to the console, which starts the `say` task;
 * what that prints comes back through the output callback into the overlay's text. Input, events,
 * scenes, time and the scheduler are shared by the whole process, so the fixture resets them
 * around each test. The last test draws the overlay offscreen and saves a picture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ConsoleOverlay.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteBatch.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace Qub::Testing {

// A command that prints its words, for the overlay to show.
Engine::Task<void> OverlaySay(const Engine::Console& console, Engine::ConsoleArgs args) {
  // args is taken by value, so the coroutine keeps its own words; console is a reference and must
  // outlive the task.
  console.Print(Engine::ConsoleLine("say").AddText("text", args.Join(0)));
  co_return;
}

namespace {

using Engine::InputSystem;
using Engine::Key;
using Engine::Keyboard;

class ConsoleOverlayTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::SceneManager::Reset();
    Engine::Time::Reset();
    Engine::EventSystem::Main().Reset();
    console.Register("say", "say TEXT...", "prints the text",
                     [this](Engine::ConsoleArgs args) { return OverlaySay(console, std::move(args)); });
    // The overlay has to exist before the output callback is set, because the callback writes
    // through this pointer.
    overlay = ConsoleOverlay::Create(runner);
    console.SetOutput([this](std::string_view line) { overlay->AddOutput(line); });
    // Tasks waiting for the next frame go on only when the loop runs this phase, so a test must
    // run frames for them to advance.
    loop.AddCallback(Engine::FramePhase::NextFrame, "tasks", [] { Engine::Scheduler::RunNextFrame(); });
  }
  // Tests may end with a key held or the overlay open: the first leaves W down. Without the
  // releases here, the next test would start with that key or with the keyboard still captured.
  void TearDown() override {
    Engine::SceneManager::Reset();
    Engine::Scheduler::Reset();
    Engine::EventSystem::Main().Reset();
    InputSystem::Main().ReleaseAll();
    InputSystem::Main().SetKeyboardCaptured(false);
    InputSystem::Main().GetKeyboard().SetTextInputActive(false);
    Engine::Time::Reset();
  }

  // One frame with the keyboard changed as the platform would.
  template <class Fn>
  void Frame(Fn&& change) {
    // The order is that of a real frame: open the input frame, apply the change, let the UI handle
    // it, then run the loop.
    InputSystem& input = InputSystem::Main();
    input.BeginFrame();
    change(input.GetKeyboard());
    Engine::EventSystem::Main().Process(input, Engine::Vec2(1920, 1080));
    loop.RunFrame();
  }
  void Tap(Key key) {
    // Press and release take a frame each, so tapping the same key twice gives two separate
    // presses.
    Frame([&](Keyboard& k) { k.SetKey(key, true); });
    Frame([&](Keyboard& k) { k.SetKey(key, false); });
  }
  void Type(const std::string& text) {
    Frame([&](Keyboard& k) { k.AddText(text); });
  }
  bool Shown() const {
    // Visibility is read from the scale of the field's parent, apart from IsOpen, so the tests can
    // check that the two agree.
    return overlay->GetField()->transform()->parent()->localScale() == Engine::Vec3(1, 1, 1);
  }

  Engine::FrameLoop loop;
  // The runner is built from console, so console must stay declared before it.
  Engine::Console console;
  Engine::ConsoleRunner runner{console};
  ConsoleOverlay* overlay = nullptr;
};

TEST_F(ConsoleOverlayTest, TheKeyOpensAFieldThatRunsLinesAndHoldsTheKeyboard) {
  EXPECT_FALSE(Shown());
  Tap(Key::Slash);
  ASSERT_TRUE(overlay->IsOpen());
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(overlay->GetField()->IsFocused());
  EXPECT_EQ(overlay->GetField()->GetText(), "");  // the key itself types nothing

  // The game's reads of the keyboard see nothing while it is open.
  Frame([](Keyboard& k) { k.SetKey(Key::W, true); });
  // The key is down on the keyboard itself, but reads through InputSystem are blocked by the
  // capture.
  EXPECT_FALSE(InputSystem::Main().GetKey(Key::W).held);
  Frame([](Keyboard& k) { k.SetKey(Key::W, false); });

  Engine::LogCapture log;
  Type("say 你好 world");
  EXPECT_EQ(overlay->GetField()->GetText(), "say 你好 world");
  Tap(Key::Enter);
  EXPECT_EQ(overlay->GetLines()->GetText(), "> say 你好 world\nsay text=\"你好 world\"");
  EXPECT_EQ(overlay->GetField()->GetText(), "");
  EXPECT_TRUE(overlay->IsOpen());  // it stays open for the next line
  EXPECT_EQ(log.Count("console> say 你好 world"), 1);
  EXPECT_EQ(log.Count("console: say text="), 1);

  Tap(Key::Escape);
  EXPECT_FALSE(overlay->IsOpen());
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(InputSystem::Main().IsKeyboardCaptured());
  Frame([](Keyboard& k) { k.SetKey(Key::W, true); });
  EXPECT_TRUE(InputSystem::Main().GetKey(Key::W).held);
}

TEST_F(ConsoleOverlayTest, UpAndDownRecallEarlierLinesAndOnlyTheLastLinesShow) {
  Tap(Key::Backquote);
  ASSERT_TRUE(overlay->IsOpen());
  for (int i = 0; i < ConsoleOverlay::kShownLines; ++i) {
    Type("say " + std::to_string(i));
    Tap(Key::Enter);
  }
  const std::string shown = overlay->GetLines()->GetText();
  // Each command adds two lines, its echo and its output. Ten commands make 20 lines, of which the
  // last 10 stay, joined by 9 line breaks.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), ConsoleOverlay::kShownLines - 1);
  EXPECT_EQ(shown.substr(shown.rfind('\n') + 1), "say text=\"9\"");

  // Up goes 9, 8, 7; Down goes back through 8 and 9, and one step past the newest line gives an
  // empty field.
  Tap(Key::UpArrow);
  EXPECT_EQ(overlay->GetField()->GetText(), "say 9");
  Tap(Key::UpArrow);
  Tap(Key::UpArrow);
  EXPECT_EQ(overlay->GetField()->GetText(), "say 7");
  Tap(Key::DownArrow);
  EXPECT_EQ(overlay->GetField()->GetText(), "say 8");
  Tap(Key::DownArrow);
  Tap(Key::DownArrow);
  EXPECT_EQ(overlay->GetField()->GetText(), "");
  // A recalled line runs again as typed; the blank line runs nothing.
  Tap(Key::UpArrow);
  Tap(Key::Enter);
  const std::string again = overlay->GetLines()->GetText();
  EXPECT_EQ(again.substr(again.size() - std::string("> say 9\nsay text=\"9\"").size()),
            "> say 9\nsay text=\"9\"");
  Tap(Key::Enter);
  EXPECT_EQ(overlay->GetLines()->GetText(), again);
}

TEST_F(ConsoleOverlayTest, APressOutsideTheFieldClosesIt) {
  Tap(Key::Slash);
  ASSERT_TRUE(overlay->IsOpen());
  InputSystem& input = InputSystem::Main();
  input.BeginFrame();
  input.GetMouse().SetPosition(Engine::Vec2(900, 100));
  input.GetMouse().SetButton(Engine::MouseButton::Left, true);
  // Handling the event is enough to close the overlay; no loop frame runs here.
  Engine::EventSystem::Main().Process(input, Engine::Vec2(1920, 1080));
  EXPECT_FALSE(overlay->IsOpen());
  input.GetMouse().SetButton(Engine::MouseButton::Left, false);
}

// The console over a plain backdrop at 1280 x 720, for a look at the picture.
TEST_F(ConsoleOverlayTest, DrawsOverTheTopOfTheScreen) {
  EngineTest::OffscreenContext context(1280, 720);
  ASSERT_TRUE(context.Ready());
  Engine::Renderer::SetScreenSize(Engine::Int2(1280, 720));
  Tap(Key::Slash);
  Type("say the quick brown fox");
  Tap(Key::Enter);
  // This line is left without Enter, so the picture shows text in the field as well as printed
  // lines.
  Type("give 1 64");
  Engine::Renderer::Clear(Engine::Color(0.3f, 0.5f, 0.8f));
  // The earlier frames used a 1920 x 1080 screen, so the canvases are laid out again for this size
  // before they are drawn.
  Engine::Canvas::LayoutAll(Engine::Vec2(1280, 720));
  Engine::SpriteBatch batch;
  batch.Begin();
  Engine::Canvas::DrawAll(batch);
  batch.End();
  const auto file = std::filesystem::temp_directory_path() / "qub-ui-test" / "console.png";
  const auto shot = Engine::Screenshot::Capture(file);
  // Only the capture's success is checked; the pixels are not compared with anything.
  ASSERT_TRUE(shot.ok) << shot.error;
}

}  // namespace
}  // namespace Qub::Testing
