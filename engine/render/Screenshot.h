#pragma once
// Pictures of the frame as a PNG file. A capture reads the screen as it is drawn, so it runs
// after the frame's rendering and before the window's swap: either directly, or as a request
// (from the console, mid-frame) that the frame loop serves at that point. Main thread only.

#include <filesystem>
#include <functional>
#include <string>

namespace Engine {

class Screenshot {
public:
  struct Result {
    bool ok = false;
    int width = 0;
    int height = 0;
    std::filesystem::path file;
    std::string error;  // why it failed, for the console's error line
  };

  // Reads the screen now and writes it to the file (folders made as needed). Fails under the
  // null renderer, where nothing is drawn.
  static Result Capture(const std::filesystem::path& file);

  // Queues a capture for the end of this frame's rendering; done is called with the result.
  static void Request(const std::filesystem::path& file, std::function<void(const Result&)> done);
  // Serves the queued requests: the frame loop calls it after rendering, before the swap.
  static void ServeRequests();
  static bool HasRequests();
};

}  // namespace Engine
