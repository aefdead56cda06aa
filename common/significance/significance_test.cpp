/*
 * Checks the closed-form significance of F and t by fixed values and by properties that hold
 * across many degrees of freedom, then the exact tails by published tables and closed forms. The
 * written line is checked on a scripted terminal and a fake printer, and the power routines by
 * small examples. The three settings below run through nearly all the tests, and one table of t
 * tails serves both the approximate and the exact computation, each with its own tolerance.
 */
#include "common/significance/significance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/system/ending.h"
#include "common/testing/scripted_terminal.h"

namespace korvo {
namespace {

// Settings of the three shapes the programs use (each program holds its own): a tail of 1/2
// or, for t, 1/4, shown in 6:4 or 7:6.
constexpr SignificanceSettings kFtestSignificance{0.5, 6, 4, Statistic::kFRatio};
// At z = 0 the polynomial P is 1, so the result there is the tail h itself. The F tail of t^2
// holds both sides of t; an h of 1/4 instead of 1/2 leaves one side, as for t = 1 with nu = 1,
// where the result is 0.25.
constexpr SignificanceSettings kTtestSignificance{0.25, 7, 6, Statistic::kT};
constexpr SignificanceSettings kAnovaSignificance{0.5, 7, 6, Statistic::kFRatio};

using testbench::FakePrinter;
using testbench::ScriptedTerminal;
using testbench::WindowRows;

// For the kT settings ratio holds t, not t^2, and df1 has no effect on the result.
struct StepsCase {
  const char* what;
  real ratio;
  std::int32_t df1;
  std::int32_t df2;
  SignificanceSettings settings;
  real expected;
};

// Expected values from a separate evaluation of the steps in double precision. The
// tolerance is far below the effect of any step: the exponents 1/3 and 2/3 in place of
// 0.333333 and 0.666667 move these values by about 1e-7, a missing correction by 1e-5.
TEST(FSignificanceValue, FollowsTheSteps) {
  // Denominators 3 and 4 stand on either side of the small-denominator correction, which applies
  // below 4. In the exchange case 0.5 with 2 and 30 becomes 2 with 30 and 2, so b = 2 is corrected
  // although the denominator passed was 30, and the result is 1 - q.
  const std::vector<StepsCase> cases = {
      {"F = 1, equal df: z = 0", 1, 5, 5, kFtestSignificance, 0.5},
      {"F = 1, equal df, anova", 1, 7, 7, kAnovaSignificance, 0.5},
      {"F = 1, smaller numerator df", 1, 3, 10, kFtestSignificance, 0.43382998925624305},
      {"F = 1, larger numerator df, b = 3 corrected", 1, 10, 3, kFtestSignificance, 0.43382983687540283},
      {"just below 1: inverted", 0.999, 5, 5, kAnovaSignificance, 0.5004208671026447},
      {"denominator 3 takes the correction", 5, 2, 3, kFtestSignificance, 0.11124941441367471},
      {"denominator 4 does not", 5, 2, 4, kFtestSignificance, 0.08256103314866305},
      {"anova exchange brings b = 2", 0.5, 2, 30, kAnovaSignificance, 0.6168388754234484},
      {"ttest t = 1, nu = 1", 1, 1, 1, kTtestSignificance, 0.25},
      {"ttest t = -1, nu = 1", -1, 1, 1, kTtestSignificance, 0.25},
      {"ttest t = 2, nu = 3 corrected", 2, 1, 3, kTtestSignificance, 0.06941233743956358},
      {"ttest t = -2, nu = 20", -2, 1, 20, kTtestSignificance, 0.02826718801433513},
      {"ttest ignores the numerator df passed", 2, 9, 20, kTtestSignificance, 0.02826718801433513},
      // Beyond 32767: in 16 bits 40000 would wrap to -25536 and be taken as 1 (0.40297 here).
      {"denominator 40000", 1.05, 3, 40000, kAnovaSignificance, 0.36969212556646347},
      {"inverted with 40000 moving to the numerator", 0.99, 40000, 3, kAnovaSignificance, 0.612002138650886},
      {"both 100000", 1.01, 100000, 100000, kFtestSignificance, 0.05768930050984932},
      {"anova of 500 columns of 32767 items", 1.1, 499, 16383000, kAnovaSignificance, 0.06036331804566761},
      {"ttest of two samples of 20000", 2, 1, 39998, kTtestSignificance, 0.021368384954138002},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(FSignificanceValue(c.ratio, c.df1, c.df2, c.settings), c.expected, 1e-13) << c.what;
  }
}

// With z taken without its sign, P(z) is at least 1, so q is at most h = 0.5 for a ratio of 1 or
// more, and 1 - q is at least 0.5 for an inverted one. The degrees of freedom cannot move a result
// across one half: F = 1 gives about 0.4338 both with 3 and 10 and with 10 and 3.
TEST(FSignificanceValue, AbsoluteValueKeepsEachSideOfOne) {
  for (const std::int32_t df : {1, 2, 3, 8, 40, 40000, 16383000}) {
    for (const real ratio : {1.0, 1.001, 4.0, 50.0}) {
      EXPECT_LE(FSignificanceValue(ratio, 3, df, kAnovaSignificance), 0.5) << ratio << " " << df;
      EXPECT_LE(FSignificanceValue(ratio, df, 3, kAnovaSignificance), 0.5) << ratio << " " << df;
    }
    for (const real ratio : {0.999, 0.25, 0.02}) {
      EXPECT_GE(FSignificanceValue(ratio, 3, df, kAnovaSignificance), 0.5) << ratio << " " << df;
      EXPECT_GE(FSignificanceValue(ratio, df, 3, kAnovaSignificance), 0.5) << ratio << " " << df;
    }
  }
}

struct LineCase {
  const char* what;
  real ratio;
  std::int32_t df1;
  std::int32_t df2;
  SignificanceSettings settings;
  const char* line;
};

TEST(FSignificance, WritesTheLineInTheProgramsFormatAndPrintsIt) {
  // The ratios are those whose significance is 0.05 to within 1e-15.
  const std::vector<LineCase> cases = {
      {"ftest 0.05", 3.323243764110412, 5, 10, kFtestSignificance, "SIGNIFICANCE = 0.0500"},
      {"anova 0.05", 3.323243764110412, 5, 10, kAnovaSignificance, "SIGNIFICANCE = 0.050000"},
      {"ttest 0.05", 1.7965690471834859, 1, 10, kTtestSignificance, "SIGNIFICANCE = 0.050000"},
      {"ftest ratio 0", 0, 4, 9, kFtestSignificance, "SIGNIFICANCE = 1.0000"},
      {"anova ratio 0", 0, 2, 12, kAnovaSignificance, "SIGNIFICANCE = 1.000000"},
      {"ttest t = 0: one-sided 0.5", 0, 1, 12, kTtestSignificance, "SIGNIFICANCE = 0.500000"},
  };
  for (const auto& c : cases) {
    for (const bool printFlag : {false, true}) {
      ScriptedTerminal terminal;
      Console console(terminal);
      SetWindow(console, 5, 5, 60, 8);
      // The window is four rows high. Starting on its second row shows that the line goes where
      // the cursor stands and leaves the first row blank.
      MoveCursor(console, 1, 2);
      FakePrinter printer;
      Session session{console, printer, {}, printFlag};
      FSignificance(session, c.ratio, c.df1, c.df2, c.settings);
      EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"", c.line, "", ""})) << c.what;
      EXPECT_EQ(WindowColumn(console), 1) << c.what;
      // The line is ended, not just written: the cursor waits at the start of the next row.
      EXPECT_EQ(WindowRow(console), 3) << c.what;
      // The paper gets the same text with a carriage return and line feed, and stays empty when
      // the flag is off.
      EXPECT_EQ(printer.paper, printFlag ? std::string(c.line) + "\r\n" : "") << c.what;
    }
  }
}

TEST(FSignificanceValue, ZeroRatioHasTheWholeTailAbove) {
  for (const std::int32_t df : {1, 3, 30, 40000}) {
    EXPECT_EQ(FSignificanceValue(0, df, 5, kFtestSignificance), 1);
    EXPECT_EQ(FSignificanceValue(0, 2, df, kAnovaSignificance), 1);
    // For t the value at 0 is 2h = 0.5, because only half of the distribution lies above a t of 0.
    EXPECT_EQ(FSignificanceValue(0, 1, df, kTtestSignificance), 0.5);
  }
}

// At t^2 = 1 the values 1 to 3 take the small-denominator correction and 4 is the first that does
// not; 39998 and 16383000 do not fit in 16 bits.
const std::vector<std::int32_t> kNus = {1, 2, 3, 4, 10, 30, 200, 32767, 39998, 16383000};

real Ttest(real t, std::int32_t nu) { return FSignificanceValue(t, 1, nu, kTtestSignificance); }

TEST(TtestBelowOne, JoinsTheUpperBranchAtOne) {
  for (const std::int32_t nu : kNus) {
    const real atOne = Ttest(1, nu);
    // Just below 1 another formula takes over. Its linear mapping gives the upper branch's value
    // at t^2 = 1, whereas plain inversion would jump for nu = 1 from 0.25 to about 0.75.
    EXPECT_NEAR(Ttest(1 - 1e-9, nu), atOne, 1e-7) << nu;
    EXPECT_NEAR(Ttest(-(1 - 1e-9), nu), atOne, 1e-7) << nu;
  }
}

TEST(TtestBelowOne, RisesAsTFallsAndTendsToOneHalf) {
  for (const std::int32_t nu : kNus) {
    real previous = Ttest(1, nu);
    // Steps of 0.7 carry 1/t^2 up to nearly 1e60, far into the range where the rounded exponents
    // 0.333333 and 0.666667 would no longer keep z monotone.
    for (real t = 0.99; t > 1e-30; t *= 0.7) {
      const real value = Ttest(t, nu);
      // Far below 1e-6 the rise is beyond the precision of real.
      if (t > 1e-6) {
        EXPECT_GT(value, previous) << "nu " << nu << " t " << t;
      }
      EXPECT_GE(value, previous) << "nu " << nu << " t " << t;
      EXPECT_LE(value, 0.5) << "nu " << nu << " t " << t;
      // Only t * t enters the computation, so the two signs agree to the last bit.
      EXPECT_EQ(Ttest(-t, nu), value);
      previous = value;
    }
    // The gap to one half shrinks like the cube root of t^2, which is about 1e-8 at t = 1e-12, so
    // 1e-5 leaves ample room.
    EXPECT_NEAR(Ttest(1e-12, nu), 0.5, 1e-5) << nu;
  }
}

struct TPoint {
  std::int32_t nu;
  real t;
  real exact;  // P(T > t), from the regularized incomplete beta function
};
// Rounded to six decimals. For nu = 1 and t = 0.5 the closed form 1/2 - atan(t)/pi gives 0.352416.
const std::vector<TPoint> kTailsBelowOne = {
    {1, 0.9, 0.266738},  {1, 0.5, 0.352416},  {1, 0.2, 0.437167},  {1, 0.05, 0.484098},
    {3, 0.9, 0.217226},  {3, 0.5, 0.325724},  {3, 0.2, 0.427135},  {3, 0.05, 0.481633},
    {10, 0.9, 0.194640}, {10, 0.5, 0.313947}, {10, 0.2, 0.422745}, {10, 0.05, 0.480553},
    {30, 0.9, 0.187644}, {30, 0.5, 0.310362}, {30, 0.2, 0.421415}, {30, 0.05, 0.480227},
};

TEST(TtestBelowOne, StaysCloseToTheTDistribution) {
    for (const auto& p : kTailsBelowOne) {
    // The tolerance allows for the error of the approximation itself, not for rounding.
    EXPECT_NEAR(Ttest(p.t, p.nu), p.exact, 0.005) << "nu " << p.nu << " t " << p.t;
  }
}

TEST(FSignificanceValue, NoInputGivesAValueOutsideZeroToOne) {
  const real nan = std::numeric_limits<real>::quiet_NaN();
  const real infinity = std::numeric_limits<real>::infinity();
  // These reach the early returns as well as the formulas. The reciprocal of 1e-320 overflows, so
  // F gives 1; 1e-300 still inverts for F, but its square underflows to 0 and t gives 0.5; the
  // square of 1e200 overflows and t gives 0.
  const std::vector<real> ratios = {nan, infinity, -infinity, -2, -0.5, 1e-320, 1e-300, 1e300, 1e200};
  // Values below 1 are raised to 1 before use, so INT32_MIN, -1 and 0 must behave like 1.
  const std::vector<std::int32_t> dfs = {INT32_MIN, -32768, -1, 0, 1, 3, 32767, 40000, INT32_MAX};
  for (const auto& settings : {kFtestSignificance, kTtestSignificance, kAnovaSignificance}) {
    for (const real ratio : ratios) {
      for (const std::int32_t df1 : dfs) {
        for (const std::int32_t df2 : dfs) {
          const real q = FSignificanceValue(ratio, df1, df2, settings);
          // Written as two comparisons that must both hold, so a NaN result fails too.
          EXPECT_TRUE(q >= 0 && q <= 1) << q << " for " << ratio << " " << df1 << " " << df2;
        }
      }
    }
  }
}

// Published critical values, to the digits of their tables: the exact tail there is the
// table's probability to as many digits.
TEST(ExactSignificance, GivesTheProbabilitiesOfPublishedTables) {
  struct Case {
    const char* what;
    real ratio;
    std::int32_t df1;
    std::int32_t df2;
    SignificanceSettings settings;
    const char* shown;  // in 6:4
  };
  const std::vector<Case> cases = {
      {"t(0.005; 10) = 3.169", 3.169, 1, 10, kTtestSignificance, "0.0050"},
      {"t(0.025; 5) = 2.571", 2.571, 1, 5, kTtestSignificance, "0.0250"},
      {"t(0.05; 1) = 6.314", -6.314, 1, 1, kTtestSignificance, "0.0500"},
      {"F(0.01; 3, 20) = 4.938", 4.938, 3, 20, kFtestSignificance, "0.0100"},
      {"F(0.05; 2, 30) = 3.316", 3.316, 2, 30, kAnovaSignificance, "0.0500"},
      {"F(0.001; 4, 60) = 5.307", 5.307, 4, 60, kAnovaSignificance, "0.0010"},
      // Below 1: the upper tail of F(20, 3) at 1 / F(0.01; 3, 20) is 0.99.
      {"1 / F(0.01; 3, 20)", 1 / 4.938, 20, 3, kAnovaSignificance, "0.9900"},
      {"F = 1 with equal df is the median", 1, 7, 7, kAnovaSignificance, "0.5000"},
      {"F = 0", 0, 2, 9, kAnovaSignificance, "1.0000"},
      {"t = 0", 0, 1, 9, kTtestSignificance, "0.5000"},
  };
  for (const Case& c : cases) {
    // Compared as text in four decimals, since the critical values are themselves rounded. The
    // width and decimals in the settings play no part here.
    EXPECT_EQ(FormatFixed(ExactFSignificanceValue(c.ratio, c.df1, c.df2, c.settings), 6, 4), c.shown) << c.what;
  }
  // z(0.025) = 1.960, z(0.005) = 2.576, z(0.0005) = 3.291.
  EXPECT_EQ(FormatFixed(ExactNormalTail(1.96L), 6, 4), "0.0250");
  // A negative z gives the tail beyond |z|, just as -6.314 does among the t cases.
  EXPECT_EQ(FormatFixed(ExactNormalTail(-2.576L), 6, 4), "0.0050");
  // Four decimals would leave 0.0005 a single significant digit, hence 7:5.
  EXPECT_EQ(FormatFixed(ExactNormalTail(3.291L), 7, 5), "0.00050");
}

TEST(ExactSignificance, BelowOneTIsTheOneSidedTailToo) {
  for (const auto& p : kTailsBelowOne) {
    // Six-decimal table entries may be off by 5e-7, so the tolerance sits just above that.
    EXPECT_NEAR(ExactFSignificanceValue(p.t, 1, p.nu, kTtestSignificance), p.exact, 6e-7) << p.nu << " " << p.t;
  }
  // Closed forms: nu = 1 is Cauchy's, 1/2 - atan(t)/pi; nu = 2 is 1/2 - t / (2 sqrt(2 + t^2)).
  EXPECT_NEAR(ExactFSignificanceValue(0.5, 1, 1, kTtestSignificance), 0.5 - std::atan(0.5) / M_PI, 1e-14);
  EXPECT_NEAR(ExactFSignificanceValue(0.7, 1, 2, kTtestSignificance), 0.5 - 0.7 / (2 * std::sqrt(2.49)), 1e-14);
  // Here 2 + t^2 is 902 and the tail only about 0.00055, which checks the small tail of a large t
  // as well.
  EXPECT_NEAR(ExactFSignificanceValue(30, 1, 2, kTtestSignificance), 0.5 - 30 / (2 * std::sqrt(902.0)), 1e-14);
}

TEST(ExactSignificance, NoInputGivesAValueOutsideZeroToOne) {
  const real nan = std::numeric_limits<real>::quiet_NaN();
  const real infinity = std::numeric_limits<real>::infinity();
  for (const auto& settings : {kFtestSignificance, kTtestSignificance}) {
    // NaN is answered before the distributions are called: 0.5 for t, 1 for F. Negative ratios
    // also give 1 for F, while for t they count by their size.
    for (const real ratio : {nan, infinity, -infinity, -2.0, 1e-320, 1e300}) {
      for (const std::int32_t df : {INT32_MIN, 0, 1, 40000, INT32_MAX}) {
        const real q = ExactFSignificanceValue(ratio, df, df, settings);
        EXPECT_TRUE(q >= 0 && q <= 1) << q << " for " << ratio << " " << df;
      }
    }
  }
}

TEST(ExactSignificance, TheSessionChoosesItForTheLine) {
  ScriptedTerminal terminal;
  Console console(terminal);
  FakePrinter printer;
  // With 2 and 2 degrees of freedom the upper tail of F is 1 / (1 + F).
  for (const bool exact : {false, true}) {
    // Both passes share one printer, so the first line must be cleared before the second is
    // compared.
    printer.paper.clear();
    Session session{console, printer, {}, true, exact};
    FSignificance(session, 3, 2, 2, kAnovaSignificance);
    // The exact tail of 3 is 1 / (1 + 3) = 0.25, while the closed form differs in the fourth
    // decimal, so the printed line tells which computation ran.
    EXPECT_EQ(printer.paper, exact ? "SIGNIFICANCE = 0.250000\r\n" : "SIGNIFICANCE = 0.250259\r\n");
  }
}

TEST(PowerRoutines, GiveTheirExamples) {
  EXPECT_EQ(IntPower(0, 0), 1);
  EXPECT_EQ(IntPower(2, -2), 0.25);
  EXPECT_EQ(IntPower(-2, 3), -8);
  EXPECT_EQ(IntPower(3, 4), 81);
  // The exponent -32768 has no positive counterpart in 16 bits, so the routine raises 2 to 32767,
  // multiplies once more and takes the reciprocal; the power overflows to infinity and the result
  // is 0.
  EXPECT_EQ(IntPower(2, -32768), 0);
  // The zero exponent is tested before the base, so 0 to the 0 is 1, while 0 to the 2 below takes
  // the answer for bases not above 0.
  EXPECT_EQ(RealPower(0, 0), 1);
  EXPECT_NEAR(RealPower(8, 0.333333), 1.9999986137061192, 1e-15);
  EXPECT_NEAR(RealPower(8, -0.333333), 0.5000003465737104, 1e-15);  // 1 / 1.9999986137061192
  EXPECT_EQ(RealPower(0, 2), 0);
}

}  // namespace
}  // namespace korvo
