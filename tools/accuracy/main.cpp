// Measures every significance the suite shows against Boost.Math and prints the worst
// errors as a Markdown table; with --test-points also the points for the bound tests.

#include <boost/version.hpp>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "tools/accuracy/error_table.h"
#include "tools/accuracy/sweeps.h"

namespace {

using namespace korvo::accuracy;

void Append(std::vector<ErrorRow>& rows, const std::vector<ErrorRow>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
}

}  // namespace

int main(int argc, char** argv) {
  const bool testPoints = argc > 1 && std::string_view(argv[1]) == "--test-points";
  const auto start = std::chrono::steady_clock::now();
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<ErrorRow> rows = SweepNormprob();
  Append(rows, SweepFtest(threads));
  Append(rows, SweepAnova(threads));
  Append(rows, SweepTtest(threads));
  Append(rows, SweepBinprob(threads));
  std::printf("%s", MarkdownTable(rows).c_str());
  if (testPoints) {
    std::printf("\n%s", TestPoints(rows).c_str());
    std::printf("%s", TestPointsWithin(NormprobErrorSwings(), rows.front()).c_str());
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf("\nExact values by Boost.Math %d.%d; %.1f s on %d threads.\n", BOOST_VERSION / 100000,
              BOOST_VERSION / 100 % 1000, seconds.count(), threads);
  return 0;
}
