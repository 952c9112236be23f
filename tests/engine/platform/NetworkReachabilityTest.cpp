/*
 * Checks how the network state is judged from the system's routing tables, and how a forced answer
 * overrides it. HasDefaultRoute works on the text of the IPv4 and IPv6 tables passed in, so the
 * first test needs no network. The forced answer is state shared by the whole process, so the
 * second test resets it before and after use.
 */
#include <gtest/gtest.h>

#include "engine/platform/NetworkReachability.h"
#include "engine/tasks/WorkerPool.h"

namespace Engine {
namespace {

// The IPv4 table under its heading line.
std::string Ipv4(std::string_view routes) {
  std::string text = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  text.append(routes);
  return text;
}

// One usable default route in either table is enough. It needs an all-zero destination, the up
// flag, no reject flag and an interface other than loopback; most of the false rows break one of
// these.
TEST(NetworkReachabilityTest, ADefaultRouteOffLoopbackIsReachable) {
  const std::string ipv4Default = Ipv4("eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
  const std::string ipv4LocalOnly = Ipv4("eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n");
  // Flags 0002 lack the lowest bit, which marks a route as up; 0003 above has it.
  const std::string ipv4Down = Ipv4("wlan0\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n");
  const std::string ipv4Loopback = Ipv4("lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n");
  // An IPv6 address is written as 32 hex digits; all zeros with prefix length 00 is the default
  // destination.
  const std::string zeros(32, '0');
  const std::string ipv6Default = zeros + " 00 " + zeros + " 00 fd000000000000000000000000000001 00000400 00000003 00000000 00000003     eth0\n";
  // The kernel's unreachable default route on loopback, and a reject route elsewhere.
  const std::string ipv6Unreachable = zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200       lo\n";
  const std::string ipv6Reject = zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00000201     eth0\n";
  const std::string ipv6LinkLocal = "fe800000000000000000000000000000 40 " + zeros + " 00 " + zeros + " 00000100 00000002 00000000 00000001     eth0\n";
  const struct {
    const char* name;
    std::string ipv4, ipv6;
    bool reachable;
  } cases[] = {
      {"ipv4 default", ipv4Default, ipv6Unreachable, true},
      {"ipv6 default", ipv4LocalOnly, ipv6Default + ipv6Unreachable, true},
      {"local network only", ipv4LocalOnly, ipv6LinkLocal + ipv6Unreachable, false},
      {"route down", ipv4Down, "", false},
      {"loopback", ipv4Loopback, ipv6Unreachable, false},
      {"reject route", "", ipv6Reject, false},
      {"garbled", "Iface\nnot a route\n", "nonsense\n", false},
      {"nothing", "", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NetworkReachability::HasDefaultRoute(c.ipv4, c.ipv6), c.reachable) << c.name;
}

TEST(NetworkReachabilityTest, AForcedAnswerStandsOverTheProbeUntilLifted) {
  NetworkReachability::Reset();
  EXPECT_TRUE(NetworkReachability::IsReachable()) << "reachable until a probe says otherwise";
  NetworkReachability::Force(false);
  EXPECT_FALSE(NetworkReachability::IsReachable());
  EXPECT_EQ(NetworkReachability::Forced(), std::optional<bool>(false));
  NetworkReachability::Force(true);
  EXPECT_TRUE(NetworkReachability::IsReachable());
  // An empty optional lifts the forced answer. What IsReachable() says then is up to the probe, so
  // only Forced() is checked.
  NetworkReachability::Force(std::nullopt);
  EXPECT_EQ(NetworkReachability::Forced(), std::nullopt);
  NetworkReachability::Reset();
}

}  // namespace
}  // namespace Engine
