/*
 * Keeps a single reporting object alive across scenes and turns launch, quit and ad revenue into
 * messages. Awake claims the instance and runs InitSDK, which reads the credentials, notes the
 * start time and posts the start message. Each message passes through Post, which logs it and
 * appends it to posted. GameQuit measures the session from the noted start time, and a flag limits
 * it to one message whether it is called directly or from OnDestroy.
 */
#include "game/ads/VantuGAManager.h"

#include <chrono>
#include <cstdlib>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"
#include "kit/Prefs/PlayerPrefsHelp.h"

namespace {

constexpr auto VantuLog = Lumo::GameLog("Vantu", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {
namespace {

constexpr const char* kApplicationId = "org.qub.game";

// An unset variable and an empty one both give "", so callers need a single test. The null check
// matters because a std::string cannot be built from a null pointer.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The two-letter region of the user's locale ("en_GB.UTF-8" gives "GB"); "US" when none.
std::string Region() {
  for (const char* name : {"LC_ALL", "LANG"}) {
    const std::string locale = Environment(name);
    const auto underscore = locale.find('_');
    // Needs two characters after the underscore: "en_" has size 3 where 5 is required, so the next
    // variable is tried.
    if (underscore != std::string::npos && locale.size() >= underscore + 3) return locale.substr(underscore + 1, 2);
  }
  return "US";
}

}  // namespace

void VantuGAManager::Awake() {
  // A duplicate removes itself before it sets anything up. Its OnDestroy then returns early
  // because instance is another object, so it posts no quit message.
  if (instance && instance != this) {
    Engine::Destroy(gameObject());
    return;
  }
  instance = this;
  if (!gameObject()->transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
  InitSDK();
  // The advertising id goes to the publisher only with consent; this platform has none.
  gaid.clear();
  if (Lumo::PlayerPrefsHelp::GetInt("Consent", 0) != 1) Lumo::Utilities::Log("Vantu gaid not read: no consent");
}

void VantuGAManager::OnDestroy() {
  if (instance != this) return;
  // Does nothing when the quit message has already gone out.
  GameQuit();
  instance = nullptr;
}

void VantuGAManager::ReadCredentials() {
  const std::string id = Environment("QUB_VANTU_APP_ID");
  if (!id.empty()) {
    // stoll throws when the text does not begin with a number or the number does not fit; appId
    // then keeps its earlier value.
    try {
      appId = std::stoll(id);
    } catch (const std::exception&) {
      Lumo::Utilities::Error(fmt::format("QUB_VANTU_APP_ID \"{}\" is not a number", id));
    }
  }
  if (const std::string key = Environment("QUB_VANTU_APP_KEY"); !key.empty()) appKey = key;
  if (const std::string secret = Environment("QUB_VANTU_APP_SECRET"); !secret.empty()) appSecret = secret;
  // Nothing configured at all is an ordinary case and gets an info line. A partial setup, such as
  // an id without a secret, reaches the warning below, which logs the secret's length and not its
  // text.
  if (appId == 0 && appKey.empty() && appSecret.empty()) {
    VantuLog.Info("no publisher credentials are configured");
  } else if (appSecret.size() != 32) {
    Lumo::Utilities::Warn(fmt::format("Vantu App Secret holds {} characters, not 32", appSecret.size()));
  }
}

void VantuGAManager::InitSDK() {
  if (_isInit) return;
  ReadCredentials();
  // packName and _startTime must be set before GameStart: the start message carries the first, and
  // the quit message later subtracts the second.
  packName = kApplicationId;
  _startTime = TimeStamp();
  Lumo::Utilities::Log(fmt::format("Game Start Time: {}", _startTime));
  Lumo::Utilities::Log(fmt::format("Vantu Application{}", packName));
  Lumo::Utilities::Log(fmt::format("Vantu region {}", Region()));
  Lumo::Utilities::Log(fmt::format("Vantu App Id: {}", appId));
  GameStart();
  _isInit = true;
  Lumo::Utilities::Log("Vantu GA Init Success!");
}

void VantuGAManager::Post(Message message) {
  std::string text;
  // The log text is put together first, because the message is moved into posted at the end.
  for (const auto& [key, value] : message.fields) text += fmt::format(" {}={}", key, value);
  Lumo::Utilities::Log(fmt::format("Vantu PostMsg {} {}{}", message.eventId, message.subId, text));
  posted.push_back(std::move(message));
}

void VantuGAManager::GameStart() {
  Post(Message{"10001",
               "101",
               {{"game_id", ""},
                {"pack_name", packName},
                {"gaid", ""},
                {"device_category", DeviceCategory(false, "")},
                {"enter_id", ""},
                {"client_time", std::to_string(static_cast<std::int32_t>(TimeStamp()))}}});
  Lumo::Utilities::Log("========== Game Start Vantu");
}

void VantuGAManager::GameQuit() {
  if (quitSent) return;
  quitSent = true;
  // One clock reading serves both time fields, so they agree: started at 1000 and quit at 1090
  // gives 90 seconds online and a client time of 1090.
  const std::int64_t now = TimeStamp();
  Post(Message{"60001",
               "601",
               {{"game_id", ""},
                {"pack_name", packName},
                {"gaid", ""},
                {"device_category", DeviceCategory(false, "")},
                {"uin", ""},
                {"role_name", ""},
                {"role_id", ""},
                {"allonline_time", std::to_string(static_cast<std::int32_t>(now - _startTime))},
                {"client_time", std::to_string(static_cast<std::int32_t>(now))}}});
  Lumo::Utilities::Log("========== Game Quit Vantu");
}

// With code 2, 5000000 becomes 5000 and 999 becomes 0, since integer division drops the rest. With
// code 1, 5000000 stays as it is.
std::int32_t VantuGAManager::RevenueAmount(std::int64_t value, int precision) {
  switch (precision) {
    case 2: return static_cast<std::int32_t>(value / 1000);
    case 0:
    case 1:
    case 3: return static_cast<std::int32_t>(value);
    default: return 0;
  }
}

void VantuGAManager::ReportRevenue(const AdValue& adValue) {
  try {
    const std::int32_t amount = RevenueAmount(adValue.Value, adValue.Precision);
    // Uses the constant rather than packName, so the field does not depend on InitSDK having run.
    Post(Message{"trackAdExposeRevenue", "", {{"pack_name", kApplicationId}, {"gaid", gaid},
                                              {"amount", std::to_string(amount)}, {"currency", "Micro_USD"}}});
    Lumo::Utilities::Log("Report Revenue");
  } catch (const std::exception& e) {
    Lumo::Utilities::Error(std::string("Report Revenue Error:") + e.what());
  }
}

// The model counts only for hand-held devices: "iPad13,4" gives "tablet" when handHeld is true and
// "pc" when it is false.
std::string VantuGAManager::DeviceCategory(bool handHeld, std::string_view model) {
  if (!handHeld) return "pc";
  return model.starts_with("iPad") ? "tablet" : "phone";
}

std::int64_t VantuGAManager::TimeStamp() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Qub
