#pragma once
// The sums of squares of the analyses in exact rational arithmetic over the items as they
// are held, for checking what the programs form in floating point.

#include <vector>

#include "common/numbers/numbers.h"

namespace korvo::testbench {

using Columns = std::vector<std::vector<real>>;

struct ExactSquares {
  double between = 0;
  double within = 0;    // about each column's mean
  double total = 0;
  double subjects = 0;  // item j of every column belonging to subject j
  double residual = 0;  // within less subjects
};

double ExactSquaredDeviations(const std::vector<real>& items);
ExactSquares ExactSquaresOf(const Columns& columns);

}  // namespace korvo::testbench
