#include "common/statistics/studentized_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <boost/math/special_functions/beta.hpp>

namespace korvo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- The defining integral, independently: adaptive Gauss-Kronrod in long double ----

using Ld = long double;

// The 7-point Gauss and 15-point Kronrod rule (abscissae and weights as in QUADPACK).
constexpr Ld kKronrodNode[8] = {0.991455371120812639206854697526329L, 0.949107912342758524526189684047851L,
                                0.864864423359769072789712788640926L, 0.741531185599394439863864773280788L,
                                0.586087235467691130294144845693013L, 0.405845151377397166906606412076961L,
                                0.207784955007898467600689403773245L, 0.0L};
constexpr Ld kKronrodWeight[8] = {0.022935322010529224963732008058970L, 0.063092092629978553290700663189204L,
                                  0.104790010322250183839876322541518L, 0.140653259715525918745189590510238L,
                                  0.169004726639267902826583426598550L, 0.190350578064785409913256402421014L,
                                  0.204432940075298892414161999234649L, 0.209482141084727828012999174891714L};
constexpr Ld kGaussWeight[4] = {0.129484966168869693270611432679082L, 0.279705391489276667901467771423780L,
                                0.381830050505118944950369775488975L, 0.417959183673469387755102040816327L};

Ld Adaptive(const std::function<Ld(Ld)>& f, Ld a, Ld b, Ld tolerance, int depth = 0) {
  const Ld middle = (a + b) / 2;
  const Ld half = (b - a) / 2;
  const Ld centre = f(middle);
  Ld kronrod = centre * kKronrodWeight[7];
  Ld gauss = centre * kGaussWeight[3];
  for (int j = 0; j < 7; ++j) {
    const Ld pair = f(middle - half * kKronrodNode[j]) + f(middle + half * kKronrodNode[j]);
    kronrod += kKronrodWeight[j] * pair;
    if (j % 2 == 1) gauss += kGaussWeight[j / 2] * pair;
  }
  const Ld error = std::fabs((kronrod - gauss) * half);
  if (error <= tolerance || depth == 30) return kronrod * half;
  return Adaptive(f, a, middle, tolerance / 2, depth + 1) + Adaptive(f, middle, b, tolerance / 2, depth + 1);
}

Ld Normal(Ld z) { return std::erfc(-z / std::numbers::sqrt2_v<Ld>) / 2; }

// P(R <= w) = k ∫ φ(z) (Φ(z) - Φ(z - w))^(k-1) dz for the range R of k standard normals.
Ld RangeDistribution(Ld w, int means) {
  if (w <= 0) return 0;
  const auto integrand = [&](Ld z) {
    return means * std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi_v<Ld>) *
           std::pow(Normal(z) - Normal(z - w), means - 1);
  };
  Ld sum = 0;
  for (Ld a = -12; a < 12 + w; a += 2) sum += Adaptive(integrand, a, a + 2, 1e-14L);
  return sum;
}

// P(Q > q) = 1 - ∫ f(s) P(R <= q s) ds over the chi density of s for df degrees of freedom.
Ld ReferenceTail(Ld q, int means, Ld df) {
  if (std::isinf(df)) return 1 - RangeDistribution(q, means);
  const Ld logScale = std::log(2.0L) + df / 2 * std::log(df / 2) - std::lgamma(df / 2);
  const auto integrand = [&](Ld s) {
    if (s <= 0) return Ld{0};
    return std::exp(logScale + (df - 1) * std::log(s) - df * s * s / 2) * RangeDistribution(q * s, means);
  };
  const Ld end = 1 + 12 / std::sqrt(df);
  Ld sum = 0;
  for (int i = 0; i < 16; ++i) sum += Adaptive(integrand, end * i / 16, end * (i + 1) / 16, 1e-13L);
  return 1 - sum;
}

// ---- The reference grid ----

struct GridRow {
  int means;
  double df;
  std::string figure;
  double value;
};

std::vector<GridRow> Grid() {
  std::ifstream file(KORVO_STUDENTIZED_RANGE_GRID);
  std::vector<GridRow> rows;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string name;
    GridRow row;
    std::getline(fields, name, '\t');
    std::getline(fields, row.figure, '\t');
    fields >> row.value;
    const std::size_t df = name.find("_df");
    row.means = std::stoi(name.substr(name.find("_k") + 2, df));
    const std::string dfText = name.substr(df + 3);
    row.df = dfText == "Inf" ? kInf : std::stod(dfText);
    rows.push_back(row);
  }
  return rows;
}

// P(Q > q) from the row's figure "P(Q > q)"; q95 the 95th percentile.
double GridQ(const GridRow& row) { return std::stod(row.figure.substr(6)); }

// Every figure of the grid for one number of means: where it is more than 1e-9 from ours,
// the defining integral says which is right, and it is ours, to 1e-11 (the grid is weak at
// few degrees of freedom and many means, and its quantiles are looser than its tails).
class StudentizedRangeGrid : public testing::TestWithParam<int> {};

TEST_P(StudentizedRangeGrid, MatchesWhereRightAndTheDefiningIntegralSettlesTheRest) {
  std::vector<GridRow> rows = Grid();
  ASSERT_EQ(rows.size(), 576u);
  std::erase_if(rows, [](const GridRow& row) { return row.means != GetParam(); });
  ASSERT_FALSE(rows.empty());
  for (const GridRow& row : rows) {
    SCOPED_TRACE(testing::Message() << row.figure << " means " << row.means << " df " << row.df);
    const bool quantile = row.figure == "q95";
    const double ours = quantile ? StudentizedRangeQuantile(0.95, row.means, row.df)
                                 : StudentizedRangeUpperTail(GridQ(row), row.means, row.df);
    if (std::fabs(ours - row.value) <= 1e-9) continue;
    if (quantile) {
      const Ld atOurs = ReferenceTail(ours, row.means, row.df);
      const Ld atGrid = ReferenceTail(row.value, row.means, row.df);
      EXPECT_NEAR(static_cast<double>(atOurs), 0.05, 1e-11);
      EXPECT_GT(std::fabs(atGrid - 0.05L), 10 * std::fabs(atOurs - 0.05L));
    } else {
      EXPECT_NEAR(ours, static_cast<double>(ReferenceTail(GridQ(row), row.means, row.df)), 1e-11);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Means, StudentizedRangeGrid, testing::Values(2, 3, 5, 10, 20, 50, 100));

// For two means Q / √2 is |t| on df degrees of freedom, and for infinite df P(Q > q) =
// 2 Φ(-q / √2): to 1e-12, and in the far tail to 1e-11 of itself.
TEST(StudentizedRange, TwoMeansAreStudentsT) {
  for (double q : {0.01, 0.5, 1.0, 2.77, 5.0, 10.0, 20.0, 40.0, 51.0}) {
    SCOPED_TRACE(q);
    const double exact = std::erfc(q / 2);
    EXPECT_NEAR(StudentizedRangeUpperTail(q, 2, kInf), exact, std::min(1e-12, 1e-11 * exact));
  }
  for (double df : {1.0, 2.0, 3.5, 7.25, 30.0, 1000.0, 1e4, 1.6e7}) {
    for (double q : {0.01, 0.5, 2.0, 6.0, 15.0, 40.0}) {
      SCOPED_TRACE(testing::Message() << "df " << df << " q " << q);
      // P(|t| > t) = I_x(df/2, 1/2) with x = df / (df + t²), from 1 - x without its rounding.
      const double t2 = q * q / 2;
      const double exact = boost::math::ibetac(0.5, df / 2, t2 / (df + t2));
      EXPECT_NEAR(StudentizedRangeUpperTail(q, 2, df), exact, std::min(1e-12, 1e-11 * exact));
    }
  }
}

// Many means, few and real degrees of freedom: against the defining integral.
TEST(StudentizedRange, ManyMeansMatchTheDefiningIntegral) {
  struct Case {
    double q;
    int means;
    double df;
  };
  for (const Case& c : std::vector<Case>{{7, 500, 5}, {6.2, 500, kInf}, {30, 500, 1}, {9, 1000, 2.5}, {4, 100, 1}}) {
    SCOPED_TRACE(testing::Message() << "q " << c.q << " means " << c.means << " df " << c.df);
    EXPECT_NEAR(StudentizedRangeUpperTail(c.q, c.means, c.df), static_cast<double>(ReferenceTail(c.q, c.means, c.df)),
                1e-12);
  }
}

// The tail falls with q everywhere, but for the rounding of a tail of 1, across every seam
// of the quadrature's pieces.
TEST(StudentizedRange, TailFallsWithQ) {
  for (double df : {1.0, 20.0, kInf}) {
    double previous = 1;
    for (double q = 0.01; q < 60; q += 0.0137) {
      const double tail = StudentizedRangeUpperTail(q, 500, df);
      ASSERT_LE(tail, previous + 1e-15) << "df " << df << " q " << q;
      previous = tail;
    }
    EXPECT_LT(previous, 0.1);
  }
}

// Far out, where a piece's index is beyond every int: two means are Student's t again (for
// one degree of freedom P(|T| > x) = 1 - 2 atan(x) / pi, about 2 / (pi x)), more means more.
TEST(StudentizedRange, FarOutTheTailStaysOnItsCourse) {
  for (double q : {1e16, 1e17}) {
    const double two = StudentizedRangeUpperTail(q, 2, 1);
    EXPECT_NEAR(two, 2 * std::sqrt(2.0) / (std::numbers::pi * q), 1e-6 * two) << q;
    const double three = StudentizedRangeUpperTail(q, 3, 1);
    EXPECT_GT(three, two) << q;
    EXPECT_LT(three, 3 * two) << q;
  }
}

TEST(StudentizedRange, QuantileInvertsTheTail) {
  struct Case {
    double probability;
    int means;
    double df;
  };
  for (const Case& c : std::vector<Case>{{0.95, 500, 1}, {0.99, 500, 4500}, {0.5, 3, 7.5}, {1e-6, 2, 10}, {1 - 1e-9, 20, kInf}}) {
    SCOPED_TRACE(testing::Message() << "p " << c.probability << " means " << c.means << " df " << c.df);
    const double q = StudentizedRangeQuantile(c.probability, c.means, c.df);
    EXPECT_NEAR(StudentizedRangeUpperTail(q, c.means, c.df), 1 - c.probability, 1e-12 * (1 - c.probability) + 1e-14);
  }
}

TEST(StudentizedRange, OutsideItsDomain) {
  EXPECT_EQ(StudentizedRangeUpperTail(0, 5, 10), 1);
  EXPECT_EQ(StudentizedRangeUpperTail(-3, 5, kInf), 1);
  EXPECT_EQ(StudentizedRangeUpperTail(kInf, 5, 10), 0);
  EXPECT_EQ(StudentizedRangeUpperTail(60, 5, kInf), 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double tail : {StudentizedRangeUpperTail(3, 1, 10), StudentizedRangeUpperTail(3, 5, 0.5),
                      StudentizedRangeUpperTail(nan, 5, 10), StudentizedRangeUpperTail(3, 5, nan),
                      StudentizedRangeQuantile(0, 5, 10), StudentizedRangeQuantile(1, 5, 10),
                      StudentizedRangeQuantile(nan, 5, 10), StudentizedRangeQuantile(0.5, 0, 10)}) {
    EXPECT_TRUE(std::isnan(tail));
  }
}

}  // namespace
}  // namespace korvo
