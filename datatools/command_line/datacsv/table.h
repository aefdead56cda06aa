#pragma once
// The columns of a CSV file as datacsv takes them: labels on the first line or none,
// columns that end at their first empty cell, and the bounds of a data file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers/numbers.h"
#include "datatools/command_line/datacsv/command_line.h"

namespace korvo::datacsv {

inline constexpr std::size_t kMostItems = 32767;

struct Column {
  std::vector<real> values;
  int firstLine = 0;  // of its label or first value
  int endLine = 0;    // of its first empty cell; 0 while it goes on
};

struct Table {
  std::vector<Column> columns;
  int labelsLine = 0;  // 0 without labels
  std::size_t values = 0;
};

// The columns of the CSV text, its cells refused (with the unconvertible exit code) at
// their place in `fileName`.
Table ReadTable(std::string_view text, const Command& command, const std::string& fileName);

// Two columns of equal length; the place named is where the first that does not fit starts
// or ends.
void CheckPairs(const Table& table, const std::string& fileName);

}  // namespace korvo::datacsv
