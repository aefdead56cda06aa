/*
 * Describes the one-way analysis of variance as data: screens, windows, prompts, limits and row
 * orders gathered in one AnalysisProgram, which RunAnalysis then works through for a session. Each
 * screen is a list of placed pieces, a frame first and then the title, box and notes that stand
 * inside it. Nothing is calculated here. The boxes drawn on the screens and the windows named in
 * the description are separate coordinates that must agree, so moving one means moving the other.
 */
#include "anova/anova/anova.h"

#include <string>
#include <string_view>
#include <vector>

#include "anova/analysis.h"
#include "anova/anova/further_results.h"
#include "common/format/layout.h"

namespace korvo {
namespace {

// Both screens place these 37 characters at a fixed start column, 22 and 23, to centre them in
// their frames; a name of another length needs new columns.
constexpr std::string_view kName = "Veltra One Way ANOVA Between Subjects";

TitleScreen AnovaTitle() {
  TitleScreen pieces = CommonFrame(2, 24);
  pieces.push_back({22, 3, std::string(kName)});
  // Surrounds the program's dialogue window {6, 6, 43, 20}; column 44 stays free between the text
  // and the right side.
  Append(pieces, EmptyBox({5, 5, 45, 21}));
  Append(pieces, {
                     {47, 5, "Note:"},
                     {47, 6, "One Way ANOVA Between Subjects"},
                     {47, 7, "is the only type of ANOVA that"},
                     {47, 8, "allows unequal samples for each"},
                     {47, 9, "experimental group."},
                     {47, 11, "Note:"},
                     {47, 12, "A significance of .05 or less"},
                     {47, 13, "indicates  a  significant"},
                     {47, 14, "difference between groups."},
                 });
  return pieces;
}

TitleScreen ResultsScreen() {
  TitleScreen pieces = DoubleFrame({3, 1, 79, 24});
  pieces.push_back({23, 2, std::string(kName)});
  // The results window starts one cell inside this box, at {9, 6}, and ends at column 73, just
  // before the right side.
  Append(pieces, EmptyBox({8, 5, 74, 18}));
  Append(pieces, {
                     {8, 19, "Note:"},
                     {8, 20, "A significance value of .05 or less is generally considered to"},
                     {8, 21, "indicate a significant difference between experimental groups."},
                 });
  return pieces;
}

const AnalysisProgram& Anova() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for later runs.
  static const AnalysisProgram program{
      .title = AnovaTitle(),
      .window = {6, 6, 43, 20},
      .report = {.question = "Do you want a printout (Y/N)",
                 .heading = "ONE WAY ANALYSIS OF VARIANCE",
                 .retry = {.lines = {"Printer error - correct printer",
                                     "press ENTER to retry or ctrl+break to abort"}},
                 .showsSignificance = true},
      .fileQuestion = "Do you wish to read from a data file ?(Y/N)",
      .entry = {.entryError = "That was not a valid numeric entry",
                .mostColumns = kMostColumns,
                .mostItems = kMostItems,
                .columnCountRefusal = "An analysis needs 2 to 500 columns",
                .itemCountRefusal = "A column needs 1 to 32767 items",
                .clearBeforeFile = true,
                .openVariant = {.clearBeforeMessage = false,
                                .lineAfterMessage = open_variant::kTryAgain,
                                .printedNamePrefix = "ENTER NAME OF DATA FILE: ",
                                .pairsRefusal = open_variant::kHoldsPairsInCapitals},
                .sumOfSquaresLabel = "COLUMN "},
      .resultsScreen = ResultsScreen(),
      .resultsWindow = {9, 6, 73, 18},
      .decimals = 4,
      .screenOrder = {Source::Between, Source::Within, Source::Total},
      .printerOrder = {Source::Between, Source::Within, Source::Total},
      .closing = {.text = "Press Enter to Continue....", .color = pc_color::kYellow},
      .furtherResults = AnovaFurtherResults,
      // The results window's last row is its frame's bottom.
      .furtherResultsWindow = Rect{9, 6, 73, 17},
  };
  return program;
}

}  // namespace

void RunAnova(ProgramSession& session) { RunAnalysis(session, Anova()); }

}  // namespace korvo
