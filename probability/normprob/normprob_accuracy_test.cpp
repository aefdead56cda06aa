// How far normprob's tail area may be from the exact one: the bounds the README
// publishes, pinned where they are reached.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "probability/normprob/normprob.h"

namespace korvo {
namespace {

// The fit's error swings from sign to sign over z from 0 to 8: the points are the largest
// error of each swing and of the tails 0.001 to 0.1, as the sweep of tools/accuracy found
// them. The exact values were computed once with Boost.Math 1.74 (cdf(complement(normal(),
// z)), by `accuracy --test-points`); each bound is the README's figure, so a tail area made
// worse on any swing fails here.
struct ZPoint {
  real z;
  real exact;
  real bound;
};

const std::vector<ZPoint> kAbsolute = {
    {0.105, 0.4581879043602954, 1.2e-05},
    {0.526, 0.2994441034869531, 1.2e-05},
    {1.215, 0.11218304569093422, 1.2e-05},
    {2.286, 0.01112712927959447, 1.1e-05},  // in the tails
};

const std::vector<ZPoint> kRelative = {
    {3.09, 0.0010007824766140108, 0.0042},
};

TEST(NormalTailAreaAccuracy, StaysWithinThePublishedAbsoluteError) {
  for (const ZPoint& p : kAbsolute) {
    EXPECT_LE(std::fabs(NormalTailArea(p.z) - p.exact), p.bound) << "z = " << p.z;
    EXPECT_LE(std::fabs(NormalTailArea(-p.z) - p.exact), p.bound) << "z = " << -p.z;
  }
}

TEST(NormalTailAreaAccuracy, StaysWithinThePublishedRelativeErrorInTheTails) {
  for (const ZPoint& p : kRelative) {
    EXPECT_LE(std::fabs(NormalTailArea(p.z) - p.exact), p.bound * p.exact) << "z = " << p.z;
  }
}

}  // namespace
}  // namespace korvo
