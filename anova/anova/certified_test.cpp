// anova on NIST's certified one-way analyses of variance (nist/README.md): every figure of
// the table, on the screen and on the printer, against the certified values as shown.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "anova/analysis.h"
#include "anova/anova/anova.h"
#include "common/numbers/numbers.h"
#include "common/significance/significance.h"
#include "common/testing/program_bench.h"
#include "common/testing/scripted_terminal.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

using Rows = std::vector<std::string>;

// A data set: its responses as NIST typed them, a column a treatment, and its certified
// table.
struct Certified {
  std::string name;
  std::vector<std::vector<std::string>> columns{};
  int betweenDf = 0;
  double betweenSquares = 0;
  double betweenMeanSquare = 0;
  double f = 0;
  int withinDf = 0;
  double withinSquares = 0;
  double withinMeanSquare = 0;
};

// SmLs01-09: nine treatments of n values about the constant c; treatment 1 is centred on
// c + 0.4, the even ones on c + 0.3, the odd ones above 1 on c + 0.5; each starts with its
// centre, then alternates centre - 0.1 and centre + 0.1. The certified table depends on n
// alone.
Certified SmLs(int number, int n, const std::string& c) {
  Certified set{.name = "SmLs0" + std::to_string(number)};
  for (int treatment = 1; treatment <= 9; ++treatment) {
    const int tenths = treatment == 1 ? 4 : treatment % 2 == 0 ? 3 : 5;
    auto value = [&](int offset) { return c + "." + std::to_string(tenths + offset); };
    std::vector<std::string> column = {value(0)};
    for (int item = 1; item < n; ++item) column.push_back(value(item % 2 == 1 ? -1 : 1));
    set.columns.push_back(column);
  }
  const std::map<int, std::vector<double>> tables = {
      {21, {1.68, 0.21, 21, 1.8}}, {201, {16.08, 2.01, 201, 18}}, {2001, {160.08, 20.01, 2001, 180}}};
  const std::vector<double>& table = tables.at(n);
  set.betweenDf = 8;
  set.betweenSquares = table[0];
  set.betweenMeanSquare = table[1];
  set.f = table[2];
  set.withinDf = 9 * (n - 1);
  set.withinSquares = table[3];
  set.withinMeanSquare = 0.01;
  return set;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// A file of the StRD: the table from its "Between" and "Within" lines, the data from the
// lines after the data's heading ("Data:" and the two columns' names).
Certified FromNistFile(const std::string& name) {
  std::ifstream file(std::string(KORVO_NIST_DATA) + "/" + name + ".dat");
  EXPECT_TRUE(file) << name;
  Certified set{.name = name};
  bool inData = false;
  for (std::string line; std::getline(file, line);) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (inData) {
      const auto treatment = static_cast<std::size_t>(std::stoi(words[0]));
      if (set.columns.size() < treatment) set.columns.resize(treatment);
      set.columns[treatment - 1].push_back(words[1]);
    } else if (words[0] == "Data:" && words.size() == 3 && !std::isdigit(static_cast<unsigned char>(words[1][0]))) {
      inData = true;
    } else if (words[0] == "Between" && words.size() == 6) {
      set.betweenDf = std::stoi(words[2]);
      set.betweenSquares = std::stod(words[3]);
      set.betweenMeanSquare = std::stod(words[4]);
      set.f = std::stod(words[5]);
    } else if (words[0] == "Within" && words.size() == 5) {
      set.withinDf = std::stoi(words[2]);
      set.withinSquares = std::stod(words[3]);
      set.withinMeanSquare = std::stod(words[4]);
    }
  }
  return set;
}

std::vector<Certified> DataSets() {
  std::vector<Certified> sets = {FromNistFile("SiRstv"), FromNistFile("AtmWtAg")};
  const std::vector<std::string> constants = {"1", "1000000", "1000000000000"};
  const std::vector<int> sizes = {21, 201, 2001};
  for (int number = 1; number <= 9; ++number) {
    sets.push_back(SmLs(number, sizes[static_cast<std::size_t>((number - 1) % 3)],
                        constants[static_cast<std::size_t>((number - 1) / 3)]));
  }
  return sets;
}

// The data file as the suite lays it out, the values as NIST typed them.
std::string DataFileOf(const Certified& set) {
  std::string text = "4\r\n" + std::to_string(set.columns.size()) + "\r\n";
  for (const auto& column : set.columns) text += std::to_string(column.size()) + "\r\n";
  for (const auto& column : set.columns) {
    for (const std::string& value : column) text += value + "\r\n";
  }
  return text;
}

// The table anova shows, each certified figure in its format: 4 decimals for the sums of
// squares and mean squares, 6 for F and the significance (the exact tail of the certified F).
Rows CertifiedTable(const Certified& set) {
  auto figure = [](double value) { return FormatFixed(value, 8, 4); };
  const int totalDf = set.betweenDf + set.withinDf;
  const double totalSquares = set.betweenSquares + set.withinSquares;
  const double significance = ExactFSignificanceValue(set.f, set.betweenDf, set.withinDf, kAnovaSignificance);
  return {
      "SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE",
      "BETWEEN GROUPS         " + FormatInteger(set.betweenDf, 3) + "     " + figure(set.betweenSquares) +
          std::string(11, ' ') + figure(set.betweenMeanSquare),
      "WITHIN GROUPS          " + FormatInteger(set.withinDf, 3) + "     " + figure(set.withinSquares) +
          std::string(11, ' ') + figure(set.withinMeanSquare),
      "TOTAL                  " + FormatInteger(totalDf, 3) + "     " + figure(totalSquares),
      "F = " + FormatFixed(set.f, 8, 6),
      "SIGNIFICANCE = " + FormatFixed(significance, 7, 6),
  };
}

Rows Lines(const std::string& paper) {
  Rows lines;
  for (std::size_t at = 0, end = 0; at < paper.size(); at = end + 2) {
    end = paper.find("\r\n", at);
    if (end == std::string::npos) end = paper.size();
    lines.push_back(paper.substr(at, end - at));
  }
  return lines;
}

TEST(NistCertifiedAnova, EveryFigureOfTheTableIsTheCertifiedOneOnTheScreenAndOnThePrinter) {
  for (const Certified& set : DataSets()) {
    testbench::ProgramBench bench;
    bench.session.settings.exactSignificance = true;
    bench.drive.Write("NIST.DAT", DataFileOf(set));
    ASSERT_EQ(bench.Run(RunAnova, testbench::Answers({"y", "y", "NIST.DAT", ""})), 0) << set.name;
    const Rows expected = CertifiedTable(set);
    Rows screen = testbench::RowsOf(ScreenOf(bench.console), {9, 6, 73, 11});
    EXPECT_EQ(screen, expected) << set.name;
    const Rows paper = Lines(bench.printer.paper);
    ASSERT_GE(paper.size(), expected.size()) << set.name;
    EXPECT_EQ(Rows(paper.end() - static_cast<std::ptrdiff_t>(expected.size()), paper.end()), expected) << set.name;
  }
}

// The screen's text as a transcript takes it, a line at a time.
class LinesSink final : public ConsoleTextSink {
 public:
  void Put(char32_t character) override { line += static_cast<char>(character); }
  void LineFeed() override { LeaveLine(); }
  void LeaveLine() override {
    if (!line.empty()) lines.push_back(line);
    line.clear();
  }
  Rows lines;
  std::string line;
};

// A decimal as NIST typed it, in the 10:5 format of the echo and the means.
std::string AtFiveDecimals(const std::string& value) {
  const std::size_t point = value.find('.');
  std::string text = point == std::string::npos ? value + "." : value;
  text += std::string(5 - (text.size() - text.find('.') - 1), '0');
  return std::string(text.size() < 10 ? 10 - text.size() : 0, ' ') + text;
}

// Every item echoed and every column mean: the digits as typed, and the centre of the
// column, which its even number of alternating values after the first leaves the mean.
Rows ItemsAndMeansOf(const Certified& set) {
  Rows lines;
  for (std::size_t column = 0; column < set.columns.size(); ++column) {
    for (std::size_t item = 0; item < set.columns[column].size(); ++item) {
      lines.push_back("ITEM " + std::to_string(item + 1) + " = " + AtFiveDecimals(set.columns[column][item]));
    }
    lines.push_back("COLUMN " + FormatInteger(static_cast<long>(column) + 1, 2) + " MEAN = " +
                    AtFiveDecimals(set.columns[column].front()));
  }
  return lines;
}

Rows ItemAndMeanLines(const Rows& lines) {
  Rows kept;
  for (const std::string& line : lines) {
    if (line.starts_with("ITEM ") || line.find(" MEAN = ") != std::string::npos) kept.push_back(line);
  }
  return kept;
}

TEST(NistCertifiedAnova, TheItemsAndMeansNearTenToTheTwelveShowTheirDecimalDigitsOnTheScreenAndOnThePrinter) {
  const std::vector<Certified> sets = DataSets();
  for (const Certified& set : std::vector<Certified>(sets.end() - 3, sets.end())) {
    testbench::ProgramBench bench;
    LinesSink screen;
    bench.console.textSink = &screen;
    bench.drive.Write("NIST.DAT", DataFileOf(set));
    ASSERT_EQ(bench.Run(RunAnova, testbench::Answers({"y", "y", "NIST.DAT", ""})), 0) << set.name;
    screen.LeaveLine();
    const Rows expected = ItemsAndMeansOf(set);
    EXPECT_EQ(ItemAndMeanLines(screen.lines), expected) << set.name;
    EXPECT_EQ(ItemAndMeanLines(Lines(bench.printer.paper)), expected) << set.name;
  }
}

}  // namespace
}  // namespace korvo
