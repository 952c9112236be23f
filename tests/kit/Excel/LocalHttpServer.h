#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for tests of web loads: it answers GET requests from a
// fixed map of paths to bodies (404 for anything else) on its own thread, one connection at a
// time, and records the paths asked for. Stops (and joins) in its destructor.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Lumo {

class LocalHttpServer {
public:
  // Starts serving the bodies by path ("/tables/Table_Item.json"). Throws when no port opens.
  explicit LocalHttpServer(std::map<std::string, std::string> byPath)
      : bodies(std::move(byPath)) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("LocalHttpServer: no port on 127.0.0.1");
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    stop = true;
    thread.join();
    ::close(listener);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // "http://127.0.0.1:<port>" without a trailing slash.
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

  // The request paths served so far, in order.
  std::vector<std::string> Requests() const {
    std::scoped_lock lock(mutex);
    return requests;
  }

private:
  void Serve() {
    while (!stop) {
      pollfd waiting{listener, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int client = ::accept(listener, nullptr, nullptr);
      if (client < 0) continue;
      Answer(client);
      ::close(client);
    }
  }

  void Answer(int client) {
    std::string request;
    char buffer[1024];
    // Read until the end of the request head (GET has no body); bounded in time by poll.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd readable{client, POLLIN, 0};
      if (::poll(&readable, 1, 2000) <= 0) return;
      const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    {
      std::scoped_lock lock(mutex);
      requests.push_back(path);
    }
    const auto body = bodies.find(path);
    const std::string content = body == bodies.end() ? "not found" : body->second;
    const std::string response =
        std::string(body == bodies.end() ? "HTTP/1.0 404 Not Found" : "HTTP/1.0 200 OK") +
        "\r\nContent-Type: application/json\r\nContent-Length: " +
        std::to_string(content.size()) + "\r\nConnection: close\r\n\r\n" + content;
    for (std::size_t sent = 0; sent < response.size();) {
      const ssize_t wrote =
          ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (wrote <= 0) return;
      sent += static_cast<std::size_t>(wrote);
    }
  }

  std::map<std::string, std::string> bodies;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stop = false;
  mutable std::mutex mutex;
  std::vector<std::string> requests;
  std::thread thread;
};

}  // namespace Lumo
