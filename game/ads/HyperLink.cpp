/*
 * Turns a click on a text into an opened link. The click position is looked up in the text, the
 * link found there must pass IsAllowed, and then openUrl, or the browser when none is set,
 * receives it unchanged.
 */
#include "game/ads/HyperLink.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/platform/Browser.h"
#include "engine/ui/Text.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto HyperLinkLog = Lumo::GameLog("HyperLink", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

}  // namespace

bool HyperLink::IsAllowed(std::string_view url) const {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size() || Lower(url.substr(0, scheme.size())) != scheme) return false;
  // Browsers may drop control characters or read a backslash as a slash, and would then see
  // another host than the one parsed below.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == '\\') return false;
  std::string_view rest = url.substr(scheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;
  const std::string host = Lower(authority.substr(0, authority.find(':')));
  if (host.empty()) return false;
  for (const std::string& allowed : allowedHosts) {
    if (host == allowed) return true;
    if (host.size() > allowed.size() && host.ends_with(allowed) && host[host.size() - allowed.size() - 1] == '.')
      return true;
  }
  return false;
}

void HyperLink::OnPointerClick(const Engine::PointerEvent& event) {
  auto* text = gameObject()->GetComponent<Engine::Text>();
  if (!text) return;
  const std::string link(text->GetLinkAt(event.position));
  if (link.empty()) return;
  if (!IsAllowed(link)) {
    HyperLinkLog.Warn("\"" + link + "\" is not an https link to an allowed host");
    return;
  }
  Lumo::Utilities::Log("HyperLink opens " + link);
  if (openUrl) {
    openUrl(link);
  } else {
    Engine::Browser::Open(link);
  }
}

}  // namespace Qub
