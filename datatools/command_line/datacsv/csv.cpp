#include "datatools/command_line/datacsv/csv.h"

#include <span>
#include <utility>

#include "common/system/io_sizes.h"

namespace korvo::csv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kQuote = '"';

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

bool SplitByBlanks(const Reader& reader) { return reader.separator == kBlanks; }

// Blanks around a cell; a tab is one only where it does not separate.
bool IsBlank(const Reader& reader, char c) {
  return (c == ' ' || c == kTab) && (SplitByBlanks(reader) || c != reader.separator);
}

// The programs stop reading at a DOS end-of-file mark that ends the text; one with bytes
// after it is a byte like any other.
constexpr char kEndMark = '\x1A';

// More bytes after those held; false at the end of the source. A last byte that is an end
// mark is held back until the source says whether anything follows it.
bool Refill(Reader& reader) {
  while (!reader.ended) {
    const std::size_t held = reader.buffer.size();
    reader.buffer.resize(held + kReadChunkSize);
    const std::size_t count = reader.source->ReadBytes(std::span<char>(reader.buffer).subspan(held));
    reader.buffer.resize(held + count);
    reader.ended = count == 0;
    if (reader.ended) break;
    if (std::exchange(reader.heldEndMark, false)) reader.buffer.insert(held, 1, kEndMark);
    if (reader.buffer.back() == kEndMark) {
      reader.buffer.pop_back();
      reader.heldEndMark = true;
    }
    if (reader.buffer.size() > held) return true;
  }
  return false;
}

bool AtEnd(Reader& reader) { return reader.next >= reader.buffer.size() && !Refill(reader); }

char Current(const Reader& reader) { return reader.buffer[reader.next]; }

bool AtCellEnd(Reader& reader) {
  if (AtEnd(reader)) return true;
  const char c = Current(reader);
  return IsLineEnd(c) || (SplitByBlanks(reader) ? IsBlank(reader, c) : c == reader.separator);
}

// True when blanks were skipped.
bool SkipBlanks(Reader& reader) {
  const std::size_t start = reader.next;
  while (!AtEnd(reader) && IsBlank(reader, Current(reader))) ++reader.next;
  return reader.next != start;
}

// CR LF, LF or CR alone, as older editors write it: one line end.
void TakeLineEnd(Reader& reader) {
  const bool carriageReturn = Current(reader) == '\r';
  ++reader.next;
  if (carriageReturn && !AtEnd(reader) && Current(reader) == '\n') ++reader.next;
  ++reader.line;
}

void CheckRecordLength(const Reader& reader, int line, int column) {
  if (reader.next > kLongestRecord) {
    throw CsvError(line, column, "a line of more than " + std::to_string(kLongestRecord) + " bytes");
  }
}

std::string ReadQuotedCell(Reader& reader, int line, int column) {
  const int quoteLine = reader.line;
  ++reader.next;
  std::string cell;
  for (;;) {
    CheckRecordLength(reader, line, column);
    if (AtEnd(reader)) throw CsvError(quoteLine, column, "a quote that is never closed");
    const char c = Current(reader);
    if (c == kQuote) {
      ++reader.next;
      if (AtEnd(reader) || Current(reader) != kQuote) break;
    }
    if (IsLineEnd(c)) {
      cell += c;
      TakeLineEnd(reader);
      if (c == '\r' && reader.buffer[reader.next - 1] == '\n') cell += '\n';
      continue;
    }
    cell += Current(reader);
    ++reader.next;
  }
  const bool blanks = !SplitByBlanks(reader) && SkipBlanks(reader);
  if (!AtCellEnd(reader)) {
    throw CsvError(reader.line, column,
                   blanks ? "text after the closing quote of a cell and a blank: if blanks separate the cells, "
                            "give --separator space"
                          : "text after the closing quote of a cell");
  }
  return cell;
}

std::string ReadUnquotedCell(Reader& reader, int line, int column) {
  const std::size_t start = reader.next;
  while (!AtCellEnd(reader)) {
    ++reader.next;
    CheckRecordLength(reader, line, column);
  }
  std::size_t end = reader.next;
  while (end > start && IsBlank(reader, reader.buffer[end - 1])) --end;
  return reader.buffer.substr(start, end - start);
}

void ReadCell(Reader& reader, Record& record) {
  const int column = static_cast<int>(record.cells.size()) + 1;
  CheckRecordLength(reader, record.line, column);
  SkipBlanks(reader);
  const bool quoted = !AtEnd(reader) && Current(reader) == kQuote;
  record.cells.push_back(quoted ? ReadQuotedCell(reader, record.line, column)
                                : ReadUnquotedCell(reader, record.line, column));
  record.quoted.push_back(quoted);
}

// After a cell: true when another cell of the record follows.
bool TakeSeparator(Reader& reader) {
  if (SplitByBlanks(reader)) SkipBlanks(reader);
  if (AtEnd(reader)) return false;
  if (IsLineEnd(Current(reader))) {
    TakeLineEnd(reader);
    return false;
  }
  if (!SplitByBlanks(reader)) ++reader.next;
  return true;
}

bool NeedsQuotes(std::string_view cell, char separator) {
  for (char c : cell) {
    if (c == separator || c == kQuote || IsLineEnd(c)) return true;
  }
  return false;
}

std::string Quoted(std::string_view cell) {
  std::string quoted(1, kQuote);
  for (char c : cell) {
    if (c == kQuote) quoted += kQuote;
    quoted += c;
  }
  return quoted + kQuote;
}

// Holds the first line whole, or as much of it as a record may take.
std::string_view FirstLine(Reader& reader) {
  bool quoted = false;
  for (std::size_t at = reader.next;; ++at) {
    if (at >= reader.buffer.size() && (at > kLongestRecord || !Refill(reader))) break;
    const char c = reader.buffer[at];
    if (c == kQuote) quoted = !quoted;
    if (!quoted && IsLineEnd(c)) break;
  }
  return std::string_view(reader.buffer).substr(reader.next);
}

}  // namespace

Reader StartReading(ByteSource& source) {
  Reader reader;
  reader.source = &source;
  while (reader.buffer.size() < kByteOrderMark.size() && Refill(reader)) {
  }
  if (std::string_view(reader.buffer).starts_with(kByteOrderMark)) reader.next = kByteOrderMark.size();
  return reader;
}

char DetectSeparator(Reader& reader, bool decimalComma) {
  bool quoted = false;
  bool semicolon = false;
  for (char c : FirstLine(reader)) {
    if (c == kQuote) quoted = !quoted;
    if (quoted) continue;
    if (IsLineEnd(c)) break;
    if (c == kTab) return kTab;
    semicolon = semicolon || c == ';';
  }
  // Without a tab or a semicolon the line is comma-separated or a single column.
  return semicolon || decimalComma ? ';' : ',';
}

bool ReadRecord(Reader& reader, Record& record) {
  reader.buffer.erase(0, reader.next);
  reader.next = 0;
  if (AtEnd(reader)) return false;
  record.line = reader.line;
  record.cells.clear();
  record.quoted.clear();
  do {
    ReadCell(reader, record);
  } while (TakeSeparator(reader));
  return true;
}

std::string WriteRecord(const std::vector<std::string>& cells, char separator) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += separator;
    line += NeedsQuotes(cells[i], separator) ? Quoted(cells[i]) : cells[i];
  }
  return line + "\r\n";
}

}  // namespace korvo::csv
