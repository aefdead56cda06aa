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

// A figure a run shows twice: in its described results under one label and in its further
// results (after the "FURTHER RESULTS" line) under another; `magnitude` where the described
// result shows its size alone (|t|).
struct ShownTwice {
  std::string described;
  std::string further;
  bool magnitude = false;
};
// Each figure the same to the digits both show: the one with more digits rounded half away
// from zero to the other's. Where its dropped digits are exactly a half, the other may have
// been rounded from a value on either side of it, and both neighbours agree.
void ExpectBothBlocksAgree(const std::string& transcript, const std::vector<ShownTwice>& figures);

}  // namespace korvo::testbench
