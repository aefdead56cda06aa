/*
 * Describes the repeated-measures analysis as data and leaves the running of it to RunAnalysis.
 * Anovarep() gathers the title screen, the questions, the limits on the input, the row orders and
 * the function for the further results in one AnalysisProgram, and RunAnovarep passes that with
 * the session. A change of wording, limit or layout is therefore made in this description, not in
 * a flow of control.
 */
#include "anova/anovarep/anovarep.h"

#include "anova/analysis.h"
#include "anova/anovarep/further_results.h"

namespace korvo {
namespace {

TitleScreen AnovarepTitle() {
  TitleScreen pieces = CommonFrame(1, 24);
  pieces.push_back({15, 2, "Veltra Scientific Co. One Way ANOVA With Repetition"});
  // The box takes rows 4 to 18, and the dialogue window set in Anovarep() takes rows 5 to 17 just
  // inside it, so the two must be moved together.
  Append(pieces, BoxInFrame(4, 18, 1));
  Append(pieces, {
                     {5, 19, "Note:"},
                     {5, 20, "A significance value of .05 or less is generally considered to indicate"},
                     {5, 21, "a significant difference."},
                 });
  return pieces;
}

const AnalysisProgram& Anovarep() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for the whole run.
  static const AnalysisProgram program{
      .title = AnovarepTitle(),
      .window = {5, 5, 75, 17},
      .report = {.question = "Do you want a printed report (Y/N) ",
                 .heading = "ONE WAY ANALYSIS OF VARIANCE WITH REPEATED MEASURES",
                 .retry = {.lines = {"Printer error - correct printer",
                                     "press ENTER to retry or ctrl+break to abort"}},
                 .showsSignificance = true},
      .fileQuestion = "Do you want disk entry? (Y/N) ",
      .entry = {.entryError = "That was not a valid numeric entry, please re-enter",
                .mostColumns = 10,
                .mostItems = 650,
                .columnCountRefusal = "An analysis needs 2 to 10 columns, please re-enter",
                .itemCountRefusal = "A column needs 1 to 650 items, please re-enter",
                .oneCountForEveryColumn = true,
                .keepItems = true,
                .openVariant = {.clearBeforeMessage = false,
                                .lineAfterMessage = open_variant::kTryAgain,
                                .printedNamePrefix = "ENTER NAME OF DATA FILE",
                                .pairsRefusal = open_variant::kHoldsPairsInCapitals},
                .sumOfSquaresLabel = "COLUMN"},
      .resultsScreen = {},
      .resultsWindow = {},
      .decimals = 2,
      .screenOrder = {Source::Between, Source::Within, Source::Subjects, Source::Total},
      // The printed table has the subjects' row above the residual.
      .printerOrder = {Source::Between, Source::Subjects, Source::Within, Source::Total},
      .closing = {.text = "Press enter to continue....", .emptyLineFirst = true, .endLine = true},
      .furtherResults = AnovarepFurtherResults,
  };
  return program;
}

}  // namespace

void RunAnovarep(Session& session) { RunAnalysis(session, Anovarep()); }

}  // namespace korvo
