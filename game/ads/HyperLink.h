#pragma once
// Opens the link of a rich text that the player clicks (the consent dialog's policy links), in
// the system's browser, but only an https address on one of allowedHosts: the text comes from
// data, and a link elsewhere (another scheme, another host, a host that only ends like an
// allowed one) is refused with a warning. Sits on the object of an Engine::Text. Main thread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Qub {

class HyperLink : public Engine::Component, public Engine::IPointerClickHandler {
public:
  // How an allowed link is opened; the system's browser by default (runs without a window
  // log it instead).
  static inline std::function<void(const std::string& url)> openUrl;

  // Hosts a link may lead to, lower case ("example.org"); a sub-domain of one is allowed too.
  std::vector<std::string> allowedHosts;

  // Whether url is an https address on an allowed host (no user info, any port).
  bool IsAllowed(std::string_view url) const;

  void OnPointerClick(const Engine::PointerEvent& event) override;
};

}  // namespace Qub
