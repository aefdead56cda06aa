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
  // The value last read as its text wrote it, digits * 10^power (digits 0 where that is not
  // known): the analyses form their distances from them, and a copy its data form.
  bool lastNegative = false;
  std::uint64_t lastDigits = 0;
  int lastPower = 0;
};

// The next value; 0 from the end-of-file mark or the physical end on. A value that is no
// number of the range of real ends the program with the invalid-number report.
real ReadDataValue(DataReader& reader);
// The bytes of a value that was written exactly in the data form, which a copy of it to a new
// file takes as they are. Only a copy keeps them: a reading for the analyses pays nothing.
struct DataFormBytes {
  bool kept = false;
  std::array<char, 17> bytes{};
};
real ReadDataValueForCopy(DataReader& reader, DataFormBytes& form);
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
// A count already rounded, held in 16 bits, or the program ended as ReadDataCount ends it.
std::int16_t SixteenBitCountOf(const DataReader& reader, real rounded);
// True when no value is left before the end-of-file mark or the physical end: the next one
// would read as 0.
bool AtEndOfData(DataReader& reader);

}  // namespace korvo
