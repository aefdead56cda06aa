#pragma once
// The layout of a data file as its first lines give it: the kind code, then the columns
// and their item counts (or the number of pairs), and the bounds every program holds them to.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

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

// The layout a file's header gives: the item count of each column, or in the paired layout
// the number of pairs alone.
struct DataLayout {
  bool paired = false;
  std::vector<std::int16_t> counts;
};


// A header value a program does not take.
enum class LayoutFault {
  kPairedCode,    // the paired layout's code where columns are read
  kColumnCode,    // another code where pairs are read
  kNoColumns,     // fewer than one column
  kMoreColumns,   // more than kMostColumns
  kNegativeCount, // of items or of pairs
  kMoreItems,     // more than kMostItems items or pairs
};

struct LayoutReading {
  enum class Kind { kByCode, kColumns, kPairs };
  Kind kind = Kind::kByCode;
  // A count beyond 16 bits ends the program as an invalid number (ReadDataCount); else every
  // count is rounded half away from zero and only the bounds apply.
  bool sixteenBitCounts = false;
  // Told of each value the bounds refuse, as it is read: `column` counts from 1 for an item
  // count, 0 for the code, the number of columns and the number of pairs. It ends the program
  // where the program refuses the value; where it returns, the value is taken (no columns
  // for fewer than one).
  std::function<void(LayoutFault fault, int column, real value)> refuse;
};

// Where a header value stands: the kind code, the number of columns, or a count (of a
// column's items, or of the pairs).
enum class HeaderPlace { kKind, kColumns, kCount };

// A header value as the file holds it (a copy writes it so, a line may show it so) and the
// whole number it stands for, rounded half away from zero.
struct HeaderValue {
  HeaderPlace place = HeaderPlace::kKind;
  int column = 0;  // from 1 for an item count, 0 otherwise
  real asRead = 0;
  real whole = 0;
};

// The whole number of a value read as a 16-bit count (or refused beyond its bounds first).
inline std::int16_t WholeCount(const HeaderValue& value) { return static_cast<std::int16_t>(value.whole); }

// A header value that a program gives rather than reads (the code of the columns it makes,
// a sum of counts): what it writes is the value itself.
HeaderValue GivenHeaderValue(HeaderPlace place, int column, real value);

// The header values that stand for the layout, in the order a file holds them.
std::vector<HeaderValue> HeaderValuesOf(const DataLayout& layout);

// A program's rules for reading the header one value at a time, for the programs that show,
// ask or refuse between its values.
struct HeaderSteps {
  // kByCode reads pairs where the code says so; the others read that layout whatever the code.
  LayoutReading::Kind kind = LayoutReading::Kind::kByCode;
  // A value beyond 16 bits ends the program as an invalid number (ReadDataCount).
  bool sixteenBitColumns = false;
  bool sixteenBitCounts = false;
  // How many counts follow the number of columns, from the kind code and the columns (both
  // whole); one for each column when not given.
  std::function<real(real kindCode, real columns)> countsAfter;
  // Told of each value as it is read; false stops the reading after that value.
  std::function<bool(const HeaderValue& value)> take;
};

struct HeaderValues {
  bool paired = false;
  bool stopped = false;  // by `take`
  std::vector<HeaderValue> values;  // in the file's order, up to the one that stopped it
};

}  // namespace korvo
