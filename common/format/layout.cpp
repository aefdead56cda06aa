#include "common/format/layout.h"

#include <algorithm>
#include <cstdint>

#include "common/format/data_source.h"

namespace korvo {
namespace {

real ReadCount(DataSource& file, const LayoutReading& reading) {
  return reading.sixteenBitCounts ? ReadDataCount(file) : ReadWholeCount(file);
}

// The bounds of a count of items or of pairs, told as it is read.
std::int16_t BoundedCount(real count, int column, const LayoutReading& reading) {
  if (count < 0) reading.refuse(LayoutFault::kNegativeCount, column, count);
  if (count > kMostItems) reading.refuse(LayoutFault::kMoreItems, column, count);
  // A count the program lets pass is held in 16 bits as near as they come.
  return static_cast<std::int16_t>(std::clamp<real>(count, INT16_MIN, INT16_MAX));
}

bool ReadKind(DataSource& file, const LayoutReading& reading) {
  const real code = ReadDataValue(file);
  const bool paired = IsPairedKindCode(code);
  if (reading.kind == LayoutReading::Kind::kColumns && paired) reading.refuse(LayoutFault::kPairedCode, 0, code);
  if (reading.kind == LayoutReading::Kind::kPairs && !paired) reading.refuse(LayoutFault::kColumnCode, 0, code);
  return reading.kind == LayoutReading::Kind::kByCode ? paired : reading.kind == LayoutReading::Kind::kPairs;
}

}  // namespace

std::vector<real> HeaderValuesOf(const DataLayout& layout) {
  if (layout.paired) return {kPairedKindCode, layout.counts.empty() ? 0 : static_cast<real>(layout.counts[0])};
  const int columns = static_cast<int>(layout.counts.size());
  std::vector<real> values = {KindCodeFor(columns), static_cast<real>(columns)};
  for (std::int16_t count : layout.counts) values.push_back(count);
  return values;
}

DataLayout ReadDataLayout(DataSource& file, const LayoutReading& reading) {
  DataLayout layout{.paired = ReadKind(file, reading), .counts = {}};
  if (layout.paired) {
    layout.counts.push_back(BoundedCount(ReadCount(file, reading), 0, reading));
    return layout;
  }
  const real columns = ReadCount(file, reading);
  if (columns < 1) reading.refuse(LayoutFault::kNoColumns, 0, columns);
  if (columns > kMostColumns) reading.refuse(LayoutFault::kMoreColumns, 0, columns);
  for (int column = 1; column <= columns; ++column) {
    layout.counts.push_back(BoundedCount(ReadCount(file, reading), column, reading));
  }
  return layout;
}

}  // namespace korvo
