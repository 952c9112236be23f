#pragma once
// The bridge to the publisher's reporting SDK: one start message per launch, one quit message
// when the application quits, and the revenue of every paid ad impression. This platform has
// no publisher SDK, so the bridge logs the messages it would send. The credentials come from
// the deployment's configuration (environment QUB_VANTU_APP_ID, QUB_VANTU_APP_KEY,
// QUB_VANTU_APP_SECRET); the game ships none, and only the App Id is ever logged. The
// advertising id is read only with the player's consent ("Consent" 1); on this platform there
// is none to read. One instance per process; main thread.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/AdNetwork.h"

namespace Qub {

class VantuGAManager : public Engine::Component {
public:
  // A message as it would be posted: its event ids and its fields in order.
  struct Message {
    std::string eventId, subId;
    std::vector<std::pair<std::string, std::string>> fields;
  };

  static VantuGAManager* Instance() { return instance; }

  std::int64_t appId = 0;
  std::string appKey;
  std::string appSecret;  // 32 characters
  std::string packName;
  std::string gaid;

  // Reports one paid impression; never fails outward (an error is logged).
  void ReportRevenue(const AdValue& adValue);
  // The amount reported for a value: micro-units / 1000 for precision code 2, the value itself
  // (truncated to 32 bits) for 0, 1 and 3, 0 for any other code. Pure.
  static std::int32_t RevenueAmount(std::int64_t value, int precision);
  // "tablet" for a hand-held iPad, "phone" for any other hand-held device, "pc" otherwise. Pure.
  static std::string DeviceCategory(bool handHeld, std::string_view model);
  // Whole seconds since 1970-01-01 UTC.
  static std::int64_t TimeStamp();

  // The messages posted so far this process, oldest first.
  const std::vector<Message>& Posted() const { return posted; }
  std::int64_t StartTime() const { return _startTime; }

  // Sends the quit message (on application quit; once).
  void GameQuit();

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void InitSDK();
  void ReadCredentials();
  void GameStart();
  void Post(Message message);

  static inline VantuGAManager* instance = nullptr;
  bool _isInit = false;
  bool quitSent = false;
  std::int64_t _startTime = 0;
  std::vector<Message> posted;
};

}  // namespace Qub
