#include "common/statistics/repeated_measures.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/statistics/column_summary.h"
#include "common/statistics/holm.h"
#include "common/statistics/one_way.h"
#include "common/statistics/tails.h"

namespace korvo {
namespace {

using Matrix = std::vector<std::vector<long double>>;

struct Layout {
  std::span<const real> items;
  int k = 0;
  int n = 0;
  real origin = 0;  // every distance below from the first item, to keep the digits
  std::vector<long double> conditionMeans;
  std::vector<long double> subjectMeans;
  long double grandMean = 0;
  // Every condition the first plus one amount, subject by subject: no residual at all.
  bool additive = true;

  long double At(int condition, int subject) const {
    return static_cast<long double>(items[static_cast<std::size_t>(condition) * n + subject]) - origin;
  }
  std::span<const real> Column(int condition) const {
    return items.subspan(static_cast<std::size_t>(condition) * n, static_cast<std::size_t>(n));
  }
};

Layout LayoutOf(const RepeatedMeasures& data, std::span<const ColumnSummary> columns) {
  Layout layout;
  layout.items = data.items;
  layout.k = data.conditions;
  layout.n = data.subjects;
  layout.origin = data.items.front();
  layout.conditionMeans.assign(static_cast<std::size_t>(layout.k), 0);
  layout.subjectMeans.assign(static_cast<std::size_t>(layout.n), 0);
  CompensatedSum grand;
  // Each condition's mean less the first item, from the digits where the summaries have them.
  const ColumnSummary& first = columns.front();
  for (int c = 0; c < layout.k; ++c) {
    layout.conditionMeans[c] = MeanLess(columns[c], first.reference, first.firstFromReference);
    Add(grand, layout.conditionMeans[c]);
  }
  for (int s = 0; s < layout.n; ++s) {
    CompensatedSum subject;
    for (int c = 0; c < layout.k; ++c) Add(subject, layout.At(c, s));
    layout.subjectMeans[s] = ValueOf(subject) / layout.k;
  }
  layout.grandMean = ValueOf(grand) / layout.k;
  for (int c = 1; c < layout.k; ++c) {
    ColumnSummary differences{.count = static_cast<std::int16_t>(layout.n)};
    for (int s = 0; s < layout.n; ++s) AddDifference(differences, s + 1, layout.Column(c)[s], layout.Column(0)[s]);
    layout.additive = layout.additive && differences.allItemsEqual;
  }
  return layout;
}

// The conditions' and the residual sums of squares of the two-way layout without replication.
VarianceTable TableOf(const Layout& layout) {
  CompensatedSum conditions;
  for (long double mean : layout.conditionMeans) Add(conditions, layout.n * (mean - layout.grandMean) * (mean - layout.grandMean));
  CompensatedSum residual;
  for (int c = 0; c < layout.k; ++c) {
    for (int s = 0; s < layout.n; ++s) {
      const long double e = layout.At(c, s) - layout.conditionMeans[c] - layout.subjectMeans[s] + layout.grandMean;
      Add(residual, e * e);
    }
  }
  // The residuals of an additive layout are rounding alone.
  return {ValueOf(conditions), layout.additive ? 0 : ValueOf(residual), layout.k - 1,
          static_cast<std::int64_t>(layout.k - 1) * (layout.n - 1)};
}

void AnalyseConditions(const VarianceTable& table, RepeatedMeasuresResults& results) {
  if (table.effect + table.error > 0) {
    results.partialEtaSquared = static_cast<real>(table.effect / (table.effect + table.error));
  } else {
    results.partialEtaSquared = NoValue::kZeroVariance;
  }
  results.analysis = FTestOfTable(table);
}

Matrix CovarianceOf(const Layout& layout) {
  Matrix covariance(layout.k, std::vector<long double>(layout.k, 0));
  for (int a = 0; a < layout.k; ++a) {
    for (int b = 0; b <= a; ++b) {
      CompensatedSum products;
      for (int s = 0; s < layout.n; ++s) {
        Add(products, (layout.At(a, s) - layout.conditionMeans[a]) * (layout.At(b, s) - layout.conditionMeans[b]));
      }
      covariance[a][b] = covariance[b][a] = ValueOf(products) / (layout.n - 1);
    }
  }
  return covariance;
}

// Greenhouse and Geisser, "On methods in the analysis of profile data", Psychometrika 24
// (1959), after Box (1954): ε = (Σλ)² / ((k − 1) Σλ²) over the eigenvalues λ of the
// covariance of orthonormal contrasts, which are those of the double-centred covariance.
Estimate GreenhouseGeisserEpsilonOf(const Matrix& covariance, bool additive) {
  if (additive) return NoValue::kZeroVariance;
  const std::size_t k = covariance.size();
  std::vector<long double> rowMeans(k, 0);
  long double grand = 0;
  for (std::size_t a = 0; a < k; ++a) {
    for (std::size_t b = 0; b < k; ++b) rowMeans[a] += covariance[a][b] / k;
    grand += rowMeans[a] / k;
  }
  long double trace = 0;
  long double squares = 0;
  for (std::size_t a = 0; a < k; ++a) {
    for (std::size_t b = 0; b < k; ++b) {
      const long double centred = covariance[a][b] - rowMeans[a] - rowMeans[b] + grand;
      squares += centred * centred;
      if (a == b) trace += centred;
    }
  }
  if (squares == 0) return NoValue::kZeroVariance;
  return static_cast<real>(std::min(trace * trace / ((k - 1) * squares), 1.0L));
}

// Huynh and Feldt, "Estimation of the Box correction for degrees of freedom from sample data
// in randomized block and split-plot designs", Journal of Educational Statistics 1 (1976);
// for one group of n subjects their form and Lecoutre's (1991) correction of it agree:
// (n (k − 1) ε − 2) / ((k − 1)(n − 1 − (k − 1) ε)), here at most 1. Its denominator is never
// below 0, as (k − 1) ε cannot exceed the covariance's rank, at most n − 1; at 0 the
// estimate is unbounded and so 1.
Estimate HuynhFeldtEpsilonOf(real greenhouseGeisser, int k, int n) {
  const long double p = k - 1;
  const long double denominator = p * (n - 1 - p * greenhouseGeisser);
  if (denominator <= 0) return 1.0;
  return static_cast<real>(std::min((n * p * greenhouseGeisser - 2) / denominator, 1.0L));
}

// Orthonormal contrasts of k conditions (Helmert's): row r sets the first r + 1 conditions
// against the next one.
Matrix HelmertContrasts(int k) {
  Matrix contrasts(k - 1, std::vector<long double>(k, 0));
  for (int r = 0; r < k - 1; ++r) {
    const long double scale = 1 / std::sqrt(static_cast<long double>(r + 1) * (r + 2));
    for (int c = 0; c <= r; ++c) contrasts[r][c] = scale;
    contrasts[r][r + 1] = -(r + 1) * scale;
  }
  return contrasts;
}

Matrix ContrastsCovariance(const Matrix& covariance) {
  const int k = static_cast<int>(covariance.size());
  const Matrix contrasts = HelmertContrasts(k);
  Matrix result(k - 1, std::vector<long double>(k - 1, 0));
  for (int r = 0; r < k - 1; ++r) {
    for (int q = 0; q < k - 1; ++q) {
      long double sum = 0;
      for (int a = 0; a < k; ++a) {
        for (int b = 0; b < k; ++b) sum += contrasts[r][a] * covariance[a][b] * contrasts[q][b];
      }
      result[r][q] = sum;
    }
  }
  return result;
}

// ln det of a symmetric positive definite matrix by Cholesky's factors; none where a pivot is
// not clearly above 0, the matrix singular to the digits held.
std::optional<long double> LogDeterminantOf(Matrix m) {
  const std::size_t size = m.size();
  long double trace = 0;
  for (std::size_t i = 0; i < size; ++i) trace += m[i][i];
  long double logDeterminant = 0;
  for (std::size_t j = 0; j < size; ++j) {
    long double pivot = m[j][j];
    for (std::size_t l = 0; l < j; ++l) pivot -= m[j][l] * m[j][l];
    if (!(pivot > 1e-15L * trace)) return std::nullopt;
    const long double root = std::sqrt(pivot);
    m[j][j] = root;
    logDeterminant += 2 * std::log(root);
    for (std::size_t i = j + 1; i < size; ++i) {
      long double sum = m[i][j];
      for (std::size_t l = 0; l < j; ++l) sum -= m[i][l] * m[j][l];
      m[i][j] = sum / root;
    }
  }
  return logDeterminant;
}

// Mauchly, "Significance test for sphericity of a normal n-variate distribution", Annals of
// Mathematical Statistics 11 (1940): W = det(C S Cᵀ) / (tr(C S Cᵀ) / p)^p over p = k − 1
// orthonormal contrasts; −(n − 1 − (2p² + p + 2) / (6p)) ln W is near chi-square with
// p (p + 1) / 2 − 1 degrees of freedom (Anderson, An Introduction to Multivariate
// Statistical Analysis, the test of sphericity).
Sphericity MauchlyTestOf(const Matrix& covariance, int n) {
  const int k = static_cast<int>(covariance.size());
  if (n <= k) return {};
  const long double p = k - 1;
  const Matrix contrasts = ContrastsCovariance(covariance);
  long double trace = 0;
  for (int r = 0; r < k - 1; ++r) trace += contrasts[r][r];
  const std::optional<long double> logDeterminant = LogDeterminantOf(contrasts);
  if (!logDeterminant) {
    return {NoValue::kSingularCovariance, NoValue::kSingularCovariance, NoValue::kSingularCovariance,
            NoValue::kSingularCovariance};
  }
  const long double logW = *logDeterminant - p * std::log(trace / p);
  Sphericity test;
  test.w = static_cast<real>(std::min(std::exp(logW), 1.0L));
  test.chiSquare = static_cast<real>(std::max(-(n - 1 - (2 * p * p + p + 2) / (6 * p)) * logW, 0.0L));
  const real df = static_cast<real>(p * (p + 1) / 2 - 1);
  test.degreesOfFreedom = df;
  test.significance = df > 0 ? Estimate(ChiSquareUpperTail(test.chiSquare.Value(), df))
                             : Estimate(NoValue::kNoDegreesOfFreedom);
  return test;
}

void CorrectForSphericity(const Layout& layout, RepeatedMeasuresResults& results) {
  const Matrix covariance = CovarianceOf(layout);
  results.mauchly = layout.additive ? Sphericity{NoValue::kZeroVariance, NoValue::kZeroVariance,
                                                NoValue::kZeroVariance, NoValue::kZeroVariance}
                                    : MauchlyTestOf(covariance, layout.n);
  results.greenhouseGeisserEpsilon = GreenhouseGeisserEpsilonOf(covariance, layout.additive);
  if (!results.greenhouseGeisserEpsilon.HasValue()) {
    results.huynhFeldtEpsilon = results.greenhouseGeisserSignificance = results.huynhFeldtSignificance =
        results.greenhouseGeisserEpsilon;
    return;
  }
  results.huynhFeldtEpsilon = HuynhFeldtEpsilonOf(results.greenhouseGeisserEpsilon.Value(), layout.k, layout.n);
  const auto significanceWith = [&](const Estimate& epsilon) -> Estimate {
    if (!results.analysis.f.HasValue()) return results.analysis.f;
    const real e = epsilon.Value();
    return FUpperTail(results.analysis.f.Value(), e * results.analysis.numeratorDf.Value(),
                      e * results.analysis.denominatorDf.Value());
  };
  results.greenhouseGeisserSignificance = significanceWith(results.greenhouseGeisserEpsilon);
  results.huynhFeldtSignificance = significanceWith(results.huynhFeldtEpsilon);
}

// Every pair by the paired t test of its differences, condition j less condition i.
void CompareEveryPair(const Layout& layout, RepeatedMeasuresResults& results) {
  std::vector<Estimate> significances;
  for (int i = 0; i < layout.k; ++i) {
    for (int j = i + 1; j < layout.k; ++j) {
      ColumnSummary differences{.count = static_cast<std::int16_t>(layout.n)};
      for (int s = 0; s < layout.n; ++s) {
        AddDifference(differences, s + 1, layout.Column(j)[s], layout.Column(i)[s]);
      }
      PairedConditions pair;
      pair.first = static_cast<std::int16_t>(i);
      pair.second = static_cast<std::int16_t>(j);
      pair.meanDifference = MeanOf(differences);
      const long double squares = SquaredDeviationsOf(differences);
      if (squares == 0) {
        pair.t = pair.significance = NoValue::kZeroVariance;
      } else {
        const long double standardError = std::sqrt(squares / (layout.n - 1) / layout.n);
        pair.t = static_cast<real>(MeanLess(differences, 0) / standardError);
        if (pair.t.HasValue()) pair.significance = StudentTTwoSidedTail(pair.t.Value(), layout.n - 1);
      }
      significances.push_back(pair.significance);
      results.pairs.push_back(pair);
    }
  }
  const std::vector<Estimate> adjusted = HolmAdjusted(significances);
  for (std::size_t pair = 0; pair < results.pairs.size(); ++pair) results.pairs[pair].adjustedSignificance = adjusted[pair];
}

RepeatedMeasuresResults Without(NoValue reason, RepeatedMeasuresResults results) {
  results.analysis = FTestWithout(reason);
  results.partialEtaSquared = results.greenhouseGeisserEpsilon = results.huynhFeldtEpsilon = reason;
  results.greenhouseGeisserSignificance = results.huynhFeldtSignificance = reason;
  results.mauchly = {reason, reason, reason, reason};
  return results;
}

}  // namespace

RepeatedMeasuresResults RepeatedMeasuresFurtherResults(const RepeatedMeasures& data, real confidence) {
  RepeatedMeasuresResults results;
  const int k = data.conditions;
  const int n = data.subjects;
  if (k < 1 || n < 1 || data.items.size() != static_cast<std::size_t>(k) * n) {
    return Without(NoValue::kTooFewItems, results);
  }
  std::vector<ColumnSummary> formed;
  if (data.columns.size() != static_cast<std::size_t>(k)) {
    for (int c = 0; c < k; ++c) formed.push_back(SummaryOfItems(data.items.subspan(static_cast<std::size_t>(c) * n, n)));
  }
  const std::span<const ColumnSummary> columns = formed.empty() ? data.columns : formed;
  for (const ColumnSummary& column : columns) results.conditions.push_back(MeanIntervalOf(column, confidence));
  if (k < 2) return Without(NoValue::kOneGroup, std::move(results));
  if (n < 2) return Without(NoValue::kTooFewItems, std::move(results));
  const Layout layout = LayoutOf(data, columns);
  AnalyseConditions(data.table ? *data.table : TableOf(layout), results);
  CorrectForSphericity(layout, results);
  CompareEveryPair(layout, results);
  return results;
}

}  // namespace korvo
