/*
 * Checks ComputeAnovaTable on columns held in memory, with no console or data file. Totals folds
 * them through AddItem, FoldColumn and, with subjects, AddSubjectTotals, in the order the programs
 * use. The resulting tables are held against three measures: small examples worked by hand, the
 * textbook formulas of the raw sums on random data, and exact sums where items are so large that
 * raw sums lose their digits. The last test covers sums of squares that must be exactly 0 and the
 * lines that then replace F.
 */
#include "anova/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "common/significance/significance.h"
#include "common/testing/exact_sums.h"

namespace korvo {
namespace {

using testbench::Columns;

// The reference points into the table passed in, so it must not be kept after a temporary table is
// gone.
const TableRow& Row(const AnovaTable& table, Source source) { return table.rows[static_cast<int>(source)]; }

// The totals the programs fold from their columns, with the subjects where every column
// has as many items.
ColumnTotals Totals(const Columns& columns, bool withSubjects) {
  ColumnTotals totals;
  totals.withSubjects = withSubjects;
  totals.columns = static_cast<std::int16_t>(columns.size());
  // Taken from the first column alone, so it means something only where all columns are equally
  // long, as the subjects require.
  totals.itemsPerColumn = static_cast<std::int16_t>(columns.front().size());
  for (std::size_t column = 0; column < columns.size(); ++column) {
    ColumnSummary summary{.count = static_cast<std::int16_t>(columns[column].size())};
    for (std::size_t item = 0; item < columns[column].size(); ++item) {
      // No reference is passed and no distances are kept, so AddSubjectTotals works from the items
      // themselves in these tests.
      AddItem(summary, static_cast<int>(item) + 1, columns[column][item]);
      // Filled column after column, the layout in which AddSubjectTotals looks items up.
      if (withSubjects) totals.keptItems.push_back(columns[column][item]);
    }
    totals.items += summary.count;
    FoldColumn(totals, static_cast<int>(column) + 1, summary);
  }
  if (withSubjects) AddSubjectTotals(totals);
  return totals;
}

TEST(ComputeAnovaTable, BetweenSubjects) {
  // The means are 2 and 5.5 and the grand mean 28 / 7 = 4, so between groups is 3 * 4 + 4 * 2.25 =
  // 21. Within groups is 2 + 5 = 7 on 7 - 2 = 5 degrees of freedom, and F = 21 / 1.4 = 15.
  const AnovaTable table = ComputeAnovaTable(Totals({{1, 2, 3}, {4, 5, 6, 7}}, false));
  EXPECT_EQ(Row(table, Source::Between).sumOfSquares, 21);
  EXPECT_EQ(Row(table, Source::Between).meanSquare, 21);
  EXPECT_EQ(Row(table, Source::Within).degreesOfFreedom, 5);
  EXPECT_EQ(Row(table, Source::Within).sumOfSquares, 7);
  EXPECT_EQ(Row(table, Source::Within).meanSquare, 7.0 / 5);
  EXPECT_EQ(Row(table, Source::Total).degreesOfFreedom, 6);
  EXPECT_EQ(Row(table, Source::Total).sumOfSquares, 28);
  EXPECT_EQ(Row(table, Source::Total).meanSquare, std::nullopt);
  EXPECT_EQ(table.f, 15);
}

TEST(ComputeAnovaTable, WithTheSubjectsTakenOutOfTheResidual) {
  // Subject totals 3, 6, 9.
  const AnovaTable table = ComputeAnovaTable(Totals({{1, 2, 3}, {2, 4, 6}}, true));
  // Column means 2 and 4 around 3 give 3 * 1 + 3 * 1 = 6, and subject means 1.5, 3 and 4.5 give 2
  // * 4.5 = 9. The total of 16 leaves 1 for the residual, so F = 6 / (1 / 2) = 12.
  EXPECT_EQ(Row(table, Source::Between).sumOfSquares, 6);
  EXPECT_EQ(Row(table, Source::Within).degreesOfFreedom, 2);
  EXPECT_EQ(Row(table, Source::Within).sumOfSquares, 1);
  EXPECT_EQ(Row(table, Source::Subjects).sumOfSquares, 9);
  EXPECT_EQ(Row(table, Source::Subjects).meanSquare, 4.5);
  EXPECT_EQ(Row(table, Source::Total).sumOfSquares, 16);
  EXPECT_EQ(table.f, 12);
}

struct Figure {
  real value;
  int decimals;
};

// The figures of a table as the programs show them, each in 8:decimals, the significance in 7:6.
std::vector<Figure> Figures(const AnovaTable& table, int decimals) {
  std::vector<Figure> figures;
  // A mean square is added only where the row has one, so two lists can be compared place by place
  // only if their tables have the same rows filled.
  for (const TableRow& row : table.rows) {
    figures.push_back({row.sumOfSquares, decimals});
    if (row.meanSquare) figures.push_back({*row.meanSquare, decimals});
  }
  if (table.f) {
    figures.push_back({*table.f, 6});
    figures.push_back({FSignificanceValue(*table.f, Row(table, Source::Between).degreesOfFreedom,
                                          Row(table, Source::Within).degreesOfFreedom, kAnovaSignificance),
                       6});
  }
  return figures;
}

// FormatFigure is what the table itself uses for its figures; the raw sums' side is shown by
// FormatFixed, so the comparison covers the formatting too.
std::string Shown(const Figure& figure) { return FormatFigure(figure.value, 8, figure.decimals); }
std::string ShownToday(const Figure& figure) { return FormatFixed(figure.value, 8, figure.decimals); }

// Decimal items leave some figures exactly halfway between two shown values, where any
// arithmetic falls on either side by its last bits and both are right to the digits shown.
bool AtATie(const Figure& exact) {
  // The value counted in units of its last shown digit: 0.125 with 2 decimals is 12.5 units, whose
  // fraction of one half marks a tie. Taking the floor gives the same fraction for -12.5.
  const real units = exact.value * std::pow(10.0, exact.decimals);
  return std::fabs(units - std::floor(units) - 0.5) < 1e-6;
}

// Every figure the raw sums' figure, unless the raw sums lose its last digit: then the
// figure of the exact sums.
void ExpectTheFiguresOfTheRawSums(const std::vector<Figure>& figures, const std::vector<Figure>& raw,
                                  const std::vector<Figure>& exact, int run) {
  // Stops here on unequal lengths, since the loop indexes all three lists by the length of one.
  ASSERT_EQ(figures.size(), raw.size()) << run;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // Agreement with the raw sums is enough; the exact figures settle only the places where the
    // two differ.
    if (Shown(figures[i]) == ShownToday(raw[i])) continue;
    EXPECT_TRUE(Shown(figures[i]) == Shown(exact[i]) || AtATie(exact[i]))
        << run << ": " << Shown(figures[i]) << " for " << ShownToday(raw[i]) << ", exactly " << Shown(exact[i]);
  }
}

// The table comes in by value, already filled from the raw sums: its degrees of freedom and the
// choice of rows with a mean square are kept, and only the figures are replaced.
AnovaTable ExactTable(const Columns& columns, bool withSubjects, AnovaTable table) {
  const testbench::ExactSquares exact = testbench::ExactSquaresOf(columns);
  auto fill = [&](Source source, double squares) {
    TableRow& row = table.rows[static_cast<int>(source)];
    row.sumOfSquares = squares;
    if (row.meanSquare) row.meanSquare = squares / row.degreesOfFreedom;
  };
  fill(Source::Between, exact.between);
  fill(Source::Total, exact.total);
  fill(Source::Within, withSubjects ? exact.residual : exact.within);
  if (withSubjects) fill(Source::Subjects, exact.subjects);
  // Formed last, from the mean squares just replaced; both must exist, as they are read without a
  // test.
  table.f = *Row(table, Source::Between).meanSquare / *Row(table, Source::Within).meanSquare;
  return table;
}

// The table by the formulas of the raw sums: A = Σx², B = Σ T(i)²/n(i), C = T²/N and,
// with the subjects, U = Σ S(j)²/k.
AnovaTable RawSumsTable(const Columns& columns, bool withSubjects) {
  // For 1, 2, 3 and 4, 5, 6, 7: a = 140, b = 12 + 121 = 133 and c = 784 / 7 = 112, so between is
  // 21, within 7 and the total 28.
  real a = 0, b = 0, t = 0, u = 0;
  std::int32_t items = 0;
  for (const std::vector<real>& column : columns) {
    real sum = 0;
    for (real x : column) {
      sum += x;
      a += x * x;
    }
    b += sum * sum / static_cast<real>(column.size());
    t += sum;
    items += static_cast<std::int32_t>(column.size());
  }
  const real c = t * t / items;
  const auto k = static_cast<std::int32_t>(columns.size());
  const auto n = static_cast<std::int32_t>(columns.front().size());
  // Without subjects the loop does not run at all, as columns of unequal length could not be
  // indexed by subject.
  for (std::int32_t subject = 0; withSubjects && subject < n; ++subject) {
    real sum = 0;
    for (const std::vector<real>& column : columns) sum += column[static_cast<std::size_t>(subject)];
    u += sum * sum / k;
  }
  AnovaTable table;
  auto fill = [&](Source source, std::int32_t df, real squares, bool withMeanSquare) {
    TableRow& row = table.rows[static_cast<int>(source)];
    row.degreesOfFreedom = df;
    row.sumOfSquares = squares;
    if (withMeanSquare) row.meanSquare = squares / df;
  };
  fill(Source::Between, k - 1, b - c, true);
  fill(Source::Total, items - 1, a - c, false);
  if (withSubjects) {
    fill(Source::Subjects, n - 1, u - c, true);
    // What is left within the columns less the subjects' share. For 1, 2, 3 and 2, 4, 6 this is
    // (70 - 60) - (63 - 54) = 1.
    fill(Source::Within, items - k - n + 1, (a - b) - (u - c), true);
  } else {
    fill(Source::Within, items - k, a - b, true);
  }
  table.f = *Row(table, Source::Between).meanSquare / *Row(table, Source::Within).meanSquare;
  return table;
}

TEST(ComputeAnovaTable, OnOrdinaryDataEveryFigureIsTheOneOfTheRawSums) {
  // The fixed seed repeats the same data on each run with one standard library; the distributions
  // may draw differently in another.
  std::mt19937_64 random(19);
  for (int run = 0; run < 4000; ++run) {
    // Even runs test the table between subjects, odd ones the table with repeated measures.
    const bool withSubjects = run % 2 == 1;
    const int k = std::uniform_int_distribution<int>(2, 6)(random);
    // At least 3 subjects in 2 columns leave (2 - 1) * (3 - 1) = 2 residual degrees of freedom, so
    // F can be divided out in the raw table.
    const int n = std::uniform_int_distribution<int>(3, 25)(random);
    const real centre = std::uniform_real_distribution<real>(-500, 500)(random);
    const real spread = std::uniform_real_distribution<real>(0.5, 50)(random);
    Columns columns(static_cast<std::size_t>(k));
    for (std::vector<real>& column : columns) {
      const int items = withSubjects ? n : std::uniform_int_distribution<int>(2, 25)(random);
      const real shift = spread * std::normal_distribution<real>()(random);
      for (int item = 0; item < items; ++item) {
        // Rounded to hundredths, so that the items look like typed decimals and not like arbitrary
        // reals.
        column.push_back(std::round((centre + shift + spread * std::normal_distribution<real>()(random)) * 100) / 100);
      }
    }
    const int decimals = withSubjects ? 2 : 4;
    const AnovaTable raw = RawSumsTable(columns, withSubjects);
    const std::vector<Figure> figures = Figures(ComputeAnovaTable(Totals(columns, withSubjects)), decimals);
    const std::vector<Figure> rawFigures = Figures(raw, decimals);
    // Most of the work ends here when all figures agree; the exact sums are computed only for a
    // run that shows a difference.
    if (std::equal(figures.begin(), figures.end(), rawFigures.begin(), rawFigures.end(),
                   [](const Figure& a, const Figure& b) { return Shown(a) == ShownToday(b); })) {
      continue;
    }
    ExpectTheFiguresOfTheRawSums(figures, rawFigures, Figures(ExactTable(columns, withSubjects, raw), decimals), run);
  }
}

void ExpectExactly(double got, double exact, const char* what) {
  // The tolerance is relative, and the tiny second term keeps it above 0 when the exact value is
  // 0.
  EXPECT_NEAR(got, exact, 1e-9 * std::fabs(exact) + 1e-300) << what;
}

Columns Machines() {
  // 1000 packets each near 100 kg, weighed to 0.01 g; machine 2 fills 0.14 g more.
  Columns columns(2);
  for (int packet = 0; packet < 1000; ++packet) {
    // The remainder spreads the weights over 0 to 1.00 in steps of 0.01: packet 1 gets 0.37, and
    // packet 3 gets 111 % 101 = 10, that is 0.10.
    const real weight = 100000 + (packet * 37 % 101) * 0.01;
    columns[0].push_back(weight);
    columns[1].push_back(std::round((weight + 0.14 + (packet % 3) * 0.01) * 100) / 100);
  }
  return columns;
}

Columns RepeatedNear100000() {
  // 200 subjects measured three times near 100000 to 0.01, conditions 0.03 apart.
  Columns columns(3);
  for (int subject = 0; subject < 200; ++subject) {
    // 7919 has no common factor with 1000, so the 200 levels all differ. Subject 1 starts from
    // 100009.19.
    const real level = 100000 + (subject * 7919 % 1000) * 0.01;
    for (int condition = 0; condition < 3; ++condition) {
      // Runs from -2 to 2. Subject 1 in condition 2 has 65 % 5 - 2 = -2, so its item is 100009.19
      // + 0.06 - 0.02 = 100009.23.
      const int noise = (subject * 31 + condition * 17) % 5 - 2;
      columns[static_cast<std::size_t>(condition)].push_back(
          std::round((level + condition * 0.03 + noise * 0.01) * 100) / 100);
    }
  }
  return columns;
}

TEST(ComputeAnovaTable, ItemsLargeForTheirSpreadGiveTheTableOfTheExactSums) {
  struct Case {
    const char* what;
    Columns columns;
    bool withSubjects;
  };
  // The square of 1e8 is 1e16, where neighbouring doubles lie 2 apart, so differences of raw sums
  // could not hold the small sums of squares expected here.
  const std::vector<Case> cases = {
      {"two filling machines", Machines(), false},
      {"repeated measures near 100000", RepeatedNear100000(), true},
      {"items of 1e8", {{1e8 + 1, 1e8 + 2, 1e8 + 3}, {1e8 + 2, 1e8 + 4, 1e8 + 5}}, false},
      {"items of 1e12", {{1e12 + 0.01, 1e12 + 0.02, 1e12 + 0.04}, {1e12 + 0.05, 1e12 + 0.07, 1e12 + 0.06}}, false},
      {"items of 1e12 by subject", {{1e12 + 0.5, 1e12 + 1, 1e12 + 2}, {1e12 + 0.75, 1e12 + 1, 1e12 + 3}}, true},
  };
  for (const Case& c : cases) {
    const AnovaTable table = ComputeAnovaTable(Totals(c.columns, c.withSubjects));
    // Taken from the same stored reals as the table, so decimals that 1e12 + 0.01 cannot hold do
    // not count as errors.
    const testbench::ExactSquares exact = testbench::ExactSquaresOf(c.columns);
    ExpectExactly(Row(table, Source::Between).sumOfSquares, exact.between, c.what);
    ExpectExactly(Row(table, Source::Total).sumOfSquares, exact.total, c.what);
    const double within = c.withSubjects ? exact.residual : exact.within;
    ExpectExactly(Row(table, Source::Within).sumOfSquares, within, c.what);
    if (c.withSubjects) ExpectExactly(Row(table, Source::Subjects).sumOfSquares, exact.subjects, c.what);
    const auto& between = Row(table, Source::Between);
    const auto& residual = Row(table, Source::Within);
    // Ends the test if there is no ratio, because the next line reads it without a test.
    ASSERT_TRUE(table.f) << c.what;
    ExpectExactly(*table.f, (exact.between / between.degreesOfFreedom) / (within / residual.degreesOfFreedom), c.what);
  }
}

TEST(ComputeAnovaTable, TheFiguresOfTheIssuesExamples) {
  // The divisor 1998 is 2000 packets less 2 machines. Between two machines there is 1 degree of
  // freedom, so that sum of squares is its own mean square.
  EXPECT_EQ(FormatFixed(*ComputeAnovaTable(Totals(Machines(), false)).f, 8, 2),
            FormatFixed(testbench::ExactSquaresOf(Machines()).between /
                            (testbench::ExactSquaresOf(Machines()).within / 1998), 8, 2));
}

TEST(ComputeAnovaTable, WhatTheItemsSayIsExactlyNothing) {
  struct Case {
    const char* what;
    Columns columns;
    bool withSubjects;
    std::vector<std::string_view> noRatio;
    std::optional<real> f;
  };
  // In the first case, adding 0.1, 0.2, 0.3 and the same items backwards gives doubles that differ
  // in the last bit, yet the means must count as equal and F must be exactly 0. The others leave
  // no ratio: two for want of spread in the columns or of degrees of freedom, the additive ones
  // because nothing remains once columns and subjects are taken out.
  const std::vector<Case> cases = {
      {"equal means", {{0.1, 0.2, 0.3}, {0.3, 0.2, 0.1}}, false, {}, 0.0},
      {"every column constant", {{12.1, 12.1}, {3.3, 3.3, 3.3}}, false,
       {"F CANNOT BE FORMED, THE WITHIN GROUPS SUM OF SQUARES IS 0"}, std::nullopt},
      {"one item a column", {{1}, {2}, {4}}, false, {"F CANNOT BE FORMED, NO DEGREES OF FREEDOM WITHIN GROUPS"},
       std::nullopt},
      // Each column the first plus 0.2 and 0.5, which reals hold only to their last digit.
      {"additive decimals", {{1.1, 2.3, 100.7}, {1.3, 2.5, 100.9}, {1.6, 2.8, 101.2}}, true,
       {"F CANNOT BE FORMED, THE WITHIN GROUPS SUM OF SQUARES IS 0"}, std::nullopt},
      {"additive items of 1e8", {{1e8 + 0.25, 2e8}, {1e8 + 0.5, 2e8 + 0.25}}, true,
       {"F CANNOT BE FORMED, THE WITHIN GROUPS SUM OF SQUARES IS 0"}, std::nullopt},
  };
  for (const Case& c : cases) {
    const AnovaTable table = ComputeAnovaTable(Totals(c.columns, c.withSubjects));
    EXPECT_EQ(table.noRatio, c.noRatio) << c.what;
    // An F of 0 and no F at all are different results here: an empty optional does not equal one
    // holding 0.
    EXPECT_EQ(table.f, c.f) << c.what;
  }
}

}  // namespace
}  // namespace korvo
