/*
 * Answers the console command that inspects the interface. Register binds the handler, which looks
 * up the UI on each run and either casts a ray at the given point or walks the registered screens.
 * PathOf and ScreenOf turn the hit object into names that a test can compare.
 */
#include "game/ui/UICommands.h"

#include <string>
#include <utility>

#include "engine/console/ConsoleError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/ui/MenuBase.h"
#include "game/ui/UI.h"

namespace Qub {
namespace {

// "UI/PlayMenu/BagBarElement/Group/BlockElement": the object's names from its root down.
std::string PathOf(const Engine::GameObject& object) {
  std::string path = object.name();
  for (const Engine::Transform* up = object.transform()->parent(); up; up = up->parent())
    path = up->gameObject()->name() + "/" + path;
  return path;
}

// The registered screen that holds object, or null.
const UIBase* ScreenOf(const UI& ui, const Engine::GameObject& object) {
  // The first match in registration order wins, so where one screen lies inside another the one
  // registered earlier is named.
  for (const auto& screen : ui.Screens())
    if (const UIBase* s = screen.Get(); s && (s->gameObject() == &object || object.transform()->IsChildOf(s->transform())))
      return s;
  return nullptr;
}

// As a coroutine it keeps args by value in its frame, but console only by reference, so the
// console must outlive the task.
Engine::Task<void> Ui(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 2);
  const UI* ui = UI::Instance();
  if (ui == nullptr) throw Engine::ConsoleError("no world is loaded");
  if (args.Has(0)) {
    // The count check lets a single argument through, so a lone X is caught here.
    if (!args.Has(1)) args.Fail("give both X and Y");
    const Engine::Vec2 at(static_cast<float>(args.GetNumber(0, "X")), static_cast<float>(args.GetNumber(1, "Y")));
    Engine::ConsoleLine line("ui");
    line.Add("x", at.x).Add("y", at.y);
    const Engine::Graphic* hit = Engine::Canvas::RaycastAll(at);
    line.Add("hit", hit != nullptr);
    // A miss prints only the point and hit=false; element and screen are added just for a hit.
    if (hit) {
      line.Add("element", PathOf(*hit->gameObject()));
      const UIBase* screen = ScreenOf(*ui, *hit->gameObject());
      // An element can lie outside every registered screen, and the line then says "none".
      line.Add("screen", screen ? screen->gameObject()->name() : std::string("none"));
    }
    console.Print(line);
    co_return;
  }
  int count = 0;
  for (const auto& screen : ui->Screens()) {
    const UIBase* s = screen.Get();
    if (s == nullptr) continue;
    console.Print(Engine::ConsoleLine("screen")
                      .Add("name", s->gameObject()->name())
                      .Add("shown", s->Active())
                      .Add("menu", dynamic_cast<const MenuBase*>(s) != nullptr));
    // Counted after the null test, so the total equals the number of screen lines printed.
    ++count;
  }
  console.Print(Engine::ConsoleLine("ui").Add("count", count).Add("inui", ui->IsInUI()));
}

}  // namespace

void UICommands::Register(Engine::Console& console) {
  // The handler keeps the console's address, so the console must not move or die while the command
  // can still run.
  const Engine::Console* c = &console;
  console.Register("ui", "ui [X Y]", "lists the screens, or names the UI element at a screen point",
                   [c](Engine::ConsoleArgs args) { return Ui(*c, std::move(args)); });
}

}  // namespace Qub
