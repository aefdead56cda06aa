// The studentized range distribution after C. W. Copenhaver and B. S. Holland (1988),
// "Computation of the distribution of the maximum studentized range statistic with
// application to multiple significance testing of simple effects", J. Statist. Comput.
// Simul. 30, 1-15: the defining double integral by Gauss-Legendre quadrature on panels.
//
// With Φ and φ the standard normal distribution and density, the range R of k standard
// normals has
//   P(R > w) = k ∫ φ(z) [Φ(z)^(k-1) - (Φ(z) - Φ(z - w))^(k-1)] dz,                    (1)
// the largest of the k at z and the others between z - w and z, taken from
// k ∫ φ Φ^(k-1) dz = 1 inside the integral so that a far tail keeps its relative accuracy.
// With ν s² a chi-square on ν degrees of freedom, independent of R, Q = R / s has
//   P(Q > q) = ∫ f_ν(s) P(R > q s) ds,   f_ν(s) = 2 (ν/2)^(ν/2) / Γ(ν/2) s^(ν-1) e^(-ν s²/2). (2)
//
// (1) depends on k and w alone, so it is tabulated once for each k as piecewise Chebyshev
// interpolants of log P(R > w), each piece made when a tail first needs it; every tail at
// that k, whatever its degrees of freedom, then costs only the outer quadrature of (2),
// taken in u = log s over the table's pieces mapped into u, so that the nodes follow
// where P(R > q s) changes.
#include "common/statistics/studentized_range.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>

namespace korvo {
namespace {

constexpr int kOrder = 16;  // the nodes of one panel, and of one interpolated piece
constexpr int kMaxMeans = 100000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct GaussLegendre {
  std::array<double, kOrder> node;    // on [-1, 1]
  std::array<double, kOrder> weight;
};

// The nodes are the roots of the Legendre polynomial P_n, found by Newton's method from
// Tricomi's first guess, in long double so that the doubles are right to their last bit.
GaussLegendre MakeGaussLegendre() {
  GaussLegendre rule{};
  for (int i = 0; i < kOrder; ++i) {
    long double x = std::cos(std::numbers::pi_v<long double> * (i + 0.75L) / (kOrder + 0.5L));
    long double slope = 1;
    for (int step = 0; step < 100; ++step) {
      long double previous = 1;
      long double value = x;
      for (int n = 2; n <= kOrder; ++n) {
        const long double next = ((2 * n - 1) * x * value - (n - 1) * previous) / n;
        previous = value;
        value = next;
      }
      slope = kOrder * (x * value - previous) / (x * x - 1);
      const long double change = value / slope;
      x -= change;
      if (std::fabs(change) < 1e-19L) break;
    }
    rule.node[i] = static_cast<double>(x);
    rule.weight[i] = static_cast<double>(2 / ((1 - x * x) * slope * slope));
  }
  return rule;
}

const GaussLegendre& Legendre() {
  static const GaussLegendre rule = MakeGaussLegendre();
  return rule;
}

double NormalLower(double z) { return 0.5 * std::erfc(-z / std::numbers::sqrt2); }

// ---- The inner integral (1) ----

// z runs over panels of a fixed grid, so that φ(z) and Φ(z) are found once for every w
// and k. Past w/2 + 9 on the right and the larger of -9 and w/2 - 9 on the left the
// integrand is below e^-40 of its largest value for every w and every k up to kMaxMeans.
constexpr double kZPanel = 0.5;
constexpr double kZFirst = -9;
constexpr double kZMargin = 9;

struct ZNode {
  double z;
  double weight;    // the quadrature weight times φ(z)
  double lower;     // Φ(z)
  double logLower;  // log Φ(z)
};

// ---- The table of (1) in w ----

constexpr double kPiece = 0.25;
// Past w = 52, P(R > w) < 1e-295 for every k: the table ends there and the tail is 0.
constexpr int kPieces = 208;
constexpr double kRangeEnd = kPiece * kPieces;
constexpr int kZPanels = static_cast<int>((kRangeEnd / 2 + kZMargin - kZFirst) / kZPanel) + 1;

std::vector<ZNode> MakeZNodes() {
  const GaussLegendre& rule = Legendre();
  std::vector<ZNode> nodes;
  nodes.reserve(kZPanels * kOrder);
  for (int panel = 0; panel < kZPanels; ++panel) {
    const double middle = kZFirst + (panel + 0.5) * kZPanel;
    for (int i = 0; i < kOrder; ++i) {
      const double z = middle + 0.5 * kZPanel * rule.node[i];
      const double density = std::exp(-0.5 * z * z) / std::sqrt(2 * std::numbers::pi);
      const double lower = NormalLower(z);
      const double logLower = z < 0 ? std::log(lower) : std::log1p(-NormalLower(-z));
      nodes.push_back({z, 0.5 * kZPanel * rule.weight[i] * density, lower, logLower});
    }
  }
  return nodes;
}

const std::vector<ZNode>& ZNodes() {
  static const std::vector<ZNode> nodes = MakeZNodes();
  return nodes;
}

// log P(R > w) by (1). Φ(z)^n - (Φ(z) - Φ(z - w))^n is taken as Φ(z)^n (1 - (1 - r)^n) with
// r = Φ(z - w) / Φ(z), which keeps its relative accuracy however far out w is.
double LogRangeTail(double w, int means) {
  if (w <= 0) return 0;
  const double n = means - 1;
  const std::vector<ZNode>& nodes = ZNodes();
  const double zLow = std::max(kZFirst, w / 2 - kZMargin);
  const double zHigh = w / 2 + kZMargin;
  const int first = static_cast<int>(std::floor((zLow - kZFirst) / kZPanel));
  const int last = std::min(kZPanels, static_cast<int>(std::ceil((zHigh - kZFirst) / kZPanel)));
  double sum = 0;
  for (int k = first * kOrder; k < last * kOrder; ++k) {
    const ZNode& node = nodes[k];
    const double ratio = NormalLower(node.z - w) / node.lower;
    const double outside = -std::expm1(n * std::log1p(-ratio));
    sum += node.weight * std::exp(n * node.logLower) * outside;
  }
  return std::log(means * sum);
}

// Below this shortfall of P(R > w) from 1 the sums of (1) are 1 but for their rounding.
constexpr double kWhole = 1e-14;

// A function on [a, b] as its Chebyshev interpolant of degree kOrder - 1 (the sum of
// c_i T_i(t) by Clenshaw's recurrence).
class ChebyshevPiece {
 public:
  bool Made() const { return made_; }

  template <class Function>
  void Make(double a, double b, Function function) {
    a_ = a;
    b_ = b;
    std::array<double, kOrder> value{};
    for (int i = 0; i < kOrder; ++i) {
      value[i] = function(a + (b - a) * 0.5 * (1 + std::cos(std::numbers::pi * (i + 0.5) / kOrder)));
    }
    for (int m = 0; m < kOrder; ++m) {
      double sum = 0;
      for (int i = 0; i < kOrder; ++i) sum += value[i] * std::cos(std::numbers::pi * m * (i + 0.5) / kOrder);
      coefficient_[m] = (m == 0 ? 1.0 : 2.0) * sum / kOrder;
    }
    finite_ = std::all_of(value.begin(), value.end(), [](double v) { return std::isfinite(v); });
    made_ = true;
  }

  // Whether every value it was made from was finite.
  bool Finite() const { return finite_; }

  double operator()(double x) const {
    const double t = (2 * x - a_ - b_) / (b_ - a_);
    double b1 = 0;
    double b2 = 0;
    for (int i = kOrder - 1; i >= 1; --i) {
      const double b0 = 2 * t * b1 - b2 + coefficient_[i];
      b2 = b1;
      b1 = b0;
    }
    return t * b1 - b2 + coefficient_[0];
  }

 private:
  bool made_ = false;
  bool finite_ = false;
  double a_ = 0;
  double b_ = 1;
  std::array<double, kOrder> coefficient_{};
};

// log P(R > w) for one k, on pieces of width kPiece, each made when it is first asked for.
class RangeTailTable {
 public:
  explicit RangeTailTable(int means) : means_(means), boundary_(kPieces + 1) {
    for (int j = 0; j <= kPieces; ++j) boundary_[j] = LogRangeTail(j * kPiece, means);
    while (wholeUpTo_ < kPieces && boundary_[wholeUpTo_ + 1] > -kWhole) ++wholeUpTo_;
  }

  int Means() const { return means_; }

  // Up to the piece boundary of this index P(R > w) is 1 to within kWhole, or it is the
  // first boundary.
  int WholeUpTo() const { return wholeUpTo_; }
  double LogTailAtBoundary(int j) const { return boundary_[j]; }

  // w in piece j, 0 <= j < kPieces.
  double LogTail(double w, int j) {
    ChebyshevPiece& piece = pieces_[j];
    if (!piece.Made()) piece.Make(j * kPiece, (j + 1) * kPiece, [&](double x) { return LogRangeTail(x, means_); });
    return std::min(0.0, piece(w));
  }

  double LogTail(double w) {
    if (w <= 0) return 0;
    if (w >= kRangeEnd) return -std::numeric_limits<double>::infinity();
    return LogTail(w, std::min(kPieces - 1, static_cast<int>(w / kPiece)));
  }

 private:
  int means_;
  std::vector<double> boundary_;
  int wholeUpTo_ = 1;
  std::array<ChebyshevPiece, kPieces> pieces_{};
};

// The tables of the last few keys asked for: a program asks for one k, and one number of
// degrees of freedom, at a time.
template <class Table, class Key>
class TableCache {
 public:
  Table& For(const Key& key) {
    auto found = std::find_if(tables_.begin(), tables_.end(), [&](const auto& t) { return t->key == key; });
    if (found == tables_.end()) {
      if (tables_.size() == kKept) tables_.pop_back();
      tables_.insert(tables_.begin(), std::make_unique<Entry>(key));
    } else {
      std::rotate(tables_.begin(), found, found + 1);
    }
    return tables_.front()->table;
  }

 private:
  struct Entry {
    explicit Entry(const Key& k) : key(k), table(k) {}
    Key key;
    Table table;
  };
  static constexpr std::size_t kKept = 8;
  std::vector<std::unique_ptr<Entry>> tables_;
};

std::mutex cacheMutex;
RangeTailTable& RangeTableFor(int means) {
  static TableCache<RangeTailTable, int> cache;
  return cache.For(means);
}

// ---- The outer integral (2), in u = log s ----

// log Γ(x) - ((x - 1/2) log x - x + log √(2π)), without the cancellation of that difference
// for large x (the Stirling series, Abramowitz and Stegun 6.1.41).
double StirlingError(double x) {
  if (x < 16) return std::lgamma(x) - ((x - 0.5) * std::log(x) - x + 0.5 * std::log(2 * std::numbers::pi));
  const double y = 1 / (x * x);
  return (1.0 / 12 - y * (1.0 / 360 - y * (1.0 / 1260 - y * (1.0 / 1680 - y / 1188)))) / x;
}

class OuterIntegral {
 public:
  OuterIntegral(RangeTailTable& table, double q, double df)
      : table_(table), q_(q), df_(df), half_(df / 2),
        logScale_(std::log(2.0) + 0.5 * std::log(half_ / (2 * std::numbers::pi)) - StirlingError(half_)),
        uLeft_(End(kBeyondDoubles, -1)), uRight_(End(kBeyondDoubles, 1)) {}

  double Tail() {
    const int whole = table_.WholeUpTo();
    const double uWhole = std::log(whole * kPiece / q_);
    // Below s = w / q with P(R > w) = 1: the chi distribution of s itself.
    double sum = boost::math::gamma_p(half_, std::min(half_ * std::exp(2 * uWhole), 1e300));
    if (whole == 1 && table_.LogTailAtBoundary(1) < -kWhole) sum -= FirstPieceShortfall(uWhole);
    return sum + Pieces(whole, sum);
  }

 private:
  // log f_ν(e^u) e^u.
  double LogDensity(double u) const { return logScale_ + half_ * (2 * u - std::expm1(2 * u)); }

  // The widest panel from u over which the density stays close to a low polynomial: a few
  // of its local standard deviations (e^-u / √(2ν)), and no more than it takes for its
  // logarithm, or that of P(R <= q s) growing at `extraRate` on the left, to change by 8.
  double PanelWidth(double u, double extraRate) const {
    const double rate = std::fabs(df_ * std::expm1(2 * u)) + extraRate;
    return std::min(3 * std::exp(-u) / std::sqrt(2 * df_), 8 / rate);
  }

  // The integral of (2) over [a, b] with P(R > q e^u) = exp(logTail(q e^u)), on panels as
  // wide as both of their ends allow, and only where the density is a double.
  template <class LogTail>
  double Integrate(double a, double b, double extraRate, LogTail logTail) const {
    const GaussLegendre& rule = Legendre();
    a = std::max(a, uLeft_);
    b = std::min(b, uRight_);
    double sum = 0;
    for (double start = a; start < b;) {
      const double end = std::min(b, start + PanelWidth(start, extraRate));
      const double width = std::min(end - start, PanelWidth(end, extraRate));
      const double middle = start + 0.5 * width;
      double panel = 0;
      for (int i = 0; i < kOrder; ++i) {
        const double u = middle + 0.5 * width * rule.node[i];
        panel += rule.weight[i] * std::exp(LogDensity(u) + logTail(q_ * std::exp(u)));
      }
      sum += 0.5 * width * panel;
      start = b - start <= width ? b : start + width;
    }
    return sum;
  }

  // ∫ f_ν P(R <= q s) over s below the first piece boundary. Leftwards P(R <= w) shrinks as
  // w^(k-1) and the density at least at its rate at that boundary, so that 45 over their
  // sum is e^-45 down; and it never goes past where the density is e^-100 of its peak.
  double FirstPieceShortfall(double uEnd) {
    const int grows = table_.Means() - 1;
    const double rate = -df_ * std::expm1(2 * std::min(uEnd, 0.0)) + grows;
    const double uStart = std::max(uEnd - 45 / rate, End(-100, -1));
    const double uStop = std::min(uEnd, End(-100, 1));
    if (uStart >= uStop) return 0;
    return Integrate(uStart, uStop, grows, [&](double w) {
      return std::log(std::max(0.0, -std::expm1(table_.LogTail(w, 0))));
    });
  }

  // The u on the given side of the peak (-1 left, 1 right) at which the density has fallen
  // to e^drop of its peak, by bisection: its logarithm less the peak's,
  // ν/2 (2u - (e^(2u) - 1)), falls steadily away from 0 and lies below ν/2 (2u + 1) and,
  // for u > 0, below -ν u².
  double End(double drop, int side) const {
    double inner = 0;
    double outer = side < 0 ? drop / df_ - 1 : std::sqrt(-drop / df_);
    for (int step = 0; step < 200 && std::fabs(outer - inner) > 1e-12; ++step) {
      const double middle = (inner + outer) / 2;
      (half_ * (2 * middle - std::expm1(2 * middle)) < drop ? outer : inner) = middle;
    }
    return outer;
  }

  // The bound of the integral over piece j: its width in u times the largest density on it
  // times P(R > w) at its left end.
  double LogBound(int j) const {
    const double a = std::log(j * kPiece / q_);
    const double b = std::log((j + 1) * kPiece / q_);
    return LogDensity(std::clamp(0.0, a, b)) + table_.LogTailAtBoundary(j) + std::log(b - a);
  }

  double Piece(int j) {
    const double a = std::log(j * kPiece / q_);
    const double b = std::log((j + 1) * kPiece / q_);
    return Integrate(a, b, 0, [&](double w) { return table_.LogTail(w, j); });
  }

  // The pieces from `first` on, beside `below` from under them. Those left of the
  // density's peak are taken where their bound is within e^-80 of the largest; from the peak
  // on the bounds only fall, and the pieces end where they fall e^-80 below the sum. Below
  // e^-720 nothing is a double.
  double Pieces(int first, double below) {
    constexpr double kNegligible = 80;
    constexpr double kLogTiny = -720;
    // Clamped before the conversion: a range far out (q of 1E16) is beyond every int.
    const int peak = static_cast<int>(std::clamp(q_ / kPiece, static_cast<double>(first), static_cast<double>(kPieces)));
    double largest = std::log(below);
    for (int j = first; j <= std::min(peak, kPieces - 1); ++j) largest = std::max(largest, LogBound(j));
    const double floor = std::max(largest - kNegligible, kLogTiny);
    double sum = below;
    for (int j = first; j < peak; ++j) {
      if (LogBound(j) > floor) sum += Piece(j);
    }
    for (int j = peak; j < kPieces; ++j) {
      const double bound = LogBound(j);
      if (bound < std::max(floor, std::log(sum) - kNegligible)) break;
      sum += Piece(j);
    }
    return sum - below;
  }

  // Where the density is below e^-750 of its peak it is 0 as a double.
  static constexpr double kBeyondDoubles = -750;

  RangeTailTable& table_;
  double q_;
  double df_;
  double half_;
  double logScale_;
  double uLeft_;
  double uRight_;
};

// P(Q > q) for finite degrees of freedom by (2) alone.
double DirectTail(double q, int means, double df) {
  return std::min(1.0, OuterIntegral(RangeTableFor(means), q, df).Tail());
}

// log P(Q > q) for one k and one finite number of degrees of freedom, as Chebyshev
// interpolants in log q on pieces of width kQPiece from kQFirst to kQLast, each made from
// (2) when it is first asked for: every other tail of the same k and df (the pairs of a
// table of means) then costs one interpolation. Outside those pieces, or where a piece's
// tails fall below the doubles' range, the tail is (2) itself.
constexpr double kQPiece = 1.0 / 32;
constexpr double kQFirst = -8 * std::numbers::ln2;
constexpr double kQLast = 12 * std::numbers::ln2;
constexpr int kQPieces = static_cast<int>((kQLast - kQFirst) / kQPiece);

struct TailKey {
  int means;
  double df;
  bool operator==(const TailKey&) const = default;
};

class TailTable {
 public:
  explicit TailTable(const TailKey& key) : key_(key), pieces_(kQPieces) {}

  double Tail(double q) {
    const double t = std::log(q);
    const int j = static_cast<int>(std::floor((t - kQFirst) / kQPiece));
    if (j < 0 || j >= kQPieces) return DirectTail(q, key_.means, key_.df);
    ChebyshevPiece& piece = pieces_[j];
    if (!piece.Made()) {
      piece.Make(kQFirst + j * kQPiece, kQFirst + (j + 1) * kQPiece, [&](double x) {
        return std::log(DirectTail(std::exp(x), key_.means, key_.df));
      });
    }
    if (!piece.Finite()) return DirectTail(q, key_.means, key_.df);
    return std::min(1.0, std::exp(piece(t)));
  }

 private:
  TailKey key_;
  std::vector<ChebyshevPiece> pieces_;
};

TailTable& TailTableFor(int means, double df) {
  static TableCache<TailTable, TailKey> cache;
  return cache.For({means, df});
}

bool Usable(int means, double df) { return means >= 2 && means <= kMaxMeans && df >= 1; }

}  // namespace

double StudentizedRangeUpperTail(double q, int means, double df) {
  if (!Usable(means, df) || std::isnan(q)) return kNaN;
  if (q <= 0) return 1;
  if (q == std::numeric_limits<double>::infinity()) return 0;
  const std::lock_guard<std::mutex> lock(cacheMutex);
  if (std::isinf(df)) return std::exp(RangeTableFor(means).LogTail(q));
  return TailTableFor(means, df).Tail(q);
}

double StudentizedRangeQuantile(double probability, int means, double df) {
  if (!Usable(means, df) || !(probability > 0 && probability < 1)) return kNaN;
  const double upper = 1 - probability;
  auto excess = [&](double q) { return StudentizedRangeUpperTail(q, means, df) - upper; };
  double low = 0;
  double high = 1;
  while (excess(high) > 0) {
    low = high;
    high *= 2;
    if (high > 1e300) return std::numeric_limits<double>::infinity();
  }
  std::uintmax_t iterations = 200;
  const auto [a, b] = boost::math::tools::toms748_solve(excess, low, high, boost::math::tools::eps_tolerance<double>(48),
                                                       iterations);
  return (a + b) / 2;
}

}  // namespace korvo
