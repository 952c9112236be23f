#pragma once
// A blocking GET of a web address through libcurl, or a read of a local file, for the loaders
// that fetch text from either. Call it from a worker (RunOnPool), never from the main thread
// of a running game: it waits for the network.

#include <string>

namespace Lumo {

class WebRequest {
public:
  struct Result {
    bool ok = false;
    std::string text;   // the body (the file's content), when ok
    std::string error;  // what went wrong, when not ok
  };

  // Fetches the address. One with a scheme ("http://...", "file://...") goes through libcurl:
  // a failed connection, a timeout or an HTTP status of 400 or more is a failure. Any other
  // address is a local file path. Gives up after timeoutSeconds. Any thread.
  static Result Get(const std::string& address, double timeoutSeconds);
};

}  // namespace Lumo
