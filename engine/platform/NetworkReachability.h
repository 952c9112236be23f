#pragma once
// Whether the device can reach the internet, as a phone's platform reports it. On Linux the
// answer is whether the route table holds a default route (IPv4 or IPv6) through an interface
// other than loopback: cheap, and it never sends anything. The table is read on the worker
// pool, at most once every kProbeSeconds, never on the main thread; until the first probe has
// answered the device counts as reachable. A forced answer (the console's `network`) stands
// over the probe, for tests and for trying the notice. Main thread, except the probe job.

#include <optional>
#include <string_view>

namespace Engine {

class NetworkReachability {
public:
  static constexpr double kProbeSeconds = 2;

  // The latest answer: the forced one, else the last probe's. Starts a probe on the pool when
  // none runs and the last began kProbeSeconds ago or more.
  static bool IsReachable();
  // Forces the answer; nullopt goes back to the probe.
  static void Force(std::optional<bool> reachable);
  static std::optional<bool> Forced();
  // Whether the texts of /proc/net/route and /proc/net/ipv6_route hold a usable default route:
  // destination and mask (prefix) all zero, up, not a reject route, not on "lo".
  static bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);
  // Back to the start: no forced answer, reachable, no probe for kProbeSeconds (tests). Waits
  // for a probe that runs.
  static void Reset();
};

}  // namespace Engine
