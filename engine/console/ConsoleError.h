#pragma once
// Thrown by a command (or its argument checks) to fail with a reason; the runner prints it as
// `error command=NAME reason="..."`. Any thread may construct one.

#include <stdexcept>
#include <string>

namespace Engine {

class ConsoleError : public std::runtime_error {
public:
  // The reason is the text shown to the player, without the command name.
  explicit ConsoleError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace Engine
