#include "common/decimal.h"

#include <gtest/gtest.h>

namespace korvo {
namespace {

TEST(DecimalTest, ExactDigitsOfABinaryFraction) {
  // 0.1 is not exact in binary: its expansion runs on past the 17 digits printf shows.
  const Decimal tenth = ExactDecimal(0.1);
  EXPECT_EQ(tenth.pointPosition, 0);
  EXPECT_EQ(tenth.digits.substr(0, 20), "10000000000000000555");
  const Decimal exact = ExactDecimal(-1234.5);
  EXPECT_TRUE(exact.negative);
  EXPECT_EQ(exact.digits, "12345");
  EXPECT_EQ(exact.pointPosition, 4);
  EXPECT_TRUE(ExactDecimal(0).digits.empty());
}

TEST(DecimalTest, RoundingIsHalfUpOnTheMagnitudeWithCarry) {
  struct Case {
    double value;
    int keep;
    std::string digits;
    int pointPosition;
  };
  for (const Case& c : {Case{2.5, 1, "3", 1}, Case{9.995, 3, "999", 1},  // just below the tie in binary
                        Case{9.9951, 3, "1", 2}, Case{0.125, 2, "13", 0},
                        Case{999.96, 4, "1", 4}, Case{0.04, 0, "", -1}, Case{0.5, 0, "1", 1}}) {
    Decimal decimal = ExactDecimal(c.value);
    RoundToDigits(decimal, c.keep);
    EXPECT_EQ(decimal.digits, c.digits) << c.value;
    if (!c.digits.empty()) {
      EXPECT_EQ(decimal.pointPosition, c.pointPosition) << c.value;
    }
  }
}

}  // namespace
}  // namespace korvo
