/*
 * Computes sums of squares without rounding, for comparison with floating-point results. Each item
 * becomes a fraction in Exact, means and squares are formed from fractions alone, and only the
 * finished sums are rounded to double.
 */
#include "common/testing/exact_sums.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>

namespace korvo::testbench {
namespace {

using Rational = boost::multiprecision::cpp_rational;

// Scaling by 2^53 makes a mantissa of up to 53 bits a whole number, so the cast loses nothing. For
// 3.0, frexp gives 0.75 and exponent 2; the result is 0.75 * 2^53 divided by 2^51.
Rational Exact(real x) {
  int exponent = 0;
  const real mantissa = std::frexp(x, &exponent);
  Rational value(static_cast<long long>(std::ldexp(mantissa, 53)));
  exponent -= 53;
  const Rational power = Rational(boost::multiprecision::cpp_int(1) << std::abs(exponent));
  if (exponent >= 0) return value * power;
  return value / power;
}

Rational SquaresAbout(const std::vector<Rational>& values, const Rational& mean) {
  Rational squares = 0;
  for (const Rational& value : values) squares += (value - mean) * (value - mean);
  return squares;
}

// Needs at least one value, as the sum is divided by their number.
Rational MeanOf(const std::vector<Rational>& values) {
  Rational sum = 0;
  for (const Rational& value : values) sum += value;
  return sum / static_cast<long long>(values.size());
}

std::vector<Rational> ExactItems(const std::vector<real>& items) {
  std::vector<Rational> exact;
  for (real x : items) exact.push_back(Exact(x));
  return exact;
}

}  // namespace

double ExactSquaredDeviations(const std::vector<real>& items) {
  const std::vector<Rational> exact = ExactItems(items);
  return SquaresAbout(exact, MeanOf(exact)).convert_to<double>();
}

// Needs at least one column, and items in each. For {1, 2} and {3, 4} the grand mean is 2.5,
// between is 4, within 1, total 5, subjects 1 and residual 0.
ExactSquares ExactSquaresOf(const Columns& columns) {
  std::vector<std::vector<Rational>> exact;
  std::vector<Rational> all;
  for (const std::vector<real>& column : columns) {
    exact.push_back(ExactItems(column));
    all.insert(all.end(), exact.back().begin(), exact.back().end());
  }
  const Rational grand = MeanOf(all);
  Rational within = 0;
  Rational between = 0;
  std::vector<Rational> means;
  for (const std::vector<Rational>& column : exact) {
    means.push_back(MeanOf(column));
    within += SquaresAbout(column, means.back());
    between += static_cast<long long>(column.size()) * (means.back() - grand) * (means.back() - grand);
  }
  ExactSquares squares{between.convert_to<double>(), within.convert_to<double>(),
                       SquaresAbout(all, grand).convert_to<double>()};
  const std::size_t subjects = columns.front().size();
  Rational subjectsSquares = 0;
  Rational residual = 0;
  for (std::size_t subject = 0; subject < subjects; ++subject) {
    std::vector<Rational> row;
    // The first column sets the number of rows; a shorter column counts as 0 in the rows it lacks.
    for (const std::vector<Rational>& column : exact) row.push_back(subject < column.size() ? column[subject] : 0);
    const Rational rowMean = MeanOf(row);
    subjectsSquares += static_cast<long long>(row.size()) * (rowMean - grand) * (rowMean - grand);
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Rational r = row[i] - rowMean - means[i] + grand;
      residual += r * r;
    }
  }
  squares.subjects = subjectsSquares.convert_to<double>();
  squares.residual = residual.convert_to<double>();
  return squares;
}

}  // namespace korvo::testbench
