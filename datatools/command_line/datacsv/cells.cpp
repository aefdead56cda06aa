/*
 * Sorts the text of a cell into a kind and turns it into a number or into an error that names the
 * line, the column and the reason. Classify looks at the comma and the point first, because
 * whether they are allowed depends on decimalComma, and parses the text after that. ValueOf
 * returns a value for numbers and empty cells and sends the other kinds to RefuseCell, each with
 * its own advice.
 */
#include "datatools/command_line/datacsv/cells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "datatools/command_line/datacsv/manual.h"

namespace korvo::datacsv {
namespace {

constexpr std::size_t kShownCell = 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithPoint(std::string_view cell) {
  std::string text(cell);
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// The number syntax with a magnitude beyond the range of real: a value too small reads as 0.
bool IsBeyondRange(std::string_view text) {
  // from_chars accepts no leading plus, and the sign does not matter for a check of magnitude.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  // Asking for a digit or a point here keeps out "inf" and "nan", which from_chars would read as
  // values.
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return false;
  if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "1-2" is read only in part and
  // is not a number.
  if (end != text.data() + text.size()) return false;
  // "1e999" is too large even for a double and sets the error; 1.8e38 fits a double but lies above
  // kLargestReal.
  return error == std::errc::result_out_of_range || (error == std::errc{} && std::fabs(value) > kLargestReal);
}

bool IsNumberLike(std::string_view text) { return ParseReal(text).has_value() || IsBeyondRange(text); }

// One to three digits, not a lone 0, then a comma and three digits: the form of a number
// with its thousands grouped.
bool IsGroupedForm(std::string_view cell) {
  if (!cell.empty() && (cell.front() == '+' || cell.front() == '-')) cell.remove_prefix(1);
  const std::size_t comma = cell.find(',');
  // For "1,200" the comma is at 1 and the size is 1 + 4. A cell without a comma gives npos, which
  // is above 3 and fails too, and "1,200,300" fails on its size.
  if (comma == 0 || comma > 3 || cell.size() != comma + 4 || (comma == 1 && cell.front() == '0')) return false;
  return std::all_of(cell.begin(), cell.begin() + static_cast<std::ptrdiff_t>(comma), IsDigit) &&
         std::all_of(cell.begin() + static_cast<std::ptrdiff_t>(comma) + 1, cell.end(), IsDigit);
}

std::string WithoutComma(std::string_view cell) {
  std::string text(cell);
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return text;
}

}  // namespace

// Classify gives the kind Empty to an empty cell only, so a caller that also takes NA as missing
// has to ask here first.
bool IsMissing(std::string_view cell) { return cell.empty() || cell == "NA"; }

CellValue Classify(std::string_view cell, bool decimalComma) {
  if (cell.empty()) return {};
  const std::string withPoint = WithPoint(cell);
  const bool hasComma = cell.find(',') != std::string_view::npos;
  const bool hasPoint = cell.find('.') != std::string_view::npos;
  // This has to come before the next test: with its comma made a point, "1,200" also reads as the
  // number 1.200 and would pass for a plain decimal comma.
  if (!decimalComma && hasComma && IsGroupedForm(cell)) return {CellKind::GroupedOrDecimal};
  if (!decimalComma && hasComma) return {IsNumberLike(withPoint) ? CellKind::DecimalComma : CellKind::Text};
  if (decimalComma && hasPoint) return {IsNumberLike(withPoint) ? CellKind::DecimalPoint : CellKind::Text};
  if (const auto value = ParseReal(withPoint)) return {CellKind::Number, *value};
  return {IsBeyondRange(withPoint) ? CellKind::BeyondRange : CellKind::Text};
}

std::string Shown(std::string_view cell) {
  // The cell is cut before it is escaped, so the limit counts bytes of the cell itself; one of
  // exactly 40 bytes is shown whole.
  return Quoted(Escaped(cell.substr(0, kShownCell)) + (cell.size() > kShownCell ? "..." : ""));
}

[[noreturn]] void RefuseCell(const csv::Record& record, std::size_t column, const std::string& what) {
  throw csv::CsvError(record.line, static_cast<int>(column) + 1, what);
}

real ValueOf(const csv::Record& record, std::size_t column, bool decimalComma) {
  // The index is not checked, so the column must exist in this record.
  const std::string& cell = record.cells[column];
  const CellValue value = Classify(cell, decimalComma);
  switch (value.kind) {
    case CellKind::Number:
    case CellKind::Empty:
      return value.value;
    case CellKind::DecimalComma:
      RefuseCell(record, column, Shown(cell) + " has a decimal comma: give --decimal-comma to read it as " +
                                     WithPoint(cell));
    case CellKind::GroupedOrDecimal:
      RefuseCell(record, column, Shown(cell) + " is " + WithoutComma(cell) + " with its thousands grouped or " +
                                     WithPoint(cell) + " with a decimal comma, and datacsv guesses neither: write "
                                     "numbers without grouping, or give --decimal-comma if the commas are decimal");
    case CellKind::DecimalPoint:
      RefuseCell(record, column, Shown(cell) + " has a decimal point, and --decimal-comma reads decimal commas only");
    case CellKind::BeyondRange:
      RefuseCell(record, column, Shown(cell) + " is beyond the range of a data file (magnitudes up to 1.7E38)");
    // Text leaves the switch for the message below; the other refusals need no break because
    // RefuseCell does not return.
    case CellKind::Text:
      break;
  }
  // "5 kg" gets the hint about the separator, "x" does not.
  const bool blanks = cell.find_first_of(" \t") != std::string::npos;
  RefuseCell(record, column,
             Shown(cell) + " is not a number" + (blanks ? ": if blanks separate the cells, give --separator space" : ""));
}

}  // namespace korvo::datacsv
