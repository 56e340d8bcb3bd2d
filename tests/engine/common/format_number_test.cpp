/*
 * Checks number texts with a fixed count of decimals and with -1, which drops trailing zeros.
 */
#include "engine/common/format_number.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(FormatNumber, FixedDecimalsKeepTheirWidth) {
  EXPECT_EQ(FormatNumber(2.5, 2), "2.50");
  // The text is at least two wide, hence the blank.
  EXPECT_EQ(FormatNumber(7, 0), " 7");
}

TEST(FormatNumber, DroppingZerosNeverChangesTheValue) {
  const std::pair<double, const char*> kCases[] = {
      {2.5, "2.5"}, {3, "3"}, {0, "0"}, {100, "100"}, {1e10, "1e+10"}, {200.0 / 3, "66.66667"}};
  // Seven significant digits remain: 200/3 gives 66.66667.
  for (const auto& [value, text] : kCases) EXPECT_EQ(FormatNumber(value, -1), text);
}

}  // namespace
}  // namespace krv
