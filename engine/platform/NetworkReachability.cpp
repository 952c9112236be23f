/*
 * Answers from a remembered result and refreshes it in the background: IsReachable hands Probe to
 * the worker pool when the last one is old enough, and returns at once with what is known. Probe
 * reads the kernel's two route tables as text, and HasDefaultRoute looks through them line by
 * line. The two sides share only the atomics probedReachable and probing; the forced answer and
 * the time of the last probe belong to the main thread.
 */
#include "engine/platform/NetworkReachability.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/tasks/WorkerPool.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

// Bits of the Flags column, which is written in hexadecimal: 0003 has the first set and the second
// clear.
constexpr unsigned kRouteUp = 0x0001, kRouteReject = 0x0200;

// Written by the probe job, read on the main thread.
std::atomic<bool> probedReachable{true};
// Set before the job is submitted and cleared as its last step, so no second probe starts beside a
// running one.
std::atomic<bool> probing{false};
// Main thread only.
std::optional<bool> forced;
std::optional<Clock::time_point> lastProbe;

// A file that cannot be opened gives an empty string, which Probe relies on.
std::string ReadFile(const char* path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

bool AllZero(std::string_view hex) { return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos; }

// Text that is no number, or too large a one, gives 0; without the up bit its route is not
// counted.
unsigned Hex(const std::string& text) {
  try {
    return static_cast<unsigned>(std::stoul(text, nullptr, 16));
  } catch (const std::exception&) {
    return 0;
  }
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line is the heading.
bool HasIpv4Default(std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refs, use, metric, mask;
    // Lines with too few fields are skipped, not taken as an error.
    if (!(fields >> iface >> destination >> gateway >> flags >> refs >> use >> metric >> mask)) continue;
    const unsigned bits = Hex(flags);
    if (iface != "lo" && AllZero(destination) && AllZero(mask) && (bits & kRouteUp) && !(bits & kRouteReject))
      return true;
  }
  return false;
}

// Destination Prefix Source SourcePrefix NextHop Metric RefCnt Use Flags Iface; no heading.
bool HasIpv6Default(std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, sourcePrefix, next, metric, refs, use, flags, iface;
    if (!(fields >> destination >> prefix >> source >> sourcePrefix >> next >> metric >> refs >> use >> flags >> iface))
      continue;
    const unsigned bits = Hex(flags);
    if (iface != "lo" && AllZero(destination) && AllZero(prefix) && (bits & kRouteUp) && !(bits & kRouteReject))
      return true;
  }
  return false;
}

void Probe() {
  const std::string ipv4 = ReadFile("/proc/net/route"), ipv6 = ReadFile("/proc/net/ipv6_route");
  // A system without these files tells nothing: count it as reachable rather than nag.
  probedReachable = (ipv4.empty() && ipv6.empty()) || NetworkReachability::HasDefaultRoute(ipv4, ipv6);
  // Comes after the result is stored, so whoever sees the probe finished also sees its answer.
  probing = false;
}

}  // namespace

bool NetworkReachability::IsReachable() {
  const Clock::time_point now = Clock::now();
  // The pause is measured from start to start, and a slow probe holds the next one back.
  if (!probing && (!lastProbe || now - *lastProbe >= std::chrono::duration<double>(kProbeSeconds))) {
    lastProbe = now;
    probing = true;
    WorkerPool::Submit(Probe);
  }
  return forced.value_or(probedReachable.load());
}

void NetworkReachability::Force(std::optional<bool> reachable) { forced = reachable; }

std::optional<bool> NetworkReachability::Forced() { return forced; }

bool NetworkReachability::HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
  return HasIpv4Default(ipv4Routes) || HasIpv6Default(ipv6Routes);
}

void NetworkReachability::Reset() {
  // Waiting comes first: a probe still running could otherwise overwrite the values set below.
  WorkerPool::WaitIdle();
  forced.reset();
  probedReachable = true;
  lastProbe = Clock::now();
}

}  // namespace Engine
