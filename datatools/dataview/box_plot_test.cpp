#include "datatools/dataview/box_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace korvo {
namespace {

struct FourthsCase {
  const char* name;
  std::vector<real> items;
  FiveNumbers expected;
  Fences fences;
};

// Worked by hand from the depths: median (n + 1) / 2, fourths (⌊median depth⌋ + 1) / 2 from
// either end, the fences 1.5 fourth-spreads beyond the fourths.
const FourthsCase kFourths[] = {
    // n = 5: median depth 3, fourth depth 2; spread 0.2 (as the doubles have it), fences
    // 12.2 - 0.3 and 12.4 + 0.3.
    {"odd count", {12.1, 12.4, 124, 12.3, 12.2}, {12.1, 12.2, 12.3, 12.4, 124},
     {12.2 - 1.5 * (12.4 - 12.2), 12.4 + 1.5 * (12.4 - 12.2)}},
    // n = 4: median depth 2.5, fourth depth 1.5: (1 + 2) / 2 and (3 + 4) / 2; spread 2.
    {"even count", {4, 1, 3, 2}, {1, 1.5, 2.5, 3.5, 4}, {-1.5, 6.5}},
    // n = 6: median depth 3.5 (3 and 4), fourth depth 2: the 2nd and the 5th; spread 5 - 2.
    {"six items", {6, 1, 5, 2, 4, 3}, {1, 2, 3.5, 5, 6}, {-2.5, 9.5}},
    // n = 7: median depth 4, fourth depth 2.5: (2 + 3) / 2 and (5 + 6) / 2; spread 3.
    {"seven items", {7, 6, 5, 4, 3, 2, 1}, {1, 2.5, 4, 5.5, 7}, {-2, 10}},
    {"all items equal", {5, 5, 5, 5}, {5, 5, 5, 5, 5}, {5, 5}},
    {"one item", {-3}, {-3, -3, -3, -3, -3}, {-3, -3}},
    // n = 2: median depth 1.5, fourth depth 1: the two items themselves; spread 10.
    {"two items", {10, 0}, {0, 0, 5, 10, 10}, {-15, 25}},
};

TEST(BoxPlot, FourthsMedianAndFencesOfHandWorkedColumns) {
  for (const FourthsCase& c : kFourths) {
    std::vector<real> items = c.items;
    const FiveNumbers numbers = FiveNumbersOf(items);
    EXPECT_EQ(numbers.least, c.expected.least) << c.name;
    EXPECT_EQ(numbers.lowerFourth, c.expected.lowerFourth) << c.name;
    EXPECT_EQ(numbers.median, c.expected.median) << c.name;
    EXPECT_EQ(numbers.upperFourth, c.expected.upperFourth) << c.name;
    EXPECT_EQ(numbers.greatest, c.expected.greatest) << c.name;
    const Fences fences = FencesOf(numbers);
    EXPECT_EQ(fences.low, c.fences.low) << c.name;
    EXPECT_EQ(fences.high, c.fences.high) << c.name;
  }
}

TEST(BoxPlot, SelectionGivesTheFiveNumbersOfAFullSort) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> value(-50, 50);
  for (std::size_t n = 1; n <= 40; ++n) {
    std::vector<real> items(n);
    for (real& x : items) x = value(random);
    std::vector<real> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t low = (n + 1) / 2;  // the median's depths, from 1
    const std::size_t high = (n + 2) / 2;
    const std::size_t fourthLow = (low + 1) / 2;
    const std::size_t fourthHigh = (low + 2) / 2;
    const FiveNumbers numbers = FiveNumbersOf(items);
    EXPECT_EQ(numbers.median, (sorted[low - 1] + sorted[high - 1]) / 2) << n;
    EXPECT_EQ(numbers.lowerFourth, (sorted[fourthLow - 1] + sorted[fourthHigh - 1]) / 2) << n;
    EXPECT_EQ(numbers.upperFourth, (sorted[n - fourthLow] + sorted[n - fourthHigh]) / 2) << n;
    EXPECT_EQ(numbers.least, sorted.front()) << n;
    EXPECT_EQ(numbers.greatest, sorted.back()) << n;
  }
}

struct BeyondCase {
  const char* name;
  std::vector<real> items;
  std::vector<int> beyond;  // item numbers, from 1
  Whiskers whiskers;
};

const BeyondCase kBeyond[] = {
    {"the mistyped weight", {12.1, 12.4, 124, 12.3, 12.2}, {3}, {12.1, 12.4}},
    // Fourths 2 and 4, fences -1 and 7: the 7 stands on the fence, so within it.
    {"an item on the upper fence", {1, 2, 3, 4, 7}, {}, {1, 7}},
    {"an item just past it", {1, 2, 3, 4, 7.000001}, {5}, {1, 4}},
    // Fourths 0 and 2, fences -3 and 5: items on both fences, then just past both.
    {"items on both fences", {5, 0, 1, 2, -3}, {}, {-3, 5}},
    {"items past both fences", {5.5, 0, 1, 2, -3.5}, {1, 5}, {0, 2}},
    // Fences 1.4 + 1.5 x 0.2 and 2.2 - 1.5 x 0.2 are 1.6999999999999997 and 1.9000000000000006
    // in binary, 1.7 and 1.9 in the items' decimals, where the items stand on them; one past
    // in the 14th digit is beyond.
    {"an item on the upper fence in decimals", {1.1, 1.2, 1.3, 1.4, 1.7}, {}, {1.1, 1.7}},
    {"an item on the lower fence in decimals", {1.9, 2.2, 2.3, 2.4, 2.5}, {}, {1.9, 2.5}},
    {"an item past the fence in decimals", {1.1, 1.2, 1.3, 1.4, 1.7000000000001}, {5}, {1.1, 1.4}},
    // A spread of 0 leaves both fences at the fourths: every other value is beyond.
    {"fourths equal", {1, 1, 1, 0, 1, 1, 2}, {4, 7}, {1, 1}},
    {"all items equal", {5, 5, 5}, {}, {5, 5}},
    {"one item", {8}, {}, {8, 8}},
    {"two items", {0, 100}, {}, {0, 100}},
};

TEST(BoxPlot, ItemsBeyondTheFencesAndWhereTheWhiskersEnd) {
  for (const BeyondCase& c : kBeyond) {
    std::vector<real> selected = c.items;
    const FenceTest fences = FenceTestOf(FencesOf(FiveNumbersOf(selected)));
    std::vector<int> numbers;
    for (const BeyondItem& item : ItemsBeyond(c.items, fences)) {
      numbers.push_back(item.item);
      EXPECT_EQ(item.value, c.items[static_cast<std::size_t>(item.item - 1)]) << c.name;
    }
    EXPECT_EQ(numbers, c.beyond) << c.name;
    const Whiskers whiskers = WhiskersOf(c.items, fences);
    EXPECT_EQ(whiskers.low, c.whiskers.low) << c.name;
    EXPECT_EQ(whiskers.high, c.whiskers.high) << c.name;
  }
}

TEST(BoxPlot, CellsOfTheScale) {
  const PlotScale scale{10, 20, 11};
  EXPECT_EQ(CellOf(scale, 10), 0);
  EXPECT_EQ(CellOf(scale, 20), 10);
  EXPECT_EQ(CellOf(scale, 15), 5);
  EXPECT_EQ(CellOf(scale, 14.4), 4);
  EXPECT_EQ(CellOf(scale, 14.5), 5);  // halves away from zero
  // A scale of no length puts everything in its middle.
  EXPECT_EQ(CellOf({3, 3, 11}, 3), 5);
  // The widest range of the data files keeps its ends.
  const PlotScale widest{-1.7e38, 1.7e38, 65};
  EXPECT_EQ(CellOf(widest, -1.7e38), 0);
  EXPECT_EQ(CellOf(widest, 0), 32);
  EXPECT_EQ(CellOf(widest, 1.7e38), 64);
}

std::vector<std::string> Drawn(const PlotScale& scale, const BoxPlot& plot, PlotForm form) {
  std::vector<std::string> rows;
  for (const PlotRow& row : PlotCells(scale, plot)) {
    std::string text = TextOf(row, form);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

using Rows = std::vector<std::string>;

TEST(BoxPlot, CellsOfAPlotOnTheScreenAndOnThePrinter) {
  // 21 cells of one unit each: whiskers 2 to 17, fourths 6 and 14, median 8, items beyond
  // the fences at both ends.
  const PlotScale scale{0, 20, 21};
  const BoxPlot plot{{2, 17}, {0, 6, 8, 14, 20}, {0, 20}};
  EXPECT_EQ(Drawn(scale, plot, PlotForm::Screen), (Rows{
                                                     "      ┌─┬─────┐",
                                                     "* ├───┤ │     ├──┤  *",
                                                     "      └─┴─────┘",
                                                 }));
  EXPECT_EQ(Drawn(scale, plot, PlotForm::Printer), (Rows{
                                                      "      +-+-----+",
                                                      "* |---| |     |--|  *",
                                                      "      +-+-----+",
                                                  }));
}

TEST(BoxPlot, CellsWhereThePartsOfAPlotMeet) {
  const PlotScale scale{0, 10, 11};
  struct Case {
    const char* name;
    BoxPlot plot;
    Rows rows;
  };
  const Case cases[] = {
      {"all items equal", {{5, 5}, {5, 5, 5, 5, 5}, {}}, {"     ┬", "     │", "     ┴"}},
      {"a box of no length with whiskers", {{2, 8}, {2, 5, 5, 5, 8}, {}},
       {"     ┬", "  ├──┼──┤", "     ┴"}},
      {"the median on the lower fourth, no whiskers", {{3, 7}, {3, 3, 3, 7, 7}, {}},
       {"   ┬───┐", "   │   │", "   ┴───┘"}},
      // A point that falls on the whisker's end is left to the whisker; the list names it.
      {"a point under a whisker", {{0, 10}, {0, 4, 5, 6, 10}, {10.2}},
       {"    ┌┬┐", "├───┤│├───┤", "    └┴┘"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Drawn(scale, c.plot, PlotForm::Screen), c.rows) << c.name;
}

}  // namespace
}  // namespace korvo
