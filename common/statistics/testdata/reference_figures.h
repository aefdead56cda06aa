#pragma once
// The reference figures of the further results and the data they were computed from, as
// the test data of this folder holds them (README beside them).

#include <map>
#include <string>
#include <vector>

#include "common/numbers/numbers.h"

namespace korvo::testbench {

// A case's data: its columns in order.
std::vector<std::vector<real>> ReferenceColumns(const std::string& caseName);

// A case's figures by name ("welch df", "tukey 2-1 ci low").
std::map<std::string, real> ReferenceFigures(const std::string& caseName);

}  // namespace korvo::testbench
