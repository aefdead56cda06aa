#pragma once
// The values the micro-benchmarks pass through a step: of the sizes and digits of
// measurements, drawn from a fixed seed so that every run times the same work.

#include <cmath>
#include <random>
#include <vector>

#include "common/numbers/numbers.h"

namespace korvo::bench {

inline std::vector<real> MeasurementValues(std::size_t count = 4096) {
  std::mt19937_64 random(13);
  std::uniform_real_distribution<real> mantissa(-1000, 1000);
  std::uniform_int_distribution<int> scale(-3, 3);
  std::vector<real> values(count);
  for (real& value : values) value = mantissa(random) * std::pow(10.0, scale(random));
  return values;
}

}  // namespace korvo::bench
