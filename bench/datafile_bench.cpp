// The data form of every value written, and the reading of every value from a file's bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/values.h"
#include "common/format/data_reader.h"
#include "common/datafile/datafile.h"
#include "common/testing/memory_bytes.h"

namespace korvo {
namespace {

void BM_DataForm(benchmark::State& state) {
  const std::vector<real> values = bench::MeasurementValues();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(DataForm(values[i++ % values.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DataForm);

// Every value through the system to /dev/null, as a utility writes its new file.
void BM_WriteDataValue(benchmark::State& state) {
  const std::vector<real> values = bench::MeasurementValues();
  NewDataFile file;
  file.name = "NULL";
  file.output.descriptor = open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::size_t i = 0;
  for (auto _ : state) WriteDataValue(file, values[i++ % values.size()]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteDataValue);

void BM_ReadDataValue(benchmark::State& state) {
  std::string bytes;
  for (real value : bench::MeasurementValues()) bytes += DataForm(value) + "\r\n";
  DataReader reader(testbench::MemoryBytes::Repeated(bytes), "BENCH.DAT");
  for (auto _ : state) benchmark::DoNotOptimize(ReadDataValue(reader));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadDataValue);

// The utilities' step: a value read and written to the new file, in the data form as read.
void BM_CopyDataValue(benchmark::State& state) {
  std::string bytes;
  for (real value : bench::MeasurementValues()) bytes += DataForm(value) + "\r\n";
  DataSource source;
  source.name = "BENCH.DAT";
  source.reader = DataReader(testbench::MemoryBytes::Repeated(bytes), "BENCH.DAT");
  NewDataFile target;
  target.name = "NULL";
  target.output.descriptor = open("/dev/null", O_WRONLY | O_CLOEXEC);
  DataFormBytes form;
  for (auto _ : state) WriteDataValueAsRead(target, source, form, ReadDataValueForCopy(source.reader, form));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyDataValue);

}  // namespace
}  // namespace korvo
