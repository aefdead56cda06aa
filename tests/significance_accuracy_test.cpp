// How far the shown significance of an F ratio and of t may be from the exact tail: the
// bounds the README publishes, pinned where they are reached.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "anova/analysis.h"
#include "common/significance/significance.h"
#include "tests/ftest/ftest.h"
#include "tests/ttest/ttest.h"

namespace korvo {
namespace {

// Each point is where the sweep of tools/accuracy found the worst error of one range of
// degrees of freedom, overall or with the exact value in the tails 0.001 to 0.1. The exact
// values were computed once with Boost.Math 1.74 by `accuracy --test-points`, as
// cdf(complement(fisher_f(nu1, nu2), F)) and cdf(complement(students_t(nu), t)); each
// bound is the README's figure for that range, so an approximation made worse fails here.
struct RatioPoint {
  real ratio;
  int numeratorDf;
  int denominatorDf;
  real exact;
  real bound;
};

struct TPoint {
  real t;
  int nu;
  real exact;
  real bound;
};

const std::vector<RatioPoint> kFtestAbsolute = {
    {1, 32766, 1, 0.6826821073822087, 0.37},  // nu2 = 1
    {1, 32766, 2, 0.6321093316392387, 0.27},  // nu2 = 2
    {1, 32766, 3, 0.6083607078468327, 0.22},  // nu2 = 3
    {1, 32766, 4, 0.5939776298698244, 0.19},  // nu2 = 4 to 9
    {1, 32766, 10, 0.5594799435981845, 0.12},  // nu2 = 10 to 30
    {1, 32766, 36, 0.5313009451682251, 0.063},  // nu2 = 31 to 1000
    {1, 32766, 2000, 0.5038333327255288, 0.0077},  // nu2 = 1001 to 32766
    {49.894, 2, 1, 0.09960831335394135, 0.005},  // nu2 = 1, in the tails
    {37.4605, 1, 2, 0.025671305455593416, 0.0037},  // nu2 = 2, in the tails
    {16.7256, 1, 3, 0.026424899763306576, 0.0019},  // nu2 = 3, in the tails
    {10.8228, 32766, 4, 0.015110634062766245, 0.0032},  // nu2 = 4 to 9, in the tails
    {2.88326, 1, 30, 0.09985573960131233, 0.0036},  // nu2 = 10 to 30, in the tails
    {2.71475, 1, 1000, 0.09973869436121813, 0.0041},  // nu2 = 31 to 1000, in the tails
    {2.71308, 1, 32766, 0.09953824963708995, 0.0042},  // nu2 = 1001 to 32766, in the tails
};

const std::vector<RatioPoint> kFtestRelative = {
    {630165, 52, 1, 0.0010002878176556167, 4.9},  // nu2 = 1
    {245.691, 1, 2, 0.004045471314700998, 0.32},  // nu2 = 2
    {122.985, 32766, 3, 0.001005903189605741, 0.33},  // nu2 = 3
    {43.9503, 32766, 4, 0.0010045716972450105, 1.8},  // nu2 = 4 to 9
    {6.78214, 1000, 10, 0.0010015416327335792, 0.53},  // nu2 = 10 to 30
    {10.9029, 1, 799, 0.00100278646966858, 0.4},  // nu2 = 31 to 1000
    {10.8305, 1, 5000, 0.0010053401500422035, 0.4},  // nu2 = 1001 to 32766
};

// F of 1 or more as in ftest, and below 1 the inverted ratio of the analyses of variance.
const std::vector<RatioPoint> kAnovaAbsolute = {
    {1, 499, 1, 0.6822048238881283, 0.37},  // F >= 1, nu2 = 1
    {1, 499, 2, 0.6313845542023713, 0.27},  // F >= 1, nu2 = 2
    {1, 499, 3, 0.607450509727394, 0.22},  // F >= 1, nu2 = 3
    {1, 499, 4, 0.5929136233222927, 0.19},  // F >= 1, nu2 = 4 to 9
    {1, 499, 10, 0.5577676199599573, 0.12},  // F >= 1, nu2 = 10 to 30
    {1, 499, 36, 0.528108541202102, 0.056},  // F >= 1, nu2 = 31 to 1000
    {2.46632, 1, 32767, 0.11631961046660057, 0.0042},  // F >= 1, nu2 = 1001 to 32767
    {49.894, 2, 1, 0.09960831335394135, 0.005},  // F >= 1, nu2 = 1, in the tails
    {37.4605, 1, 2, 0.025671305455593416, 0.0037},  // F >= 1, nu2 = 2, in the tails
    {16.7256, 1, 3, 0.026424899763306576, 0.0019},  // F >= 1, nu2 = 3, in the tails
    {10.8298, 499, 4, 0.015137866845630153, 0.0032},  // F >= 1, nu2 = 4 to 9, in the tails
    {2.88326, 1, 30, 0.09985573960131233, 0.0036},  // F >= 1, nu2 = 10 to 30, in the tails
    {2.71475, 1, 1000, 0.09973869436121813, 0.0041},  // F >= 1, nu2 = 31 to 1000, in the tails
    {2.71308, 1, 32767, 0.09953824934444214, 0.0042},  // F >= 1, nu2 = 1001 to 32767, in the tails
    {0.986252, 1, 32767, 0.32066748040480647, 0.36},  // F < 1, nu1 = 1
    {0.986252, 2, 32767, 0.3729830450317184, 0.26},  // F < 1, nu1 = 2
    {0.986252, 3, 32767, 0.39804182315166176, 0.21},  // F < 1, nu1 = 3
    {0.986252, 4, 32767, 0.41351542574444466, 0.18},  // F < 1, nu1 = 4 to 9
    {0.986252, 10, 32767, 0.4526615774182623, 0.095},  // F < 1, nu1 = 10 to 30
    {0.986252, 36, 32767, 0.4919955743618895, 0.016},  // F < 1, nu1 = 31 to 499
};

const std::vector<RatioPoint> kAnovaRelative = {
    {630165, 52, 1, 0.0010002878176556167, 4.9},  // F >= 1, nu2 = 1
    {245.691, 1, 2, 0.004045471314700998, 0.32},  // F >= 1, nu2 = 2
    {123.047, 499, 3, 0.0010065901319945751, 0.33},  // F >= 1, nu2 = 3
    {43.9954, 499, 4, 0.0010062632180334072, 1.8},  // F >= 1, nu2 = 4 to 9
    {6.79675, 499, 10, 0.001006356346533117, 0.53},  // F >= 1, nu2 = 10 to 30
    {10.9029, 1, 799, 0.00100278646966858, 0.4},  // F >= 1, nu2 = 31 to 1000
    {10.8305, 1, 5000, 0.0010053401500422035, 0.4},  // F >= 1, nu2 = 1001 to 32767
};

const std::vector<TPoint> kTtestAbsolute = {
    {3.132, 1, 0.09837495803012901, 0.0045},  // nu = 1, in the tails
    {0.264, 2, 0.4082469201432832, 0.0026},  // nu = 2
    {0.238, 3, 0.41360522876818684, 0.0022},  // nu = 3
    {0.617, 9, 0.2762608074810032, 0.0036},  // nu = 4 to 9
    {0.598, 30, 0.27716397614160254, 0.0044},  // nu = 10 to 30
    {0.59, 1000, 0.2776619688776747, 0.0047},  // nu = 31 to 1000
    {0.59, 32767, 0.27759735896597804, 0.0047},  // nu = 1001 to 32767
    {6.12, 2, 0.012837663381210111, 0.0019},  // nu = 2, in the tails
    {4.08, 3, 0.013295200045819881, 0.00092},  // nu = 3, in the tails
    {1.739, 9, 0.05801670308656139, 0.0013},  // nu = 4 to 9, in the tails
    {1.622, 30, 0.05763375939597736, 0.0019},  // nu = 10 to 30, in the tails
    {1.573, 1000, 0.05801756643591747, 0.0021},  // nu = 31 to 1000, in the tails
    {1.572, 32767, 0.05798010320226805, 0.0021},  // nu = 1001 to 32767, in the tails
};

const std::vector<TPoint> kTtestRelative = {
    {4.228, 1, 0.07392761548236669, 0.052},  // nu = 1
    {10, 2, 0.004926228511662845, 0.27},  // nu = 2
    {9.301, 3, 0.0013154305463814956, 0.2},  // nu = 3
    {7.173, 4, 0.0010000954903602352, 0.61},  // nu = 4 to 9
    {3.385, 30, 0.0010004858056221388, 0.17},  // nu = 10 to 30
    {3.098, 1000, 0.0010013449514209617, 0.21},  // nu = 31 to 1000
    {3.091, 10000, 0.0010001598839408444, 0.21},  // nu = 1001 to 32767
};

real Error(real shown, real exact) { return std::fabs(shown - exact); }

void ExpectWithin(const std::vector<RatioPoint>& points, const SignificanceSettings& settings,
                  bool relative) {
  for (const RatioPoint& p : points) {
    const real shown = FSignificanceValue(p.ratio, p.numeratorDf, p.denominatorDf, settings);
    EXPECT_LE(Error(shown, p.exact), relative ? p.bound * p.exact : p.bound)
        << "F = " << p.ratio << ", nu1 = " << p.numeratorDf << ", nu2 = " << p.denominatorDf;
  }
}

void ExpectWithin(const std::vector<TPoint>& points, bool relative) {
  for (const TPoint& p : points) {
    const real shown = FSignificanceValue(p.t, 1, p.nu, kTtestSignificance);
    EXPECT_LE(Error(shown, p.exact), relative ? p.bound * p.exact : p.bound)
        << "t = " << p.t << ", nu = " << p.nu;
  }
}

TEST(FtestAccuracy, StaysWithinThePublishedAbsoluteErrors) {
  ExpectWithin(kFtestAbsolute, kFtestSignificance, false);
}

TEST(FtestAccuracy, StaysWithinThePublishedRelativeErrorsInTheTails) {
  ExpectWithin(kFtestRelative, kFtestSignificance, true);
}

TEST(AnovaAccuracy, StaysWithinThePublishedAbsoluteErrorsOnBothSidesOfOne) {
  ExpectWithin(kAnovaAbsolute, kAnovaSignificance, false);
}

TEST(AnovaAccuracy, StaysWithinThePublishedRelativeErrorsInTheTails) {
  ExpectWithin(kAnovaRelative, kAnovaSignificance, true);
}

TEST(TtestAccuracy, StaysWithinThePublishedAbsoluteErrorsOnBothBranches) {
  ExpectWithin(kTtestAbsolute, false);
}

TEST(TtestAccuracy, StaysWithinThePublishedRelativeErrorsInTheTails) {
  ExpectWithin(kTtestRelative, true);
}

}  // namespace
}  // namespace korvo
