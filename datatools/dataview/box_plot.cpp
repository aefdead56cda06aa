#include "datatools/dataview/box_plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "common/dialogue/title_screen.h"

namespace korvo {
namespace {

constexpr std::size_t kRanks = 8;

// The items of the given ranks (from 0, ascending) as a full sort would place them, each
// found by selection in what is left above the one before.
std::array<real, kRanks> SelectRanks(std::span<real> items, const std::array<std::size_t, kRanks>& ranks) {
  std::array<real, kRanks> values{};
  std::size_t from = 0;
  for (std::size_t i = 0; i < kRanks; ++i) {
    const std::size_t rank = ranks[i];
    if (rank >= from) {
      std::nth_element(items.begin() + static_cast<std::ptrdiff_t>(from),
                       items.begin() + static_cast<std::ptrdiff_t>(rank), items.end());
      from = rank + 1;
    }
    values[i] = items[rank];
  }
  return values;
}

real MidpointOf(real a, real b) { return a / 2 + b / 2; }

// The double nearest to the value's decimal of 15 significant digits, the most a double
// carries for every decimal (DBL_DIG).
real AtDataPrecision(real x) {
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 14);
  real rounded = x;
  std::from_chars(text, written.ptr, rounded);
  return rounded;
}

int Clamped(long cell, int cells) { return static_cast<int>(std::clamp(cell, 0L, static_cast<long>(cells - 1))); }

PlotGlyph SideAt(int cell, int low, int lower, int upper, int high) {
  const bool leftArm = cell == lower && low < lower;
  const bool rightArm = cell == upper && high > upper;
  if (leftArm && rightArm) return PlotGlyph::BothArms;
  if (leftArm) return PlotGlyph::LeftArm;
  return rightArm ? PlotGlyph::RightArm : PlotGlyph::Side;
}

struct GlyphText {
  std::string_view screen;
  std::string_view printer;
};

// By PlotGlyph.
constexpr GlyphText kGlyphTexts[] = {
    {" ", " "},
    {box::kHorizontal, "-"},
    {box::kVertical, "|"},
    {box::kTopLeft, "+"},
    {box::kTopRight, "+"},
    {box::kBottomLeft, "+"},
    {box::kBottomRight, "+"},
    {box::kTopTee, "+"},
    {box::kBottomTee, "+"},
    {box::kLeftTee, "|"},
    {box::kRightTee, "|"},
    {box::kCross, "+"},
    {"*", "*"},
};

}  // namespace

// Tukey's median and fourths (hinges): Hoaglin, Mosteller and Tukey, Understanding Robust
// and Exploratory Data Analysis (1983), ch. 2: the median at depth (n + 1) / 2, the fourths
// at depth (⌊median depth⌋ + 1) / 2 from either end; a depth with a half is the mean of
// the two items beside it.
FiveNumbers FiveNumbersOf(std::span<real> items) {
  const std::size_t n = items.size();
  const std::size_t medianLow = (n + 1) / 2;  // the depths ⌊d⌋ and ⌈d⌉, from 1
  const std::size_t medianHigh = (n + 2) / 2;
  const std::size_t fourthLow = (medianLow + 1) / 2;
  const std::size_t fourthHigh = (medianLow + 2) / 2;
  const std::array<real, kRanks> x =
      SelectRanks(items, {0, fourthLow - 1, fourthHigh - 1, medianLow - 1, medianHigh - 1, n - fourthHigh,
                          n - fourthLow, n - 1});
  return {.least = x[0],
          .lowerFourth = MidpointOf(x[1], x[2]),
          .median = MidpointOf(x[3], x[4]),
          .upperFourth = MidpointOf(x[5], x[6]),
          .greatest = x[7]};
}

// Tukey (1977), Exploratory Data Analysis, 2H: the inner fences 1.5 H-spreads beyond the hinges.
Fences FencesOf(const FiveNumbers& numbers) {
  const real step = 1.5 * (numbers.upperFourth - numbers.lowerFourth);
  return {numbers.lowerFourth - step, numbers.upperFourth + step};
}

FenceTest FenceTestOf(const Fences& fences) {
  return {fences, {AtDataPrecision(fences.low), AtDataPrecision(fences.high)}};
}

// At the precision the data carry: 1.4 + 1.5 x 0.2 is 1.6999999999999997 in binary, yet
// the decimal items put the fence at 1.7 exactly, and an item of 1.7 on it. Rounding keeps
// the order, so only an item outside the binary fences needs it.
bool IsBeyond(const FenceTest& test, real x) {
  if (x >= test.computed.low && x <= test.computed.high) return false;
  const real item = AtDataPrecision(x);
  return item < test.atDataPrecision.low || item > test.atDataPrecision.high;
}

Whiskers WhiskersOf(std::span<const real> items, const FenceTest& fences) {
  Whiskers whiskers{fences.computed.high, fences.computed.low};
  for (const real x : items) {
    if (IsBeyond(fences, x)) continue;
    whiskers.low = std::min(whiskers.low, x);
    whiskers.high = std::max(whiskers.high, x);
  }
  return whiskers;
}

std::vector<BeyondItem> ItemsBeyond(std::span<const real> items, const FenceTest& fences) {
  std::vector<BeyondItem> beyond;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (IsBeyond(fences, items[i])) beyond.push_back({static_cast<int>(i + 1), items[i]});
  }
  return beyond;
}

int CellOf(const PlotScale& scale, real x) {
  if (!(scale.greatest > scale.least)) return (scale.cells - 1) / 2;
  const real share = (x - scale.least) / (scale.greatest - scale.least);
  return Clamped(std::lround(share * (scale.cells - 1)), scale.cells);
}

PlotRows PlotCells(const PlotScale& scale, const BoxPlot& plot) {
  const auto width = static_cast<std::size_t>(scale.cells);
  PlotRows rows{PlotRow(width), PlotRow(width), PlotRow(width)};
  auto& [top, middle, bottom] = rows;
  const int low = CellOf(scale, plot.whiskers.low);
  const int lower = CellOf(scale, plot.numbers.lowerFourth);
  const int median = CellOf(scale, plot.numbers.median);
  const int upper = CellOf(scale, plot.numbers.upperFourth);
  const int high = CellOf(scale, plot.whiskers.high);
  auto at = [](PlotRow& row, int cell) -> PlotGlyph& { return row[static_cast<std::size_t>(cell)]; };
  for (int cell = lower; cell <= upper; ++cell) at(top, cell) = at(bottom, cell) = PlotGlyph::Line;
  for (int cell = low; cell < lower; ++cell) at(middle, cell) = PlotGlyph::Line;
  for (int cell = upper + 1; cell <= high; ++cell) at(middle, cell) = PlotGlyph::Line;
  if (low < lower) at(middle, low) = PlotGlyph::RightArm;
  if (high > upper) at(middle, high) = PlotGlyph::LeftArm;
  at(top, lower) = PlotGlyph::TopLeft;
  at(top, upper) = PlotGlyph::TopRight;
  at(bottom, lower) = PlotGlyph::BottomLeft;
  at(bottom, upper) = PlotGlyph::BottomRight;
  at(top, median) = PlotGlyph::MedianTop;
  at(bottom, median) = PlotGlyph::MedianBottom;
  for (const int cell : {lower, median, upper}) at(middle, cell) = SideAt(cell, low, lower, upper, high);
  for (const real x : plot.beyond) {
    const int cell = CellOf(scale, x);
    if (at(middle, cell) == PlotGlyph::Blank && at(top, cell) == PlotGlyph::Blank) at(middle, cell) = PlotGlyph::Point;
  }
  return rows;
}

std::string TextOf(const PlotRow& row, PlotForm form) {
  std::string text;
  for (const PlotGlyph glyph : row) {
    const GlyphText& glyphText = kGlyphTexts[static_cast<std::size_t>(glyph)];
    text += form == PlotForm::Screen ? glyphText.screen : glyphText.printer;
  }
  return text;
}

}  // namespace korvo
