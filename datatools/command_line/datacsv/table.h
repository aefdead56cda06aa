#pragma once
// The columns of a CSV file as datacsv takes them: what the first line is, row names left
// out, missing values where a column ends or refused inside it, the wide and the long
// layout, and the bounds of a data file. Each refusal names its line and column.

#include <cstddef>
#include <string>
#include <vector>

#include "common/format/data_reader.h"
#include "common/format/layout.h"
#include "common/numbers/numbers.h"
#include "datatools/command_line/datacsv/command_line.h"

namespace korvo::datacsv {

inline constexpr std::size_t kMostItems = korvo::kMostItems;

struct Column {
  std::string label;  // its label, or its group's name in the long layout
  std::vector<real> values;
};

struct Table {
  std::vector<Column> columns;
  int labelsLine = 0;          // 0 without labels
  int indexNameLine = 0;       // pandas' line naming the row names, left out; 0 without
  bool rowNames = false;       // the first column held row names, left out
  std::size_t values = 0;
  std::size_t dropped = 0;     // missing cells (or pairs, or subjects) left out
  std::size_t subjects = 0;    // the long layout ordered by subject
};

// The columns of the CSV text, its cells refused (with the unconvertible exit code) at
// their place in `fileName`. With --pairs the two columns are the pairs' x and y.
Table ReadTable(ByteSource& source, const Command& command, const std::string& fileName);

}  // namespace korvo::datacsv
