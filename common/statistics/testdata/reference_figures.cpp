/*
 * Reads a case's columns and expected figures from text files and compares computed estimates with
 * those figures inside a test. One case name leads to both inputs: it is the stem of the column
 * file's name and the first field of its rows in the shared figures table. A test turns the
 * columns into summaries or spans, computes from them, and hands the results back under the
 * table's names.
 */
#include "common/statistics/testdata/reference_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korvo::testbench {
namespace {

std::ifstream OpenTestData(const std::string& name) {
  // Throwing here keeps a missing file apart from an empty one, since an unopened stream would
  // simply yield no lines.
  std::ifstream file(std::string(KORVO_STATISTICS_TESTDATA) + "/" + name);
  if (!file) throw std::runtime_error("no test data " + name);
  return file;
}

}  // namespace

std::vector<std::vector<real>> ReferenceColumns(const std::string& caseName) {
  std::ifstream file = OpenTestData(caseName + ".txt");
  std::vector<std::vector<real>> columns;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty()) continue;
    // A '#' line opens a column and its text is dropped, so one has to come before the first
    // number.
    if (line.front() == '#') {
      columns.emplace_back();
    } else {
      columns.back().push_back(std::stod(line));
    }
  }
  return columns;
}

std::map<std::string, real> ReferenceFigures(const std::string& caseName) {
  std::ifstream file = OpenTestData("figures.tsv");
  std::map<std::string, real> figures;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string name;
    std::string figure;
    std::string value;
    std::getline(fields, name, '\t');
    std::getline(fields, figure, '\t');
    std::getline(fields, value, '\t');
    // Only matching rows are parsed as numbers, and a repeated figure keeps its last value.
    if (name == caseName) figures[figure] = std::stod(value);
  }
  // A misspelled case stops here; an empty map would let the comparison loop pass without checking
  // anything.
  if (figures.empty()) throw std::runtime_error("no figures of " + caseName);
  return figures;
}

void ExpectReferenceFigures(const std::string& caseName, const ComputedFigures& computed, real relative,
                            const std::function<bool(const std::string&)>& checked, real absolute) {
  // The reference drives the loop, so a computed figure it lacks goes unnoticed. Failures are
  // recorded without stopping, and one run reports them together.
  for (const auto& [name, reference] : ReferenceFigures(caseName)) {
    if (checked && !checked(name)) continue;
    const auto figure = computed.find(name);
    if (figure == computed.end()) {
      ADD_FAILURE() << caseName << ": " << name << " not computed";
      continue;
    }
    if (!figure->second.HasValue()) {
      ADD_FAILURE() << caseName << ": " << name << " has no value";
      continue;
    }
    // With relative 1e-9 and absolute 1e-10, a reference of 250 allows 2.5e-7, while 0.001 would
    // allow 1e-12 and is widened to 1e-10.
    const real tolerance = std::max(reference == 0 ? relative : relative * std::fabs(reference), absolute);
    EXPECT_NEAR(figure->second.Value(), reference, tolerance) << caseName << ": " << name;
  }
}

void AddMeanInterval(ComputedFigures& computed, const std::string& name, const MeanInterval& figures) {
  // Insertion leaves an entry already held under the same name unchanged.
  computed.insert({{name + " mean", figures.mean},
                   {name + " sd", figures.standardDeviation},
                   {name + " ci low", figures.interval.low},
                   {name + " ci high", figures.interval.high}});
}

std::vector<ColumnSummary> GroupsOf(const std::vector<std::vector<real>>& columns) {
  std::vector<ColumnSummary> groups;
  for (const std::vector<real>& column : columns) groups.push_back(SummaryOfItems(column));
  return groups;
}

// The spans borrow the items, so the columns must outlive them and not be resized meanwhile.
std::vector<std::span<const real>> SpansOf(const std::vector<std::vector<real>>& columns) {
  return {columns.begin(), columns.end()};
}

}  // namespace korvo::testbench
