#pragma once
// Figures beyond the described screens: every magnitude a data file holds (0, and from
// 2.9E-39 to 1.7E38 either side of it) shown with at least six significant digits, in fixed
// decimals where they fit and show that many, in E notation otherwise. Never NaN or
// infinity: a figure that has no value is the caller's to name on a line of its own.

#include <string>

#include "common/numbers/decimal_shift.h"
#include "common/numbers/numbers.h"

namespace korvo {

inline constexpr int kFigureDigits = 6;
// The widest figure of that range: a negative value below 1E-9 in magnitude, "-1.23457E-39".
// A column at least this wide holds every figure; a narrower one holds the others.
inline constexpr int kWidestFigure = 12;

// A figure right-aligned in `width` characters: fixed with `decimals` decimals (the column's
// usual form), more where those show fewer than six significant digits, fewer where the
// figure would not fit otherwise and still shows six; else E notation of six significant
// digits ("1.23457E+38"). 0 is shown in the column's usual form. A figure computed from the
// items may be smaller than any item (a standard deviation of items near 2.9E-39): it keeps
// its digits too, in a column of kWidestFigure down to 1E-99. A value that is not finite
// shows as blanks.
std::string FigureInColumn(real value, int width, int decimals);

// The shortest form with six significant digits, fixed or E notation, for a figure that
// stands alone (a label, a figure inside a line of text); fixed where both are as long.
std::string ShortestFigure(real value);
// The decimals at which the fixed form shows six significant digits of the value (0 for a
// whole number of six digits or more).
int DecimalsOfSixDigits(real value);
// ShortestFigure of a value whose decimal is known, rounded at DecimalsOfSixDigits of its
// real: shown from the digits, so that a figure exactly halfway between two shown values is
// not decided by the last bits of its binary form. Of the real where the digits are not
// there.
std::string ShortestFigure(const DecimalReal& value);

// A significance: six significant digits, in E notation below 0.001, so that a far tail is
// never a row of zeros.
std::string SignificanceFigure(real probability);

}  // namespace korvo
