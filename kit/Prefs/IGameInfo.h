#pragma once
// A game record (a save slot) identified by a GUID and kept as a file of its own. Times are
// ticks: 100-nanosecond units since 0001-01-01 00:00 of the local clock (see LocalTicks).

#include <cstdint>
#include <string>

#include "kit/Prefs/IInfo.h"

namespace Lumo {

class IGameInfo : public IInfo {
public:
  virtual std::string GUID() const = 0;
  virtual void SetGUID(std::string guid) = 0;
  virtual bool IsAutoSave() const = 0;
  virtual void SetIsAutoSave(bool isAuto) = 0;
  virtual std::int64_t LastSaveTime() const = 0;
  virtual void SetLastSaveTime(std::int64_t ticks) = 0;
  virtual std::int64_t LastUseTime() const = 0;
  virtual void SetLastUseTime(std::int64_t ticks) = 0;
};

}  // namespace Lumo
