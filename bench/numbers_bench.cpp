// The w:d format of every echoed value and the entry syntax of every value read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/values.h"
#include "common/datafile/datafile.h"
#include "common/numbers/numbers.h"

namespace korvo {
namespace {

void BM_FormatFixed(benchmark::State& state) {
  const std::vector<real> values = bench::MeasurementValues();
  const int width = static_cast<int>(state.range(0));
  const int decimals = static_cast<int>(state.range(1));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFixed(values[i++ % values.size()], width, decimals));
  }
  state.SetItemsProcessed(state.iterations());
}
// 10:5, the echo of every item; 7:2, a result line.
BENCHMARK(BM_FormatFixed)->Args({10, 5})->Args({7, 2});

// The echo of every item: the format put at the end of a line composed in one buffer.
void BM_AppendFixed(benchmark::State& state) {
  const std::vector<real> values = bench::MeasurementValues();
  std::string line;
  std::size_t i = 0;
  for (auto _ : state) {
    line.clear();
    AppendFixed(line, values[i++ % values.size()], 10, 5);
    benchmark::DoNotOptimize(line.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendFixed);

// The echo of every item as anova and datacomb compose it: the format written into the
// line's own buffer.
void BM_PutFixed(benchmark::State& state) {
  const std::vector<real> values = bench::MeasurementValues();
  char line[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PutFixed(line, line + sizeof line, values[i++ % values.size()], 10, 5));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutFixed);

// The numbers as the reader hands them over from a file: the data form after its blank.
void BM_ParseReal(benchmark::State& state) {
  std::vector<std::string> texts;
  for (real value : bench::MeasurementValues()) texts.push_back(DataForm(value).substr(DataForm(value)[0] == ' '));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ParseReal(texts[i++ % texts.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseReal);

}  // namespace
}  // namespace korvo
