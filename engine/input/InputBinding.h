#pragma once
// One binding of an action document as written, plus the control its path names. A plain
// binding's path is a control path ("<Keyboard>/space"); a composite head's path is the
// composite ("2DVector"), and the part bindings that follow it name the part ("up", "down",
// "left", "right") and carry the control. Code that drives an action by hand (console
// commands, on-screen controls) finds the controls to set here:
//
//   for (const Engine::InputBinding* b : action.bindings())
//     if (b->control && b->control->type == Engine::ControlType::Button)
//       input.SetVirtualControl(b->path, 1.0f);

#include <optional>
#include <string>

#include "engine/input/InputControl.h"

namespace Engine {

struct InputBinding {
  std::string name;  // a composite part's name, a composite's display name, or empty
  std::string id;
  std::string path;
  std::string interactions;
  std::string processors;
  std::string groups;
  std::string action;  // the bound action's name
  bool isComposite = false;
  bool isPartOfComposite = false;

  // The control the path names; empty for a composite head.
  std::optional<InputControl> control;
};

}  // namespace Engine
