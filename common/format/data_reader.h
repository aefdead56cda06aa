#pragma once
// The values of a data file read from its bytes, by the rules every reader of the suite
// follows, wherever the bytes come from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "common/numbers/decimal_shift.h"
#include "common/numbers/numbers.h"

namespace korvo {

// Where a reader's bytes come from, a chunk at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Puts the next bytes at the start of `buffer` and returns how many; 0 only at the
  // physical end.
  virtual std::size_t ReadBytes(std::span<char> buffer) = 0;
};

// The bytes of an open descriptor (which stays the caller's), straight from the system in
// the reader's chunks; Ctrl+C or a terminating signal noted ends the read, a failed read the
// program. `name` is the file's, for the report.
std::unique_ptr<ByteSource> BytesOfDescriptor(int descriptor, std::string name);

// A source and what has been read from it and not yet taken.
struct DataReader {
  DataReader() = default;  // without a source: at its physical end
  DataReader(std::unique_ptr<ByteSource> source, std::string name);

  std::unique_ptr<ByteSource> source;
  std::string name;  // of the file, for the report of an invalid number
  std::unique_ptr<char[]> buffer;
  std::size_t next = 0;
  std::size_t filled = 0;
  bool physicalEnd = false;
  // The data form of the value last read, when its bytes were exactly that: a copy of the
  // value to a new file can take them as they are.
  bool lastInDataForm = false;
  std::array<char, 17> lastDataForm{};
  // Else the value last read as its text wrote it, digits * 10^power (digits 0 where that is
  // not known): a copy forms its data form from them.
  bool lastNegative = false;
  std::uint64_t lastDigits = 0;
  int lastPower = 0;
};

// The next value; 0 from the end-of-file mark or the physical end on. A value that is no
// number of the range of real ends the program with the invalid-number report.
real ReadDataValue(DataReader& reader);
// The value last read with the decimal digits it was written in, where they are known: for
// the analyses, which form their distances from the digits (decimal_shift.h). Inline, as it
// is on the path of every item they read.
inline DecimalReal LastDecimal(const DataReader& reader, real value) {
  if (value == 0) return DecimalReal{0, DecimalDigits{}};
  if (reader.lastDigits == 0) return DecimalReal{value};
  return DecimalReal{value, DecimalDigits{reader.lastNegative, reader.lastDigits, reader.lastPower}};
}
// The next value rounded half away from zero; one beyond 16 bits ends the program likewise.
std::int16_t ReadDataCount(DataReader& reader);
// True when no value is left before the end-of-file mark or the physical end: the next one
// would read as 0.
bool AtEndOfData(DataReader& reader);

}  // namespace korvo
