#pragma once
// What the data file utilities share: values copied from a source to a new file in step
// with the reading, so that no column is ever held in memory.

#include <functional>

#include "common/datafile/datafile.h"

namespace korvo {

// Reads `count` values from `source` and writes each to `target` as it is read; nothing for
// a count of 0 or less.
void CopyValues(DataSource& source, NewDataFile& target, int count);

// The same, calling `echo` with each value's position (from 1) and the value before it is
// written.
void CopyValues(DataSource& source, NewDataFile& target, int count,
                const std::function<void(int position, real value)>& echo);

}  // namespace korvo
