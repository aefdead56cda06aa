#pragma once
// The pieces of a box plot as pure functions: the fourths and median of a column, its
// fences and whiskers, the items beyond the fences, the cell of a value on a scale common
// to all columns, and the cells of a column's three plot rows.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/numbers/numbers.h"

namespace korvo {

// Tukey's five numbers of a column of at least one item.
struct FiveNumbers {
  real least = 0;
  real lowerFourth = 0;
  real median = 0;
  real upperFourth = 0;
  real greatest = 0;
};

// Reorders `items` (selection, not a full sort).
FiveNumbers FiveNumbersOf(std::span<real> items);

// Inner fences at 1.5 fourth-spreads beyond the fourths.
struct Fences {
  real low = 0;
  real high = 0;
};
Fences FencesOf(const FiveNumbers& numbers);

// The fences as the items are tested against them: an item beyond a fence lies strictly
// outside it, so one on a fence is within, both taken at the 15 significant digits of the
// data's decimals. The fences are rounded so once, for every item of their column.
struct FenceTest {
  Fences computed;
  Fences atDataPrecision;
};
FenceTest FenceTestOf(const Fences& fences);
bool IsBeyond(const FenceTest& test, real x);

// The furthest items within the fences, where the whiskers end.
struct Whiskers {
  real low = 0;
  real high = 0;
};
Whiskers WhiskersOf(std::span<const real> items, const FenceTest& fences);

// An item beyond the fences, by its number in its column (from 1).
struct BeyondItem {
  int item = 0;
  real value = 0;
};
std::vector<BeyondItem> ItemsBeyond(std::span<const real> items, const FenceTest& fences);

// The scale of the plots: `cells` cells from `least` (the first) to `greatest` (the last).
struct PlotScale {
  real least = 0;
  real greatest = 0;
  int cells = 1;
};
// From 0 to cells - 1; the middle cell when the scale has no length.
int CellOf(const PlotScale& scale, real x);

// What a column's plot is drawn from, in values.
struct BoxPlot {
  Whiskers whiskers;
  FiveNumbers numbers;
  std::vector<real> beyond;
};

// A cell of a plot, by its shape.
enum class PlotGlyph : std::uint8_t {
  Blank,
  Line,  // a whisker, or the box's top or bottom
  Side,  // a side of the box or the median, no whisker at it
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  MedianTop,
  MedianBottom,
  RightArm,  // a whisker's low end, or the box's upper side with the high whisker at it
  LeftArm,   // a whisker's high end, or the box's lower side with the low whisker at it
  BothArms,  // a box of no length with a whisker at each side
  Point,     // an item beyond the fences
};

// The three rows of a plot: the box's top, the whiskers with the box's sides and median,
// the box's bottom. Items beyond the fences are points on the middle row wherever the box
// and the whiskers leave it blank.
using PlotRow = std::vector<PlotGlyph>;
using PlotRows = std::array<PlotRow, 3>;
PlotRows PlotCells(const PlotScale& scale, const BoxPlot& plot);

// A row as the screen shows it (the console's box characters) or as the printer prints it
// (plain ASCII).
enum class PlotForm { Screen, Printer };
std::string TextOf(const PlotRow& row, PlotForm form);

}  // namespace korvo
