#pragma once
// The test that each figure a program shows is the reference figure rounded to the digits
// shown.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers/numbers.h"

namespace korvo::testbench {

// Each label's figure as the reference of its name rounded to the digits shown; a label
// not shown, or a reference not there, fails. Where the reference itself is good only to
// `referenceError` (absolute), a figure shown with more digits than that may differ from it
// by the error and half a unit of its last digit.
using LabelsOfFigures = std::vector<std::pair<std::string, std::string>>;  // label, figure name
void ExpectShownAsReference(const std::map<std::string, std::string>& shown,
                            const std::map<std::string, real>& reference, const LabelsOfFigures& labels,
                            real referenceError = 0);

}  // namespace korvo::testbench
