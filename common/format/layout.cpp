/*
 * Reads the header of a data file value by value and turns a layout back into header values.
 * ReadHeaderValues decides which values follow from the kind code and the number of columns, and
 * passes each to the caller's callback before it reads the next. ReadDataLayout runs on the same
 * path with a callback that tells refused values, gathers the counts and never stops the reading.
 */
#include "common/format/layout.h"

#include <algorithm>
#include <cstdint>

#include "common/format/data_source.h"

namespace korvo {
HeaderValue ReadHeaderValue(DataSource& file, HeaderPlace place, int column, bool sixteenBit) {
  HeaderValue value{.place = place, .column = column, .asRead = ReadDataValue(file), .whole = 0};
  value.whole = std::round(value.asRead);
  // Called for its check alone, on the rounded value: 32767.6 becomes 32768 and ends the program,
  // while -32768.4 becomes -32768 and passes.
  if (sixteenBit) SixteenBitCountOf(file.reader, value.whole);
  return value;
}

namespace {

// The bounds of a count of items or of pairs, told as it is read.
std::int16_t BoundedCount(real count, int column, const LayoutReading& reading) {
  // The refusal may return, and the count then goes on to the clamp: 40000 is told and kept as
  // 32767, -1 is told and stays -1.
  if (count < 0) reading.refuse(LayoutFault::kNegativeCount, column, count);
  if (count > kMostItems) reading.refuse(LayoutFault::kMoreItems, column, count);
  // A count the program lets pass is held in 16 bits as near as they come.
  return static_cast<std::int16_t>(std::clamp<real>(count, INT16_MIN, INT16_MAX));
}

bool IsPairedLayout(LayoutReading::Kind kind, real kindCode) {
  if (kind == LayoutReading::Kind::kByCode) return IsPairedKindCode(kindCode);
  return kind == LayoutReading::Kind::kPairs;
}

// The rules of ReadDataLayout for one value: the code against the layout asked for, the
// bounds of the columns and the counts.
void TellRefused(const HeaderValue& value, const LayoutReading& reading, DataLayout& layout) {
  switch (value.place) {
    case HeaderPlace::kKind: {
      // The code is rounded before it is compared, so 2.4 counts as paired. Under kByCode neither
      // test below applies and no code is refused.
      const bool pairedCode = IsPairedKindCode(value.asRead);
      if (reading.kind == LayoutReading::Kind::kColumns && pairedCode) reading.refuse(LayoutFault::kPairedCode, 0, value.asRead);
      if (reading.kind == LayoutReading::Kind::kPairs && !pairedCode) reading.refuse(LayoutFault::kColumnCode, 0, value.asRead);
      return;
    }
    case HeaderPlace::kColumns:
      if (value.whole < 1) reading.refuse(LayoutFault::kNoColumns, 0, value.whole);
      if (value.whole > kMostColumns) reading.refuse(LayoutFault::kMoreColumns, 0, value.whole);
      return;
    case HeaderPlace::kCount:
      layout.counts.push_back(BoundedCount(value.whole, value.column, reading));
      return;
  }
}

}  // namespace

HeaderValues ReadHeaderValues(DataSource& file, const HeaderSteps& steps) {
  HeaderValues header;
  const auto take = [&](const HeaderValue& value) {
    // Stored before the callback is asked, so the value that stops the reading is still among the
    // values.
    header.values.push_back(value);
    header.stopped = steps.take && !steps.take(value);
    return !header.stopped;
  };
  const HeaderValue kind = ReadHeaderValue(file, HeaderPlace::kKind, 0, false);
  header.paired = IsPairedLayout(steps.kind, kind.asRead);
  if (!take(kind)) return header;
  if (header.paired) {
    take(ReadHeaderValue(file, HeaderPlace::kCount, 0, steps.sixteenBitCounts));
    return header;
  }
  const HeaderValue columns = ReadHeaderValue(file, HeaderPlace::kColumns, 0, steps.sixteenBitColumns);
  if (!take(columns)) return header;
  // Both arguments are whole: a code of 4.2 arrives as 4. Without the callback, zero or fewer
  // columns means that no count is read.
  const real counts = steps.countsAfter ? steps.countsAfter(kind.whole, columns.whole) : columns.whole;
  for (int column = 1; column <= counts; ++column) {
    if (!take(ReadHeaderValue(file, HeaderPlace::kCount, column, steps.sixteenBitCounts))) return header;
  }
  return header;
}

HeaderValue GivenHeaderValue(HeaderPlace place, int column, real value) {
  return {.place = place, .column = column, .asRead = value, .whole = std::round(value)};
}

std::vector<HeaderValue> HeaderValuesOf(const DataLayout& layout) {
  // No counts at all gives code 4 and then 0 columns; two counts, 4 and 0, give 3, 2, 4, 0.
  const real kind = layout.paired ? kPairedKindCode : KindCodeFor(static_cast<int>(layout.counts.size()));
  std::vector<HeaderValue> values = {GivenHeaderValue(HeaderPlace::kKind, 0, kind)};
  if (layout.paired) {
    values.push_back(GivenHeaderValue(HeaderPlace::kCount, 0, layout.counts.empty() ? 0 : layout.counts[0]));
    return values;
  }
  values.push_back(GivenHeaderValue(HeaderPlace::kColumns, 0, static_cast<real>(layout.counts.size())));
  for (std::size_t column = 0; column < layout.counts.size(); ++column) {
    values.push_back(GivenHeaderValue(HeaderPlace::kCount, static_cast<int>(column) + 1, layout.counts[column]));
  }
  return values;
}

DataLayout ReadDataLayout(DataSource& file, const LayoutReading& reading) {
  DataLayout layout;
  // One flag governs the columns and the counts alike. When it is set, a value beyond 16 bits ends
  // the program inside ReadHeaderValue, before the refusal callback hears of it.
  const HeaderSteps steps{.kind = reading.kind,
                          .sixteenBitColumns = reading.sixteenBitCounts,
                          .sixteenBitCounts = reading.sixteenBitCounts,
                          .countsAfter = {},
                          .take = [&](const HeaderValue& value) {
                            TellRefused(value, reading, layout);
                            return true;
                          }};
  layout.paired = ReadHeaderValues(file, steps).paired;
  return layout;
}

}  // namespace korvo
