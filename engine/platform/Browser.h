#pragma once
// Opens a web address in the system's browser. Main thread.

#include <string>

namespace Engine {

class Browser {
public:
  // Hands url to the system's browser; false (logged) when the system refuses it.
  static bool Open(const std::string& url);
};

}  // namespace Engine
