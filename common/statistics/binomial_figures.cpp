#include "common/statistics/binomial_figures.h"

#include <cmath>

#include <boost/math/distributions/binomial.hpp>

#include "common/statistics/boost_policy.h"

namespace korvo {
namespace {

using Binomial = boost::math::binomial_distribution<real, NoThrowPolicy>;

}  // namespace

// The tails by the regularized incomplete beta (Abramowitz and Stegun 26.5.24), each
// formed as a tail so that neither is 1 less the other.
BinomialFigures BinomialFiguresOf(std::int32_t trials, std::int32_t successes, real successProbability) {
  if (trials < 0 || successes < 0 || successes > trials || !(successProbability >= 0 && successProbability <= 1)) {
    return {};
  }
  const Binomial distribution(trials, successProbability);
  const real k = successes;
  BinomialFigures figures;
  figures.exactly = boost::math::pdf(distribution, k);
  figures.atMost = boost::math::cdf(distribution, k);
  figures.atLeast = successes == 0 ? 1.0 : boost::math::cdf(boost::math::complement(distribution, k - 1));
  figures.mean = trials * successProbability;
  figures.standardDeviation = std::sqrt(trials * successProbability * (1 - successProbability));
  return figures;
}

}  // namespace korvo
