#pragma once
// A further result's figure, or the reason it has none. A figure is never NaN or infinite:
// where the arithmetic gives no finite value, the estimate holds why, for the display to
// say so on a line of its own.

#include <cmath>
#include <cstdint>
#include <optional>

#include "common/numbers/decimal_shift.h"
#include "common/numbers/numbers.h"

namespace korvo {

enum class NoValue : std::uint8_t {
  kTooFewItems,          // a sample or group with too few items for a spread (n < 2)
  kZeroVariance,         // a spread of zero where the figure divides by it
  kOneGroup,             // fewer than two groups or conditions
  kTooFewSubjects,       // no more subjects than conditions
  kSingularCovariance,   // the conditions' covariance leaves a direction without spread
  kNoDegreesOfFreedom,   // a test with zero degrees of freedom (two conditions' sphericity)
  kBeyondRange,          // the arithmetic overflowed the range of a real
};

class Estimate {
 public:
  // A value that is not finite becomes kBeyondRange.
  Estimate(real value)  // NOLINT: a figure is an estimate with a value
      : value_(value), reason_(NoValue::kBeyondRange), hasValue_(std::isfinite(value)) {
    if (!hasValue_) value_ = 0;
  }
  Estimate(NoValue reason) : reason_(reason) {}  // NOLINT: as is the reason it has none
  // A figure with its decimal where the items' digits give it, so that it is shown as they
  // say and not as its nearest real rounds.
  Estimate(const DecimalReal& value)  // NOLINT: as is a figure with its digits
      : Estimate(value.value) {
    if (!hasValue_ || !value.decimal) return;
    digits_ = value.decimal->digits;
    power_ = value.decimal->power;
    negative_ = value.decimal->negative;
    hasDigits_ = true;
  }

  bool HasValue() const { return hasValue_; }
  // Only where HasValue().
  real Value() const { return value_; }
  // Only where !HasValue().
  NoValue Reason() const { return reason_; }
  // The figure's decimal, where it is known.
  std::optional<DecimalDigits> Digits() const {
    if (!hasDigits_) return std::nullopt;
    return DecimalDigits{.negative = negative_, .digits = digits_, .power = power_};
  }

 private:
  // The decimal's parts kept apart rather than as an optional DecimalDigits, which would
  // take an estimate from 16 bytes to 48: the pairs of 500 groups hold half a million.
  real value_ = 0;
  std::uint64_t digits_ = 0;
  std::int32_t power_ = 0;
  NoValue reason_ = NoValue::kBeyondRange;
  bool hasValue_ = false;
  bool negative_ = false;
  bool hasDigits_ = false;
};
static_assert(sizeof(Estimate) <= 24);

// An interval of a figure: both ends have a value, or neither, for the same reason.
struct Interval {
  Estimate low = NoValue::kTooFewItems;
  Estimate high = NoValue::kTooFewItems;
};

// The interval centre ± halfWidth, with no value when either has none.
inline Interval IntervalAbout(const Estimate& centre, const Estimate& halfWidth) {
  if (!centre.HasValue()) return {centre, centre};
  if (!halfWidth.HasValue()) return {halfWidth, halfWidth};
  const Estimate low = centre.Value() - halfWidth.Value();
  const Estimate high = centre.Value() + halfWidth.Value();
  if (!low.HasValue() || !high.HasValue()) return {NoValue::kBeyondRange, NoValue::kBeyondRange};
  return {low, high};
}

// The figures of a t test of a difference (or of a mean less a value) against 0.
struct TTest {
  Estimate t = NoValue::kTooFewItems;
  Estimate degreesOfFreedom = NoValue::kTooFewItems;  // not whole in Welch's test
  Estimate twoSidedSignificance = NoValue::kTooFewItems;  // P(|T| > |t|), exact
  Interval interval;  // of the difference, at the confidence level asked for
};

// The figures of an F test.
struct FTest {
  Estimate f = NoValue::kOneGroup;
  Estimate numeratorDf = NoValue::kOneGroup;
  Estimate denominatorDf = NoValue::kOneGroup;  // not whole in Welch's analysis
  Estimate significance = NoValue::kOneGroup;   // P(F > f), exact
};

inline FTest FTestWithout(NoValue reason) { return {reason, reason, reason, reason}; }

}  // namespace korvo
