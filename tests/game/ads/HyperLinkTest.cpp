/*
 * Runs a table of addresses through HyperLink::IsAllowed with a single allowed host and compares
 * the answers; the test itself opens no link.
 */
#include "game/ads/HyperLink.h"

#include "engine/core/GameObject.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

using HyperLinkTest = Testing::GameTest;

TEST_F(HyperLinkTest, OnlyHttpsLinksToAllowedHostsOpen) {
  Engine::GameObject* object = Engine::GameObject::Create("Link");
  auto* link = object->AddComponent<HyperLink>();
  link->allowedHosts = {"qub.example.org"};
  struct Case {
    const char* url;
    bool allowed;
  };
  // Scheme and host are compared without regard to case, and a subdomain or a port is accepted.
  // The refused rows carry the allowed name where it is not the host: glued to other letters,
  // followed by another domain, before an @ or in the query. An empty host, a space and a
  // backslash are refused too.
  for (const Case& c : {Case{"https://qub.example.org/privacy", true}, Case{"HTTPS://Qub.Example.org", true},
                        Case{"https://docs.qub.example.org/terms?x=1", true}, Case{"https://qub.example.org:8443/a", true},
                        Case{"http://qub.example.org/privacy", false}, Case{"javascript:alert(1)", false},
                        Case{"file:///etc/passwd", false}, Case{"https://evilqub.example.org/", false},
                        Case{"https://qub.example.org.evil.test/", false}, Case{"https://qub.example.org@evil.test/", false},
                        Case{"https://evil.test/?q=qub.example.org", false}, Case{"https://", false},
                        Case{"https://qub.example.org/a b", false}, Case{"https://evil.test\\@qub.example.org", false}}) {
    EXPECT_EQ(link->IsAllowed(c.url), c.allowed) << c.url;
  }
}

}  // namespace
}  // namespace Qub
