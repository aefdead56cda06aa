// The studentized range of an anova of 500 groups: one quantile for the table's interval
// and an upper tail for each of its 124,750 pairs.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/statistics/studentized_range.h"

namespace korvo {
namespace {

constexpr int kGroups = 500;
constexpr int kPairs = kGroups * (kGroups - 1) / 2;

// The pairs' ranges, spread from 0 to 12 as the differences of 500 means are, in the order
// of the table's rows.
std::vector<double> PairRanges() {
  std::vector<double> ranges;
  ranges.reserve(kPairs);
  for (int i = 0; i < kPairs; ++i) ranges.push_back(12.0 * ((i * 7919) % kPairs) / kPairs);
  return ranges;
}

// Each pass with degrees of freedom not met before, as a new analysis is (range(0) is the
// first of them): nothing of an earlier pass is reused but the ranges of normals at 500.
void BM_StudentizedRangeAnovaPairs(benchmark::State& state) {
  const std::vector<double> ranges = PairRanges();
  double df = static_cast<double>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(StudentizedRangeQuantile(0.95, kGroups, df));
    for (double q : ranges) benchmark::DoNotOptimize(StudentizedRangeUpperTail(q, kGroups, df));
    df += 1;
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
}
// 5 and 1000 degrees of freedom within the groups, and 4500 (ten items a group). Seen on one
// core of the development machine: 65-75 ms a pass at 5, 37-50 ms at 1000 and 4500, beside about
// 50 ms once in the process for the ranges of 500 normals.
BENCHMARK(BM_StudentizedRangeAnovaPairs)->Arg(5)->Arg(1000)->Arg(4500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvo
