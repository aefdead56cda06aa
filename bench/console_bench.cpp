// The screen model's write-and-scroll: an echoed item line at the foot of a full window.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/no_back_end.h"
#include "common/console/console.h"

namespace korvo {
namespace {

using bench::NoBackEnd;

void BM_WriteLineAndScroll(benchmark::State& state) {
  NoBackEnd device;
  Console console(device);
  // The window of ftest and ttest.
  SetWindow(console, 12, 7, 68, 16);
  const std::string line = "ITEM12345 =    2.00000";
  for (auto _ : state) {
    WriteText(console, line);
    EndLine(console);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteLineAndScroll);

}  // namespace
}  // namespace korvo
