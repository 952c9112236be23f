#pragma once
// The in-game console: the key `/` or `~` opens a one-line text field over the game with the
// last lines of console output above it. Enter runs the line through the same runner as --exec
// (its output lines are shown here and logged), Up and Down recall earlier lines, Escape (or a
// press outside the field) closes it. While it is open the field holds the keyboard, so the
// game takes no keys. It lives on its own canvas, over every other, in an object that survives
// scene loads, and is hidden by scale 0 while closed. Main thread only.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class ConsoleRunner;
class InputSystem;
class RectTransform;
class Text;
class TextField;
}  // namespace Engine

namespace Qub {

class ConsoleOverlay : public Engine::Component {
public:
  // Lines of output shown above the field.
  static constexpr int kShownLines = 10;
  // Typed lines kept for Up and Down.
  static constexpr int kHistory = 50;

  // Builds the overlay, closed, on an object that survives scene loads. The runner must
  // outlive it (the scenes go before the program's runner).
  static ConsoleOverlay* Create(Engine::ConsoleRunner& runner);

  explicit ConsoleOverlay(Engine::ConsoleRunner& typed) : runner(typed) {}

  // Adds a line of console output to those shown; logged when it answers a typed line.
  void AddOutput(std::string_view line);

  void Open();
  void Close();
  bool IsOpen() const { return open; }
  // The field typed into and the text of the lines shown; owned by the overlay's tree.
  Engine::TextField* GetField() const { return field.Get(); }
  Engine::Text* GetLines() const { return lines.Get(); }

protected:
  void Update() override;

private:
  void Build();
  // Takes a copy: the field's own text is cleared before the line runs.
  void Submit(std::string line);
  void Recall(int step);
  void HandleKeys(const Engine::InputSystem& input);

  Engine::ConsoleRunner& runner;
  Engine::Handle<Engine::RectTransform> panel;
  Engine::Handle<Engine::TextField> field;
  Engine::Handle<Engine::Text> lines;
  std::deque<std::string> shown;
  std::vector<std::string> history;
  // Index into history while recalling; history.size() means the line being typed.
  std::size_t recall = 0;
  bool open = false;
  // A typed line's commands are running: their output is logged too.
  bool answering = false;
};

}  // namespace Qub
