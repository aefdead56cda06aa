#pragma once
// The layout of a data file as its first lines give it: the kind code, then the columns
// and their item counts (or the number of pairs), and the bounds every program holds them to.

#include <cmath>

#include "common/numbers/numbers.h"

namespace korvo {

// The most columns a data file holds, and the most items of a column (or pairs): a
// count's 16 bits.
inline constexpr int kMostColumns = 500;
inline constexpr int kMostItems = 32767;

// The kind code of a file in the column layout: 1 for one column, 3 for two, 4 for more.
inline real KindCodeFor(int columns) {
  if (columns == 1) return 1;
  return columns == 2 ? 3 : 4;
}
// The code of the paired layout, one the column layout never has.
inline constexpr real kPairedKindCode = 2;
inline bool IsPairedKindCode(real kindCode) { return std::round(kindCode) == kPairedKindCode; }

}  // namespace korvo
