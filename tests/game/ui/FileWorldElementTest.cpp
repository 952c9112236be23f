/*
 * Checks how a byte count is written as text, with two decimals, a comma between thousands and a
 * unit.
 */
#include "game/ui/FileWorldElement.h"

#include <gtest/gtest.h>

namespace Qub {
namespace {

TEST(FileWorldElementTest, BytesReadInTheLargestUnitBelow1024) {
  // Units step by 1024; the last case, beyond the TB range, comes back as plain digits.
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "0.00 B"},
      {500, "500.00 B"},
      {1023, "1,023.00 B"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {1048575, "1,024.00 KB"},  // rounds up in its unit, as "n2" does
      {1048576, "1.00 MB"},
      {5LL << 40, "5.00 TB"},
      {1LL << 60, "1152921504606846976"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FileWorldElement::BytesToReadableValue(bytes), text) << bytes;
}

}  // namespace
}  // namespace Qub
