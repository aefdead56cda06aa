#pragma once
// What the cells of a CSV file hold: a number, text, nothing, or a number that datacsv
// will not guess at; and the refusal of a cell, naming its line and column.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/numbers/numbers.h"
#include "datatools/command_line/datacsv/csv.h"

namespace korvo::datacsv {

// GroupedOrDecimal: a comma followed by three digits, as in 1,200: thousands grouped or a
// decimal comma, 1200 or 1.2.
enum class CellKind { Empty, Number, Text, DecimalComma, GroupedOrDecimal, DecimalPoint, BeyondRange };

struct CellValue {
  CellKind kind = CellKind::Empty;
  real value = 0;
};

// Without decimal commas a comma makes no number, and with them a point makes none:
// either reading of such a cell would be a guess.
CellValue Classify(std::string_view cell, bool decimalComma);

// "No value", as R (NA) and spreadsheets and pandas (an empty cell) write it.
bool IsMissing(std::string_view cell);

// A cell as a message quotes it: what a terminal cannot show as '?', a long one cut.
std::string Shown(std::string_view cell);

// Throws csv::CsvError at the cell (`column` counted from 0).
[[noreturn]] void RefuseCell(const csv::Record& record, std::size_t column, const std::string& what);

// The number in the cell, 0 for an empty one; anything else refused, saying why.
real ValueOf(const csv::Record& record, std::size_t column, bool decimalComma);

}  // namespace korvo::datacsv
