#pragma once
// Which arbitrary bytes a fuzz target of the analyses takes as a data file. Every count a
// program reads stands among a file's first values; a count above `mostItems` makes a run
// read and echo that many items (a missing one reads as 0), or compare that many groups'
// pairs, at no greater risk and far more slowly, so such files are left out. A value too
// large for a count is kept, as the reading refuses it at once.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/format/data_reader.h"
#include "common/system/ending.h"
#include "common/numbers/numbers.h"
#include "common/testing/memory_bytes.h"

namespace korvo::fuzz {

inline bool PromisesManyItems(std::string_view source, real mostItems) {
  constexpr int kLeadingValues = 12;
  DataReader reader = testbench::ReaderOf(source, "SOURCE.DAT");
  try {
    for (int value = 0; value < kLeadingValues; ++value) {
      const real count = std::fabs(std::round(ReadDataValue(reader)));
      if (count > mostItems && count <= INT16_MAX) return true;
    }
  } catch (const ProgramEnded&) {
  }
  return false;
}

}  // namespace korvo::fuzz
