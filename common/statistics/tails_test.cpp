#include "common/statistics/tails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvo {
namespace {

constexpr real kInfinity = std::numeric_limits<real>::infinity();

// Values of the closed forms each distribution has at some degrees of freedom: t with 1 df
// is Cauchy's, t with 2 df has P(T > t) = (1 − t / √(t² + 2)) / 2, F with 2 and 2 df has
// P(F > f) = 1 / (1 + f), chi-square with 2 df has P(X > x) = e^(−x/2).
TEST(Tails, MatchTheClosedFormsOfSmallDegreesOfFreedom) {
  for (real t : {-3.0, -0.5, 0.0, 0.7, 2.5, 40.0}) {
    EXPECT_NEAR(StudentTUpperTail(t, 1), 0.5 - std::atan(t) / std::acos(-1.0), 1e-15) << t;
    EXPECT_NEAR(StudentTUpperTail(t, 2), (1 - t / std::sqrt(t * t + 2)) / 2, 1e-15) << t;
  }
  for (real f : {0.01, 0.5, 1.0, 3.0, 1e6}) {
    EXPECT_NEAR(FUpperTail(f, 2, 2), 1 / (1 + f), 1e-15) << f;
    EXPECT_NEAR(FLowerTail(f, 2, 2), f / (1 + f), 1e-15) << f;
    EXPECT_NEAR(ChiSquareUpperTail(f, 2), std::exp(-f / 2), 1e-15) << f;
  }
  EXPECT_NEAR(NormalLowerTail(1.959963984540054), 0.975, 1e-15);
}

TEST(Tails, TakeDegreesOfFreedomThatAreNotWhole) {
  // Between its neighbours, and its quantile gives back its tail.
  const real between = StudentTUpperTail(2.0, 9.5);
  EXPECT_GT(between, StudentTUpperTail(2.0, 10));
  EXPECT_LT(between, StudentTUpperTail(2.0, 9));
  EXPECT_NEAR(StudentTUpperTail(StudentTUpperQuantile(0.025, 9.10952548433937), 9.10952548433937), 0.025, 1e-15);
  EXPECT_NEAR(FUpperTail(FUpperQuantile(0.01, 2, 17.13), 2, 17.13), 0.01, 1e-15);
}

TEST(Tails, KeepTheDigitsOfAFarTail) {
  // As tails, not 1 less the lower side: none of these is 0.
  EXPECT_NEAR(NormalUpperTail(30) / 4.906713927148187e-198, 1, 1e-12);
  EXPECT_GT(StudentTUpperTail(1e5, 30), 0);
  EXPECT_GT(FUpperTail(1e4, 3, 50), 0);
  EXPECT_NEAR(NormalTwoSidedTail(-30), 2 * NormalUpperTail(30), 1e-300);
}

TEST(Tails, InfiniteDegreesOfFreedomAreTheNormal) {
  EXPECT_EQ(StudentTUpperTail(1.5, kInfinity), NormalUpperTail(1.5));
  EXPECT_NEAR(StudentTUpperQuantile(0.025, kInfinity), 1.959963984540054, 1e-14);
}

TEST(Tails, TheEndsOfTheirRanges) {
  EXPECT_EQ(FUpperTail(0, 3, 4), 1);
  EXPECT_EQ(FUpperTail(kInfinity, 3, 4), 0);
  EXPECT_EQ(StudentTUpperTail(kInfinity, 4), 0);
  EXPECT_EQ(StudentTUpperTail(-kInfinity, 4), 1);
  EXPECT_EQ(StudentTTwoSidedTail(0, 4), 1);
  EXPECT_EQ(ChiSquareUpperTail(0, 3), 1);
  // What has no value is not finite, for the figure to say so.
  EXPECT_FALSE(std::isfinite(StudentTUpperTail(1, 0)));
  EXPECT_FALSE(std::isfinite(FUpperQuantile(1, 2, 3)));
  EXPECT_FALSE(std::isfinite(StudentTUpperQuantile(0.5, -1)));
}

}  // namespace
}  // namespace korvo
