#pragma once
// The reference figures of the further results and the data they were computed from, as
// the test data of this folder holds them (README beside them).

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/numbers/numbers.h"
#include "common/statistics/estimate.h"
#include "common/statistics/mean_interval.h"

namespace korvo::testbench {

// A case's data: its columns in order.
std::vector<std::vector<real>> ReferenceColumns(const std::string& caseName);

// A case's figures by name ("welch df", "tukey 2-1 ci low").
std::map<std::string, real> ReferenceFigures(const std::string& caseName);

// The figures computed for a case, by the reference's names.
using ComputedFigures = std::map<std::string, Estimate>;

// Every reference figure of the case against the one computed, to `relative` of the
// reference (absolutely where the reference is 0); a reference figure not computed, or
// computed without a value, fails.
// Only the figures whose names `checked` accepts, where it is given; no tolerance below
// `absolute`, for figures the reference itself holds only to so many places.
void ExpectReferenceFigures(const std::string& caseName, const ComputedFigures& computed, real relative,
                            const std::function<bool(const std::string&)>& checked = {}, real absolute = 0);

// A column's mean, SD and interval as "<name> mean", "<name> sd", "<name> ci low" and
// "<name> ci high".
void AddMeanInterval(ComputedFigures& computed, const std::string& name, const MeanInterval& figures);

// The columns' summaries, for the functions that take groups.
std::vector<ColumnSummary> GroupsOf(const std::vector<std::vector<real>>& columns);

// The columns as spans, for the functions that take groups of items.
std::vector<std::span<const real>> SpansOf(const std::vector<std::vector<real>>& columns);

}  // namespace korvo::testbench
