#pragma once
// A record the persistent store keeps: a flat dictionary of text by text.

#include <map>
#include <string>

namespace Lumo {

class IInfo {
public:
  using SaveDic = std::map<std::string, std::string>;

  virtual ~IInfo() = default;
  // The record's content as text by key.
  virtual SaveDic GetSaveDic() const = 0;
  // Loads the record from such a dictionary (keys it does not know are the record's to ignore).
  virtual void SetSaveDic(const SaveDic& dic) = 0;
};

}  // namespace Lumo
