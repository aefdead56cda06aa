#include "common/significance/column_summary.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

namespace korvo {

void PrintTo(Spread spread, std::ostream* out) {
  constexpr const char* kNames[] = {"kPresent", "kAllItemsEqual", "kLostToRounding"};
  *out << kNames[static_cast<int>(spread)];
}

namespace {

ColumnSummary Column(const std::vector<real>& items) {
  ColumnSummary column{.count = static_cast<std::int16_t>(items.size())};
  for (std::size_t item = 0; item < items.size(); ++item) AddItem(column, static_cast<int>(item) + 1, items[item]);
  return column;
}

TEST(ColumnSummary, MeanAndVarianceFollowTheFormulaOfTheSums) {
  const ColumnSummary column = Column({1, 2, 6});
  EXPECT_EQ(column.sum, 9);
  EXPECT_EQ(column.sumOfSquares, 41);
  EXPECT_EQ(MeanOf(column), 3);
  EXPECT_EQ(VarianceOf(column), 7);  // (41 - 9^2 / 3) / (3 - 1)
}

struct SpreadCase {
  const char* what;
  std::vector<real> items;
  real variance;  // as the formula of the sums gives it
  Spread spread;
};

TEST(ColumnSummary, TheSpreadSaysWhetherTheVarianceHasDigitsOfItsOwn) {
  const std::vector<SpreadCase> cases = {
      {"whole items", {1, 2, 3}, 1, Spread::kPresent},
      // 12.1 is not exact in binary: the sums stand 5.7e-14 apart.
      {"equal decimals", {12.1, 12.1, 12.1}, 2.8421709430404007e-14, Spread::kAllItemsEqual},
      {"equal items", {7, 7}, 0, Spread::kAllItemsEqual},
      // The true variances are 1, 4/3 and 1; the sums of squares, about 3e16, hold whole
      // numbers only to a multiple of 4.
      {"items of 1e8 cancelling to 0", {100000001, 100000002, 100000003}, 0, Spread::kLostToRounding},
      {"items of 1e8 cancelling below 0", {100000001, 100000001, 100000003}, -2, Spread::kLostToRounding},
      {"items of 1e8 leaving noise", {123456789, 123456790, 123456791}, 4, Spread::kLostToRounding},
      // The same spread a tenth the size: 3e14 holds every whole number.
      {"items of 1e7", {10000001, 10000002, 10000003}, 1, Spread::kPresent},
      {"the items of 1e8 less 1e8", {1, 2, 3}, 1, Spread::kPresent},
  };
  for (const SpreadCase& c : cases) {
    const ColumnSummary column = Column(c.items);
    EXPECT_EQ(VarianceOf(column), c.variance) << c.what;
    EXPECT_EQ(SpreadOf(column), c.spread) << c.what;
  }
}

struct PooledCase {
  const char* what;
  std::vector<real> first;
  std::vector<real> second;
  Spread spread;
};

TEST(ColumnSummary, APooledSpreadIsLostWhenTheRoundingOfOneColumnCanOutweighTheOther) {
  const std::vector<PooledCase> cases = {
      {"both all equal", {3, 3}, {5, 5, 5}, Spread::kAllItemsEqual},
      {"one all equal", {3, 3}, {1, 2}, Spread::kPresent},
      {"equal decimals beside whole items", {12.1, 12.1, 12.1}, {1, 2, 3}, Spread::kPresent},
      // The rounding of the second column's sums, up to about 40, swamps the first's 2.
      {"a small spread beside a lost one", {1, 2, 3}, {100000001, 100000002, 100000003}, Spread::kLostToRounding},
      // 666667666667.3 outweighs it by far.
      {"a large spread beside a lost one", {1, 1000, 1000000}, {100000001, 100000002, 100000003}, Spread::kPresent},
      {"both lost", {100000001, 100000001, 100000003}, {100000001, 100000002, 100000003}, Spread::kLostToRounding},
  };
  for (const PooledCase& c : cases) {
    const std::array<ColumnSummary, 2> columns{Column(c.first), Column(c.second)};
    EXPECT_EQ(PooledSpreadOf(columns), c.spread) << c.what;
  }
  const std::array<ColumnSummary, 1> lone{Column({100000001, 100000002, 100000003})};
  EXPECT_EQ(PooledSpreadOf(lone), Spread::kLostToRounding);
}

}  // namespace
}  // namespace korvo
