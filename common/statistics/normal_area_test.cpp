#include "common/statistics/normal_area.h"

#include <gtest/gtest.h>

namespace korvo {
namespace {

TEST(NormalArea, TheStandardScoreAndItsAreas) {
  struct Case {
    real x, mean, sd, z, lower, twoSided;
  };
  // Φ(1.959963984540054) = 0.975; Φ(−1) = 0.158655253931457.
  for (const Case& c : {Case{119.59963984540054, 100, 10, 1.959963984540054, 0.975, 0.05},
                        Case{4, 5, 1, -1, 0.158655253931457, 0.317310507862914},
                        Case{3, 3, 2, 0, 0.5, 1}}) {
    const NormalArea area = NormalAreaOf(c.x, c.mean, c.sd);
    EXPECT_NEAR(area.z.Value(), c.z, 1e-12) << c.x;
    EXPECT_NEAR(area.lowerTail.Value(), c.lower, 1e-13) << c.x;
    EXPECT_NEAR(area.twoSidedArea.Value(), c.twoSided, 1e-13) << c.x;
  }
}

TEST(NormalArea, FarTailsAndNoSpread) {
  // Φ(−37) is about 5.7e-300: a tail, not 1 less the other side, so not 0.
  const NormalArea far = NormalAreaOf(-37, 0, 1);
  EXPECT_GT(far.lowerTail.Value(), 5e-300);
  EXPECT_LT(far.lowerTail.Value(), 6e-300);
  EXPECT_DOUBLE_EQ(far.twoSidedArea.Value(), 2 * far.lowerTail.Value());
  EXPECT_EQ(NormalAreaOf(1, 0, 0).z.Reason(), NoValue::kZeroVariance);
  EXPECT_EQ(NormalAreaOf(1, 0, -2).lowerTail.Reason(), NoValue::kZeroVariance);
  // The difference of values at the ends of the range does not overflow.
  EXPECT_NEAR(NormalAreaOf(1.7e38, -1.7e38, 1.7e38).z.Value(), 2, 1e-15);
}

}  // namespace
}  // namespace korvo
