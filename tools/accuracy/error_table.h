#pragma once
// The worst errors of an approximation over one range of its parameters, and the table of
// them that the accuracy tool prints.

#include <string>
#include <vector>

namespace korvo::accuracy {

// The tails in which a significance decides a test: relative errors count only where the
// exact probability lies between these.
inline constexpr double kTailFrom = 0.001;
inline constexpr double kTailTo = 0.1;
// Beyond the 0.1 % level, where an approximation's error is mostly its own size.
inline constexpr double kFarTailFrom = 1e-4;
inline constexpr double kFarTailTo = 1e-3;

// One point of a sweep: the statistic (z, F, t, or p for binprob), the two whole
// parameters (nu1 and nu2, nu and 0, or n and k), the value the program computes and the
// exact one.
struct Sample {
  double x = 0;
  int first = 0;
  int second = 0;
  double shown = 0;
  double exact = 0;
};

struct Worst {
  double error = -1;  // below every error: no sample yet
  Sample at;
};

// How a program's sample is written: in the table's "at" cells, and as an initializer of
// the bound tests' tables.
struct SampleWriting {
  std::string (*where)(const Sample&);
  std::string (*initializer)(const Sample&);
};

struct ErrorRow {
  std::string program;
  std::string range;
  SampleWriting writing;
  Worst absolute;
  // Of the samples whose exact value lies in the tails: what a shown 0.0487 is worth.
  Worst tailAbsolute;
  Worst relative;
  // Of the samples whose exact value lies in the far tail.
  Worst farTailRelative;
};

void AddSample(ErrorRow& row, const Sample& sample);
// Rows of the same ranges from two parts of a sweep; the worst of both, whatever the order.
void MergeRows(std::vector<ErrorRow>& into, const std::vector<ErrorRow>& from);

// The published bound: the error rounded up to two significant digits.
std::string BoundText(double error);
// The shortest text that reads back as the same double.
std::string ShortestText(double value);

std::string MarkdownTable(const std::vector<ErrorRow>& rows);
// The worst points of every row as initializers {..., exact, bound} for the bound tests.
std::string TestPoints(const std::vector<ErrorRow>& rows);
// Further points of one row, each with the row's absolute bound.
std::string TestPointsWithin(const std::vector<Sample>& samples, const ErrorRow& row);

}  // namespace korvo::accuracy
