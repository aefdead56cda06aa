/*
 * Keeps the worst samples of each row of a sweep and writes them as a Markdown table or as
 * initializer lines for test tables. Samples and merged rows pass through the same comparison, so
 * the way a sweep is split between threads leaves the result unchanged. Both outputs take their
 * figures from BoundText, so a printed bound is not below the error it stands for.
 */
#include "tools/accuracy/error_table.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace korvo::accuracy {
namespace {

// Equal errors keep the smallest point, so the table does not depend on the order in
// which the threads of a sweep finish.
bool IsWorse(double error, const Sample& sample, const Worst& worst) {
  // An empty slot holds -1, so the first error of 0 or more replaces it. A NaN error is not
  // greater than anything and leaves the slot alone.
  if (error != worst.error) return error > worst.error;
  return std::tie(sample.first, sample.second, sample.x) <
         std::tie(worst.at.first, worst.at.second, worst.at.x);
}

void Keep(Worst& worst, double error, const Sample& sample) {
  if (IsWorse(error, sample, worst)) worst = {error, sample};
}

std::string Cells(const Worst& worst, const SampleWriting& writing) {
  // The text ends in a separator and an empty "at" cell, so the row keeps its number of columns.
  if (worst.error < 0) return "no exact value there | ";
  return BoundText(worst.error) + " | " + writing.where(worst.at);
}

double AbsoluteError(const Sample& s) { return std::fabs(s.shown - s.exact); }
// The division needs an exact value above 0; AddSample calls this only inside the tails, from 1e-4
// up.
double RelativeError(const Sample& s) { return std::fabs(s.shown - s.exact) / s.exact; }

std::string TestPoint(const Sample& sample, double bound, const ErrorRow& row) {
  return "    {" + row.writing.initializer(sample) + ", " + BoundText(bound) + "},  // " + row.program +
         ", " + row.range + "\n";
}

std::string TestPoint(const Worst& worst, const ErrorRow& row) {
  if (worst.error < 0) return "";
  return TestPoint(worst.at, worst.error, row);
}

// The member pointer picks which of a row's worst slots is listed; rows where that slot is empty
// add no line.
std::string TestPointList(const std::vector<ErrorRow>& rows, Worst ErrorRow::*worst, const char* title) {
  std::string list = std::string("  // ") + title + "\n";
  for (const ErrorRow& row : rows) list += TestPoint(row.*worst, row);
  return list;
}

}  // namespace

// Both tail ranges include their ends, so an exact value of 0.001 counts in both.
void AddSample(ErrorRow& row, const Sample& sample) {
  Keep(row.absolute, AbsoluteError(sample), sample);
  if (sample.exact >= kTailFrom && sample.exact <= kTailTo) {
    Keep(row.tailAbsolute, AbsoluteError(sample), sample);
    Keep(row.relative, RelativeError(sample), sample);
  }
  if (sample.exact >= kFarTailFrom && sample.exact <= kFarTailTo) {
    Keep(row.farTailRelative, RelativeError(sample), sample);
  }
}

// Rows are paired by position, so both lists must hold the same ranges in the same order. An empty
// slot in from, with its error of -1, replaces nothing.
void MergeRows(std::vector<ErrorRow>& into, const std::vector<ErrorRow>& from) {
  for (std::size_t i = 0; i < into.size() && i < from.size(); ++i) {
    Keep(into[i].absolute, from[i].absolute.error, from[i].absolute.at);
    Keep(into[i].tailAbsolute, from[i].tailAbsolute.error, from[i].tailAbsolute.at);
    Keep(into[i].relative, from[i].relative.error, from[i].relative.at);
    Keep(into[i].farTailRelative, from[i].farTailRelative.error, from[i].farTailRelative.at);
  }
}

std::string BoundText(double error) {
  // Zero has no logarithm, so it is answered first.
  if (error == 0) return "0";
  // Two digits from the leading one, rounded up; the text is raised once more should its
  // decimal reading fall below the error.
  const int exponent = static_cast<int>(std::floor(std::log10(error))) - 1;
  // For 0.01234 the exponent is -3, and 12.34 is raised to 13, which gives 0.013.
  double digits = std::ceil(error / std::pow(10.0, exponent));
  for (;;) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", digits * std::pow(10.0, exponent));
    if (std::strtod(text, nullptr) >= error) return text;
    digits += 1;
  }
}

std::string ShortestText(double value) {
  char text[32];
  // to_chars writes no closing zero, so the string is built from the end pointer.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string MarkdownTable(const std::vector<ErrorRow>& rows) {
  std::string table =
      "| program | range | worst absolute error | at "
      "| exact value 0.001 to 0.1: worst absolute error | at | worst relative error | at "
      "| exact value 1e-4 to 1e-3: worst relative error | at |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const ErrorRow& row : rows) {
    table += "| " + row.program + " | " + row.range + " | " + Cells(row.absolute, row.writing) + " | " +
             Cells(row.tailAbsolute, row.writing) + " | " + Cells(row.relative, row.writing) + " | " +
             Cells(row.farTailRelative, row.writing) + " |\n";
  }
  return table;
}

std::string TestPoints(const std::vector<ErrorRow>& rows) {
  return TestPointList(rows, &ErrorRow::absolute, "absolute error") +
         TestPointList(rows, &ErrorRow::tailAbsolute, "absolute error, exact value in the tails") +
         TestPointList(rows, &ErrorRow::relative, "relative error, exact value in the tails");
}

// The samples need not be worst points: each gets the row's largest absolute error as its bound.
std::string TestPointsWithin(const std::vector<Sample>& samples, const ErrorRow& row) {
  std::string list = "  // within the absolute error of " + row.program + ", " + row.range + "\n";
  for (const Sample& sample : samples) list += TestPoint(sample, row.absolute.error, row);
  return list;
}

}  // namespace korvo::accuracy
