#pragma once
// The studentized range distribution: the range of `means` independent standard normal
// means divided by an independent estimate of their standard deviation on `df` degrees of
// freedom (Tukey's HSD and Tukey-Kramer intervals and their adjusted significances).

namespace korvo {

// P(Q > q) for the range of `means` means with `df` degrees of freedom (df may be
// std::numeric_limits<double>::infinity()); q <= 0 gives 1. Good to about 1e-13 absolute
// and, in the far tail, to about 1e-11 relative while the tail is above 1e-290. `means`
// runs from 2 to 100000 and `df` is any real from 1 up; outside that, or for a NaN, the
// result is NaN.
double StudentizedRangeUpperTail(double q, int means, double df);

// The q with P(Q <= q) = probability (0 < probability < 1); NaN outside that or where the
// upper tail is.
double StudentizedRangeQuantile(double probability, int means, double df);

}  // namespace korvo
