#pragma once
// Data in memory for the tests, the fuzz targets and the benchmarks: a byte source for the
// data reader, and values in the data form as a file holds them.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/format/data_reader.h"
#include "common/numbers/numbers.h"

namespace korvo::testbench {

// Bytes handed over in the chunks given, each in as many reads as the buffer asks, as a pipe
// or a file read in pieces would; an empty chunk is a physical end.
class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::string_view bytes) : chunks_{std::string(bytes)} {}
  explicit MemoryBytes(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}
  // The bytes cut into chunks of `size`.
  static std::unique_ptr<MemoryBytes> InPiecesOf(std::string_view bytes, std::size_t size);
  // The bytes over and over without an end, each read filling the buffer.
  static std::unique_ptr<MemoryBytes> Repeated(std::string bytes);

  std::size_t ReadBytes(std::span<char> buffer) override;

  // How often the source was read again after a read had found its end.
  int readsAfterEnd = 0;
  // How many bytes the reads have handed over.
  std::size_t bytesGiven = 0;

 private:
  std::size_t ReadChunk(std::span<char> buffer);
  std::size_t ReadRepeated(std::span<char> buffer);

  std::vector<std::string> chunks_;
  bool repeated_ = false;
  bool ended_ = false;
  std::size_t chunk_ = 0;
  std::size_t offset_ = 0;
};

// A reader of the bytes under a file's name.
DataReader ReaderOf(std::string_view bytes, const std::string& name = "IN.DAT");

// Values in the data form, one to a line ended by CR LF, as the programs write them.
std::string DataLines(std::initializer_list<real> values);
std::string DataLines(std::span<const real> values);

}  // namespace korvo::testbench
