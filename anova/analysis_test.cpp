#include "anova/analysis.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvo {
namespace {

constexpr real kEpsilon = std::numeric_limits<real>::epsilon();

const TableRow& Row(const AnovaTable& table, Source source) { return table.rows[static_cast<int>(source)]; }

void ExpectRow(const AnovaTable& table, Source source, std::int32_t degrees, std::optional<real> sumOfSquares,
               std::optional<real> meanSquare) {
  const TableRow& row = Row(table, source);
  EXPECT_EQ(row.degreesOfFreedom, degrees) << static_cast<int>(source);
  EXPECT_EQ(row.sumOfSquares, sumOfSquares) << static_cast<int>(source);
  EXPECT_EQ(row.meanSquare, meanSquare) << static_cast<int>(source);
}

ColumnTotals Totals(std::int16_t columns, std::int32_t items, real a, real b, real t) {
  ColumnTotals totals;
  totals.columns = columns;
  totals.items = items;
  totals.squares = a;
  totals.columnTerms = b;
  totals.total = t;
  totals.everyColumnConstant = false;
  totals.equalMeans = false;
  totals.equalSubjectTotals = false;
  totals.additive = false;
  return totals;
}

TEST(ComputeAnovaTable, BetweenSubjectsInTheOrderOfItsSteps) {
  // Columns 1, 2, 3 and 4, 5, 6, 7.
  const AnovaTable table = ComputeAnovaTable(Totals(2, 7, 140, 133, 28));
  ExpectRow(table, Source::Between, 1, 21, 21);
  ExpectRow(table, Source::Within, 5, 7, 7.0 / 5);
  ExpectRow(table, Source::Total, 6, 28, std::nullopt);
  EXPECT_EQ(table.f, 21 / (7.0 / 5));
  EXPECT_TRUE(table.noRatio.empty());
}

TEST(ComputeAnovaTable, WithTheSubjectsTakenOutOfTheResidual) {
  // Columns 1, 2, 3 and 2, 4, 6: subject totals 3, 6, 9.
  ColumnTotals totals = Totals(2, 6, 70, 60, 18);
  totals.withSubjects = true;
  totals.itemsPerColumn = 3;
  totals.subjectTerms = 63;
  const AnovaTable table = ComputeAnovaTable(totals);
  ExpectRow(table, Source::Between, 1, 6, 6);
  ExpectRow(table, Source::Within, 2, 1, 0.5);
  ExpectRow(table, Source::Subjects, 2, 9, 4.5);
  ExpectRow(table, Source::Total, 5, 16, std::nullopt);
  EXPECT_EQ(table.f, 12);
}

TEST(ComputeAnovaTable, ADifferenceWithinAFewUnitsInTheLastPlaceHasNoDigits) {
  // A = 1 throughout; B sets the within-groups difference A - B.
  struct Case {
    const char* what;
    real b;
    bool everyColumnConstant;
    std::optional<real> within;
  };
  const std::vector<Case> cases = {
      {"below 0", 1 + 2 * kEpsilon, false, std::nullopt},
      {"exactly 0", 1, false, std::nullopt},
      {"at the margin", 1 - 4 * kEpsilon, false, std::nullopt},
      {"just beyond it", 1 - 6 * kEpsilon, false, 6 * kEpsilon},
      {"the items equal: 0 whatever the sums say", 1 - 6 * kEpsilon, true, 0.0},
  };
  for (const Case& c : cases) {
    ColumnTotals totals = Totals(2, 4, 1, c.b, 0);
    totals.everyColumnConstant = c.everyColumnConstant;
    const AnovaTable table = ComputeAnovaTable(totals);
    EXPECT_EQ(Row(table, Source::Within).sumOfSquares, c.within) << c.what;
  }
}

}  // namespace
}  // namespace korvo
