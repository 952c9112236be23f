#pragma once
// One rule of the authoring mapping: model parts whose name contains objName stand for blockID.

#include <cstdint>
#include <string>

namespace Qub {

struct ObjToBlock {
  std::string objName;
  uint32_t blockID = 0;
};

}  // namespace Qub
