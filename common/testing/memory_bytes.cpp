/*
 * Feeds a data reader from strings in memory, either chunk by chunk or as an endless repetition.
 * ReadBytes chooses between the two by repeated_ and totals the bytes given, while offset_ keeps
 * the place between calls.
 */
#include "common/testing/memory_bytes.h"

#include <algorithm>
#include <cstring>

#include "common/datafile/datafile.h"

namespace korvo::testbench {

// The size must be above 0, or the loop would not advance. Five bytes at size 2 give chunks of 2,
// 2 and 1.
std::unique_ptr<MemoryBytes> MemoryBytes::InPiecesOf(std::string_view bytes, std::size_t size) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < bytes.size(); at += size) pieces.emplace_back(bytes.substr(at, size));
  return std::make_unique<MemoryBytes>(std::move(pieces));
}

std::unique_ptr<MemoryBytes> MemoryBytes::Repeated(std::string bytes) {
  auto source = std::make_unique<MemoryBytes>(std::vector<std::string>{std::move(bytes)});
  source->repeated_ = true;
  return source;
}

std::size_t MemoryBytes::ReadBytes(std::span<char> buffer) {
  const std::size_t count = repeated_ ? ReadRepeated(buffer) : ReadChunk(buffer);
  bytesGiven += count;
  return count;
}

std::size_t MemoryBytes::ReadChunk(std::span<char> buffer) {
  if (ended_) ++readsAfterEnd;
  if (chunk_ == chunks_.size()) {
    ended_ = true;
    return 0;
  }
  const std::string& chunk = chunks_[chunk_];
  const std::size_t count = std::min(buffer.size(), chunk.size() - offset_);
  std::memcpy(buffer.data(), chunk.data() + offset_, count);
  offset_ += count;
  // An empty chunk passes here too, as 0 equals its size: it gives one read of 0 bytes, and the
  // next read goes on with the chunk after it.
  if (offset_ == chunk.size()) {
    ++chunk_;
    offset_ = 0;
  }
  ended_ = count == 0;
  return count;
}

std::size_t MemoryBytes::ReadRepeated(std::span<char> buffer) {
  const std::string& bytes = chunks_.front();
  // Without this return the loop below would copy nothing and take a remainder by 0.
  if (bytes.empty()) return 0;
  std::size_t count = 0;
  while (count < buffer.size()) {
    const std::size_t piece = std::min(buffer.size() - count, bytes.size() - offset_);
    std::memcpy(buffer.data() + count, bytes.data() + offset_, piece);
    count += piece;
    // Wraps to the start: "abc" into a buffer of 5 gives "abcab" and leaves offset_ at 2.
    offset_ = (offset_ + piece) % bytes.size();
  }
  return count;
}

DataReader ReaderOf(std::string_view bytes, const std::string& name) {
  return DataReader(std::make_unique<MemoryBytes>(bytes), name);
}

std::string DataLines(std::initializer_list<real> values) { return DataLines(std::span(values.begin(), values.size())); }

std::string DataLines(std::span<const real> values) {
  std::string text;
  for (const real value : values) text += DataForm(value) + "\r\n";
  return text;
}

}  // namespace korvo::testbench
