#include "common/statistics/repeated_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/statistics/testdata/reference_figures.h"

namespace korvo {
namespace {

using testbench::ComputedFigures;

std::vector<real> ColumnAfterColumn(const std::vector<std::vector<real>>& columns) {
  std::vector<real> items;
  for (const std::vector<real>& column : columns) items.insert(items.end(), column.begin(), column.end());
  return items;
}

RepeatedMeasuresResults ResultsOf(const std::vector<std::vector<real>>& columns) {
  const std::vector<real> items = ColumnAfterColumn(columns);
  return RepeatedMeasuresFurtherResults(
      {items, static_cast<std::int16_t>(columns.size()), static_cast<std::int16_t>(columns.front().size())}, 0.95);
}

class RepeatedMeasuresReference : public testing::TestWithParam<std::string> {};

TEST_P(RepeatedMeasuresReference, EveryFigure) {
  const RepeatedMeasuresResults results = ResultsOf(testbench::ReferenceColumns(GetParam()));
  ComputedFigures computed{{"F", results.analysis.f},
                           {"p", results.analysis.significance},
                           {"partial eta squared", results.partialEtaSquared},
                           {"greenhouse-geisser epsilon", results.greenhouseGeisserEpsilon},
                           {"greenhouse-geisser p", results.greenhouseGeisserSignificance},
                           {"huynh-feldt epsilon", results.huynhFeldtEpsilon},
                           {"huynh-feldt p", results.huynhFeldtSignificance}};
  for (std::size_t condition = 0; condition < results.conditions.size(); ++condition) {
    testbench::AddMeanInterval(computed, "condition " + std::to_string(condition + 1), results.conditions[condition]);
  }
  for (const PairedConditions& pair : results.pairs) {
    const std::string name = "holm " + std::to_string(pair.first + 1) + "-" + std::to_string(pair.second + 1);
    computed.insert({name + " p adjusted", pair.adjustedSignificance});
  }
  testbench::ExpectReferenceFigures(GetParam(), computed, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeatedMeasuresReference,
                         testing::Values("repeated_small", "repeated_co2_quebec"));

// Mauchly's W does not depend on the contrasts: here from another orthonormal pair than
// the one computed with, (1, 0, −1) / √2 and (1, −2, 1) / √6. With 4 subjects and 3
// conditions the chi-square is −2 ln W on 2 degrees of freedom, so its tail is W itself.
TEST(RepeatedMeasures, MauchlysTestByOtherContrasts) {
  const std::vector<std::vector<real>> columns = {{3, 5, 7, 9}, {5, 6, 9, 12}, {4, 9, 8, 11}};
  const std::size_t n = columns.front().size();
  std::vector<real> first;
  std::vector<real> second;
  for (std::size_t s = 0; s < n; ++s) {
    first.push_back((columns[0][s] - columns[2][s]) / std::sqrt(2.0));
    second.push_back((columns[0][s] - 2 * columns[1][s] + columns[2][s]) / std::sqrt(6.0));
  }
  const auto covariance = [n](const std::vector<real>& a, const std::vector<real>& b) {
    real meanA = 0;
    real meanB = 0;
    for (std::size_t s = 0; s < n; ++s) {
      meanA += a[s] / n;
      meanB += b[s] / n;
    }
    real sum = 0;
    for (std::size_t s = 0; s < n; ++s) sum += (a[s] - meanA) * (b[s] - meanB);
    return sum / (n - 1);
  };
  const real s11 = covariance(first, first);
  const real s22 = covariance(second, second);
  const real s12 = covariance(first, second);
  const real w = (s11 * s22 - s12 * s12) / std::pow((s11 + s22) / 2, 2);
  const Sphericity mauchly = ResultsOf(columns).mauchly;
  EXPECT_NEAR(mauchly.w.Value(), w, 1e-14);
  EXPECT_NEAR(mauchly.chiSquare.Value(), -2 * std::log(w), 1e-13);
  EXPECT_EQ(mauchly.degreesOfFreedom.Value(), 2);
  EXPECT_NEAR(mauchly.significance.Value(), w, 1e-14);
}

TEST(RepeatedMeasures, SphericityWhereItCannotBeTested) {
  // No more subjects than conditions: 7 conditions on 6 subjects.
  const RepeatedMeasuresResults quebec = ResultsOf(testbench::ReferenceColumns("repeated_co2_quebec"));
  EXPECT_EQ(quebec.mauchly.w.Reason(), NoValue::kTooFewSubjects);
  EXPECT_EQ(quebec.mauchly.significance.Reason(), NoValue::kTooFewSubjects);
  // Two conditions: sphericity holds by itself, with nothing to test it by.
  const RepeatedMeasuresResults two = ResultsOf({{1, 3, 2, 6}, {2, 5, 3, 9}});
  EXPECT_DOUBLE_EQ(two.mauchly.w.Value(), 1);
  EXPECT_EQ(two.mauchly.degreesOfFreedom.Value(), 0);
  EXPECT_EQ(two.mauchly.significance.Reason(), NoValue::kNoDegreesOfFreedom);
  EXPECT_DOUBLE_EQ(two.greenhouseGeisserEpsilon.Value(), 1);
  EXPECT_DOUBLE_EQ(two.huynhFeldtEpsilon.Value(), 1);
  // Condition 3 is condition 1 plus 2 for every subject: the contrast of the two has no
  // spread, so the covariance is singular; the epsilons still stand.
  const RepeatedMeasuresResults singular = ResultsOf({{1, 4, 2, 8, 3}, {2, 2, 7, 1, 5}, {3, 6, 4, 10, 5}});
  EXPECT_EQ(singular.mauchly.w.Reason(), NoValue::kSingularCovariance);
  EXPECT_EQ(singular.mauchly.chiSquare.Reason(), NoValue::kSingularCovariance);
  EXPECT_TRUE(singular.greenhouseGeisserEpsilon.HasValue());
  EXPECT_GE(singular.greenhouseGeisserEpsilon.Value(), 0.5);
  // So is the reference's small case: subjects 1 and 3, 2 and 4 differ alike across the
  // conditions, which puts its epsilon at the bound 1 / (k − 1).
  EXPECT_EQ(ResultsOf(testbench::ReferenceColumns("repeated_small")).mauchly.w.Reason(),
            NoValue::kSingularCovariance);
}

TEST(RepeatedMeasures, LayoutsWithoutAValue) {
  struct Case {
    const char* what;
    std::vector<std::vector<real>> columns;
    NoValue reason;
  };
  const std::vector<Case> cases = {
      {"one condition", {{1, 2, 3}}, NoValue::kOneGroup},
      {"one subject", {{1}, {2}, {4}}, NoValue::kTooFewItems},
      // Every subject the same amount apart in every condition: no residual.
      {"additive", {{1, 2, 5}, {3, 4, 7}, {4, 5, 8}}, NoValue::kZeroVariance},
  };
  for (const Case& c : cases) {
    const RepeatedMeasuresResults results = ResultsOf(c.columns);
    EXPECT_EQ(results.conditions.size(), c.columns.size()) << c.what;
    EXPECT_EQ(results.analysis.f.Reason(), c.reason) << c.what;
    EXPECT_EQ(results.greenhouseGeisserEpsilon.Reason(), c.reason) << c.what;
    EXPECT_EQ(results.huynhFeldtSignificance.Reason(), c.reason) << c.what;
  }
  // The additive layout still has its pairs' differences, each with no spread.
  const RepeatedMeasuresResults additive = ResultsOf(cases[2].columns);
  ASSERT_EQ(additive.pairs.size(), 3u);
  EXPECT_EQ(additive.pairs[0].meanDifference.Value(), 2);
  EXPECT_EQ(additive.pairs[0].adjustedSignificance.Reason(), NoValue::kZeroVariance);
  EXPECT_DOUBLE_EQ(additive.partialEtaSquared.Value(), 1);
  // Items that do not make the layout named are refused, not read beyond.
  const std::vector<real> items = {1, 2, 3};
  EXPECT_EQ(RepeatedMeasuresFurtherResults({items, 2, 2}, 0.95).analysis.f.Reason(), NoValue::kTooFewItems);
}

}  // namespace
}  // namespace korvo
