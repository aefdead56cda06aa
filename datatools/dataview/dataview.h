#pragma once

#include "common/report/program_session.h"

namespace korvo {

// The view of a data file: each column's items, mean, standard deviation, least, median
// and greatest value, a box plot of every column on one scale, and the items beyond the
// fences by column and item number; a page of columns at a time. It only reads the file.
void RunDataview(ProgramSession& session);

}  // namespace korvo
