// Arbitrary bytes as a data file, read through ReadDataValue and ReadDataCount to the end:
// every value read is a number of the range of real, and the one way the reading may end
// early is the invalid-number report.
//
// The first byte of the input chooses how the bytes are handed to the reader: in chunks of
// 1 to 128 bytes, or all at once, so that a number, a line end or the end-of-file mark may
// straddle two chunks anywhere.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "common/format/data_reader.h"
#include "common/system/ending.h"
#include "common/testing/memory_bytes.h"
#include "fuzz/fuzz_check.h"

namespace korvo {
namespace {

using fuzz::Require;

// Finite, no larger than the largest real, and 0 rather than smaller than the smallest.
bool IsInRangeOfReal(real value) {
  const real magnitude = std::fabs(value);
  return std::isfinite(value) && magnitude <= kLargestReal && (magnitude == 0 || magnitude >= kSmallestReal);
}

void ReadToTheEnd(DataReader& reader, std::size_t size) {
  // A value read before the end takes at least one byte, so this many reads reach it; the
  // reads alternate, as a header's counts and a column's values follow each other.
  for (std::size_t read = 0; read <= size; ++read) {
    if (read % 2 == 0) {
      Require(IsInRangeOfReal(ReadDataValue(reader)), "a value read is a number of the range of real");
    } else {
      ReadDataCount(reader);
    }
  }
  for (int again = 0; again < 2; ++again) {
    Require(ReadDataValue(reader) == 0, "every value after the end is 0");
    Require(ReadDataCount(reader) == 0, "every count after the end is 0");
  }
}

}  // namespace
}  // namespace korvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvo;
  if (size == 0) return 0;
  const std::size_t chunk = data[0] < 128 ? data[0] + 1 : size;
  const std::span<const char> bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto source = testbench::MemoryBytes::InPiecesOf({bytes.data(), bytes.size()}, chunk);
  const testbench::MemoryBytes& read = *source;
  DataReader reader(std::move(source), "FUZZ.DAT");
  try {
    ReadToTheEnd(reader, bytes.size());
  } catch (const ProgramEnded& ended) {
    if (ended.exitCode != ExitCodeOf(Failure::InvalidNumber)) throw;
  }
  fuzz::Require(read.readsAfterEnd == 0, "the reader asks its source for more after the source has ended");
  return 0;
}
