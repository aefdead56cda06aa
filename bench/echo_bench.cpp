// The loop of a reading program: an item read from a file's bytes, its echo line composed
// and written to the screen model (and the printer), as anova and datacomb run it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "bench/values.h"
#include "bench/no_back_end.h"
#include "common/console/console.h"
#include "common/format/data_reader.h"
#include "common/datafile/datafile.h"
#include "common/numbers/numbers.h"
#include "common/report/report.h"
#include "common/report/program_session.h"
#include "common/testing/memory_bytes.h"

namespace korvo {
namespace {

using bench::NoBackEnd;

class NoPrinter final : public PrinterDevice {
 public:
  bool WriteLine(std::string_view text) override {
    benchmark::DoNotOptimize(text.data());
    return true;
  }
};

// state.range(0): the print flag; state.range(1): the items echoed from their decimal
// digits, as the analyses read them, or from their reals, as the utilities copy them.
void BM_EchoItem(benchmark::State& state) {
  std::string bytes;
  for (real value : bench::MeasurementValues()) bytes += DataForm(value) + "\r\n";
  DataReader reader(testbench::MemoryBytes::Repeated(bytes), "BENCH.DAT");
  NoBackEnd device;
  Console console(device);
  NoPrinter printer;
  ProgramSession session{{console, printer}, DefaultSettingsOn(".")};
  session.printFlag = state.range(0) != 0;
  // The window of anova.
  SetWindow(console, 6, 6, 43, 20);
  // The line as the programs compose it, the items numbered from 1 to 2000 again and again.
  ItemEchoLines echo(console);
  int item = 0;
  const bool digits = state.range(1) != 0;
  for (auto _ : state) {
    const real x = ReadDataValue(reader);
    if (digits) {
      WriteAndPrintItem(session, echo, item % 2000 + 1, LastDecimal(reader, x));
    } else {
      WriteAndPrintItem(session, echo, item % 2000 + 1, x);
    }
    ++item;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EchoItem)->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
}  // namespace korvo
