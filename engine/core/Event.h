#pragma once
// A list of callbacks that one owner invokes and others subscribe to. Add returns a token, and
// Remove(token) takes away exactly that subscription, so a receiver can later remove its own
// subscriptions without touching anybody else's. Callbacks run in the order they were added.
// Adding or removing during Invoke is safe: a callback added then first runs at the next
// Invoke, one removed then does not run again, not even later in the same Invoke.
// Not thread-safe: one thread owns an event (the main thread for the engine's own).
//
//   Engine::Event<int> changed;
//   const auto token = changed.Add([](int value) { ... });
//   changed.Invoke(3);
//   changed.Remove(token);

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
public:
  using Callback = std::function<void(Args...)>;
  using Token = std::uint64_t;  // 0 is never given out

  // Subscribes callback; returns its token for Remove.
  Token Add(Callback callback) {
    entries.push_back(std::make_shared<Entry>(Entry{++lastToken, std::move(callback)}));
    return lastToken;
  }
  // Unsubscribes the callback the token was given for; false when none (already removed).
  bool Remove(Token token) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [token](const auto& e) { return e->token == token; });
    if (it == entries.end()) return false;
    (*it)->token = 0;  // a running Invoke skips it from now on
    entries.erase(it);
    return true;
  }
  // Removes every subscription.
  void Clear() {
    for (auto& e : entries) e->token = 0;
    entries.clear();
  }
  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }

  // Calls every callback with args. An exception from a callback goes to the caller.
  void Invoke(Args... args) const {
    const auto running = entries;  // callbacks may add or remove while we run
    for (const auto& e : running)
      if (e->token != 0) e->callback(args...);
  }
  // The same, but an exception from one callback is handed to failed with its message and the
  // other callbacks still run.
  void InvokeCatching(const std::function<void(std::string_view what)>& failed, Args... args) const {
    const auto running = entries;
    for (const auto& e : running) {
      if (e->token == 0) continue;
      try {
        e->callback(args...);
      } catch (const std::exception& error) {
        failed(error.what());
      } catch (...) {
        failed("unknown exception");
      }
    }
  }

private:
  struct Entry {
    Token token;
    Callback callback;
  };
  std::vector<std::shared_ptr<Entry>> entries;
  Token lastToken = 0;
};

}  // namespace Engine
