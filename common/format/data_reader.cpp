#include "common/format/data_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "common/system/ending.h"
#include "common/system/io_sizes.h"
#include "common/system/shown_text.h"
#include "common/system/signal_notes.h"

namespace korvo {
namespace {

constexpr std::size_t kNumberLimit = 64;
constexpr int kEndOfFileMark = 26;
constexpr int kPhysicalEnd = -1;

// The bytes of a file open for reading, straight from the system in the reader's chunks.
class DescriptorBytes final : public ByteSource {
 public:
  DescriptorBytes(int descriptor, std::string name) : descriptor_(descriptor), name_(std::move(name)) {}

  std::size_t ReadBytes(std::span<char> buffer) override {
    for (;;) {
      // A file of many separators is read for a long time without a key or a screen write.
      CheckSignalNotes();
      const ssize_t count = read(descriptor_, buffer.data(), buffer.size());
      if (count >= 0) return static_cast<std::size_t>(count);
      if (errno != EINTR) EndProgram(Failure::FileOperation, "reading " + name_ + ": " + std::strerror(errno));
    }
  }

 private:
  int descriptor_;
  std::string name_;
};

bool Refill(DataReader& reader) {
  if (reader.physicalEnd) return false;
  if (!reader.source) {
    reader.physicalEnd = true;
    return false;
  }
  if (!reader.buffer) reader.buffer = std::make_unique_for_overwrite<char[]>(kReadChunkSize);
  reader.next = 0;
  reader.filled = reader.source->ReadBytes({reader.buffer.get(), kReadChunkSize});
  // Once ended, the data stay ended: a file growing while it is read adds nothing.
  reader.physicalEnd = reader.filled == 0;
  return !reader.physicalEnd;
}

// The next byte without taking it; kPhysicalEnd after the last one.
int PeekByte(DataReader& reader) {
  if (reader.next == reader.filled && !Refill(reader)) return kPhysicalEnd;
  return static_cast<unsigned char>(reader.buffer[reader.next]);
}

bool IsEndOfData(int byte) { return byte == kPhysicalEnd || byte == kEndOfFileMark; }

// Takes the bytes 0 to 32 but the mark; the next byte after them, not taken. A scan within
// the buffer, as a file may hold gigabytes of blanks or NULs.
int SkipSeparators(DataReader& reader) {
  for (;;) {
    const char* const start = reader.buffer.get();
    const char* byte = start + reader.next;
    const char* const end = start + reader.filled;
    while (byte != end && static_cast<unsigned char>(*byte) <= 32 && *byte != kEndOfFileMark) ++byte;
    reader.next = static_cast<std::size_t>(byte - start);
    if (byte != end) return static_cast<unsigned char>(*byte);
    if (!Refill(reader)) return kPhysicalEnd;
  }
}

// A line ends in LF, or in CR alone as older editors write it; the LF of a CR LF is then
// one of the separators the next value skips. A scan within the buffer, as SkipSeparators.
void SkipRestOfLine(DataReader& reader) {
  for (;;) {
    const char* const start = reader.buffer.get();
    const char* byte = start + reader.next;
    const char* const end = start + reader.filled;
    while (byte != end && *byte != '\n' && *byte != '\r' && *byte != kEndOfFileMark) ++byte;
    reader.next = static_cast<std::size_t>(byte - start);
    if (byte != end) {
      if (*byte != kEndOfFileMark) ++reader.next;
      return;
    }
    if (!Refill(reader)) return;
  }
}

// The bytes of a number, at most kNumberLimit of them; the reader stands after them. The
// text is in the buffer while it lies in it whole, else in `copy`.
std::string_view TakeNumber(DataReader& reader, char (&copy)[kNumberLimit]) {
  const char* const start = reader.buffer.get() + reader.next;
  const char* const end = reader.buffer.get() + reader.filled;
  const char* stop = start;
  while (stop != end && static_cast<unsigned char>(*stop) > 32) ++stop;
  if (stop != end) {
    reader.next += static_cast<std::size_t>(stop - start);
    return {start, std::min(static_cast<std::size_t>(stop - start), kNumberLimit)};
  }
  std::size_t length = 0;
  for (int byte = PeekByte(reader); byte > 32; byte = PeekByte(reader)) {
    if (length < kNumberLimit) copy[length++] = static_cast<char>(byte);
    ++reader.next;
  }
  return {copy, length};
}

[[noreturn]] void EndByInvalidNumber(const DataReader& reader, std::string_view what) {
  EndProgram(Failure::InvalidNumber, std::string(what) + " in file " + reader.name);
}

// A number that lies whole in the buffer, ended there by a byte 0 to 32, taken as it is read
// when ParseLeadingReal can decide it; the reader then stands after its line. False leaves
// the number to the steps that take anything.
// Made twice, with the bytes kept and without: the analyses' reading does not test for them.
template <bool kKeepsForm>
bool TakeCommonNumber(DataReader& reader, real& value, DataFormBytes* form) {
  const std::string_view rest(reader.buffer.get() + reader.next, reader.filled - reader.next);
  const auto number = ParseLeadingReal(rest);
  if (!number || number->length >= rest.size() || number->length > kNumberLimit) return false;
  const auto after = static_cast<unsigned char>(rest[number->length]);
  if (after > 32) return false;
  reader.lastNegative = number->value < 0;
  reader.lastDigits = number->digits;
  reader.lastPower = number->power;
  if (kKeepsForm && number->inDataForm) {
    const bool negative = rest[0] == '-';
    form->kept = true;
    form->bytes[0] = negative ? '-' : ' ';
    std::memcpy(form->bytes.data() + 1, rest.data() + (negative ? 1 : 0), form->bytes.size() - 1);
  }
  reader.next += number->length;
  if (after == '\n' || after == '\r') {
    // The LF of a CR LF with it, as the next value would skip it among the separators.
    ++reader.next;
    if (after == '\r' && reader.next < reader.filled && reader.buffer[reader.next] == '\n') ++reader.next;
  } else {
    SkipRestOfLine(reader);
  }
  value = number->value;
  return true;
}

}  // namespace

std::unique_ptr<ByteSource> BytesOfDescriptor(int descriptor, std::string name) {
  return std::make_unique<DescriptorBytes>(descriptor, std::move(name));
}

DataReader::DataReader(std::unique_ptr<ByteSource> from, std::string named)
    : source(std::move(from)), name(std::move(named)) {}

namespace {

// The number is parsed before the rest of its line is skipped, which may refill the buffer
// it lies in.
template <bool kKeepsForm>
real ReadValue(DataReader& reader, DataFormBytes* form) {
  reader.lastDigits = 0;
  if (IsEndOfData(SkipSeparators(reader))) return 0;
  if (real value = 0; TakeCommonNumber<kKeepsForm>(reader, value, form)) return value;
  char copy[kNumberLimit];
  const std::string_view text = TakeNumber(reader, copy);
  const auto value = ParseReal(text);
  if (!value) EndByInvalidNumber(reader, "\"" + ShownText(text, ShownCharacters::kPlainAscii) + "\"");
  // The digits of a value the common steps leave, as far as 64 bits hold them; a value read
  // as 0 keeps none, so that a copy writes it as 0.
  if (const auto decimal = DecimalDigitsOf(text); decimal && *value != 0) {
    reader.lastNegative = decimal->negative;
    reader.lastDigits = decimal->digits;
    reader.lastPower = decimal->power;
  }
  SkipRestOfLine(reader);
  return *value;
}

}  // namespace

real ReadDataValue(DataReader& reader) { return ReadValue<false>(reader, nullptr); }

real ReadDataValueForCopy(DataReader& reader, DataFormBytes& form) {
  form.kept = false;
  return ReadValue<true>(reader, &form);
}

std::int16_t SixteenBitCountOf(const DataReader& reader, real rounded) {
  if (rounded < INT16_MIN || rounded > INT16_MAX) {
    EndByInvalidNumber(reader, "the count " + FormatFixed(rounded, 0, 0));
  }
  return static_cast<std::int16_t>(rounded);
}

std::int16_t ReadDataCount(DataReader& reader) { return SixteenBitCountOf(reader, std::round(ReadDataValue(reader))); }

bool AtEndOfData(DataReader& reader) { return IsEndOfData(SkipSeparators(reader)); }

}  // namespace korvo
