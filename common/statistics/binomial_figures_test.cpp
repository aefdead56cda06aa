#include "common/statistics/binomial_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/statistics/testdata/reference_figures.h"

namespace korvo {
namespace {

class BinomialReference : public testing::TestWithParam<std::string> {};

TEST_P(BinomialReference, EveryFigure) {
  const auto reference = testbench::ReferenceFigures(GetParam());
  const auto n = static_cast<std::int32_t>(reference.at("n"));
  const auto k = static_cast<std::int32_t>(reference.at("k"));
  const real p = reference.at("p");
  const BinomialFigures figures = BinomialFiguresOf(n, k, p);
  testbench::ExpectReferenceFigures(GetParam(),
                                    {{"n", n},
                                     {"k", k},
                                     {"p", p},
                                     {"P(X = k)", figures.exactly},
                                     {"P(X <= k)", figures.atMost},
                                     {"P(X >= k)", figures.atLeast},
                                     {"mean", figures.mean},
                                     {"sd", figures.standardDeviation}},
                                    1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, BinomialReference, testing::Values("binomial_20_6", "binomial_1000_480"));

TEST(Binomial, TheEndsOfTheRange) {
  // k = 0: at least 0 is certain; k = n: at most n is certain; p = 0 or 1 put all on one end.
  EXPECT_EQ(BinomialFiguresOf(10, 0, 0.3).atLeast.Value(), 1);
  EXPECT_NEAR(BinomialFiguresOf(10, 0, 0.3).atMost.Value(), std::pow(0.7, 10), 1e-16);
  EXPECT_EQ(BinomialFiguresOf(10, 10, 0.3).atMost.Value(), 1);
  EXPECT_EQ(BinomialFiguresOf(10, 0, 0).exactly.Value(), 1);
  EXPECT_EQ(BinomialFiguresOf(10, 10, 1).atLeast.Value(), 1);
  EXPECT_EQ(BinomialFiguresOf(10, 3, 1).atMost.Value(), 0);
  EXPECT_EQ(BinomialFiguresOf(10, 3, 1).standardDeviation.Value(), 0);
  // A far tail keeps its digits: P(X >= 1000) of 1000 trials at 0.01 is 1e-2000, below the
  // range of a real, so 0; P(X >= 60) at 0.01 is tiny but a real.
  EXPECT_GT(BinomialFiguresOf(1000, 60, 0.01).atLeast.Value(), 0);
  EXPECT_LT(BinomialFiguresOf(1000, 60, 0.01).atLeast.Value(), 1e-20);
  // Entries the program refuses have no figures.
  EXPECT_FALSE(BinomialFiguresOf(5, 6, 0.5).atMost.HasValue());
  EXPECT_FALSE(BinomialFiguresOf(5, 2, 1.5).mean.HasValue());
}

}  // namespace
}  // namespace korvo
