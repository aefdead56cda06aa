#include "datatools/command_line/datacsv/csv.h"

namespace korvo::csv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kQuote = '"';

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Blanks around a cell; a tab is one only where it does not separate.
bool IsBlank(char c, char separator) { return (c == ' ' || c == kTab) && c != separator; }

bool AtEnd(const Reader& reader) { return reader.next >= reader.text.size(); }

char Current(const Reader& reader) { return reader.text[reader.next]; }

bool AtCellEnd(const Reader& reader) {
  return AtEnd(reader) || Current(reader) == reader.separator || IsLineEnd(Current(reader));
}

void SkipBlanks(Reader& reader) {
  while (!AtEnd(reader) && IsBlank(Current(reader), reader.separator)) ++reader.next;
}

// CR LF, LF or CR alone, as older editors write it: one line end.
void TakeLineEnd(Reader& reader) {
  if (Current(reader) == '\r' && reader.next + 1 < reader.text.size() && reader.text[reader.next + 1] == '\n') {
    ++reader.next;
  }
  ++reader.next;
  ++reader.line;
}

std::string ReadQuotedCell(Reader& reader, int column) {
  const int line = reader.line;
  ++reader.next;
  std::string cell;
  for (;;) {
    if (AtEnd(reader)) throw CsvError(line, column, "a quote that is never closed");
    const char c = Current(reader);
    if (c == kQuote) {
      ++reader.next;
      if (AtEnd(reader) || Current(reader) != kQuote) break;
    }
    if (IsLineEnd(c)) {
      const std::size_t start = reader.next;
      TakeLineEnd(reader);
      cell += reader.text.substr(start, reader.next - start);
      continue;
    }
    cell += Current(reader);
    ++reader.next;
  }
  SkipBlanks(reader);
  if (!AtCellEnd(reader)) throw CsvError(reader.line, column, "text after the closing quote of a cell");
  return cell;
}

std::string ReadCell(Reader& reader, int column) {
  SkipBlanks(reader);
  if (!AtEnd(reader) && Current(reader) == kQuote) return ReadQuotedCell(reader, column);
  const std::size_t start = reader.next;
  while (!AtCellEnd(reader)) ++reader.next;
  std::size_t end = reader.next;
  while (end > start && IsBlank(reader.text[end - 1], reader.separator)) --end;
  return std::string(reader.text.substr(start, end - start));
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

}  // namespace

char DetectSeparator(std::string_view text, bool decimalComma) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  bool quoted = false;
  bool semicolon = false;
  for (char c : text) {
    if (c == kQuote) quoted = !quoted;
    if (quoted) continue;
    if (IsLineEnd(c)) break;
    if (c == kTab) return kTab;
    semicolon = semicolon || c == ';';
  }
  // Without a tab or a semicolon the line is comma-separated or a single column.
  return semicolon || decimalComma ? ';' : ',';
}

Reader StartReading(std::string_view text, char separator) {
  Reader reader{text, separator};
  if (text.starts_with(kByteOrderMark)) reader.next = kByteOrderMark.size();
  return reader;
}

bool ReadRecord(Reader& reader, Record& record) {
  if (AtEnd(reader)) return false;
  record.line = reader.line;
  record.cells.clear();
  for (;;) {
    record.cells.push_back(ReadCell(reader, static_cast<int>(record.cells.size()) + 1));
    if (AtEnd(reader)) return true;
    if (Current(reader) != reader.separator) {
      TakeLineEnd(reader);
      return true;
    }
    ++reader.next;
  }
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
