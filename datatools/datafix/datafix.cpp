/*
 * Describes the data correction dialogue as a title screen, a text window and a table of wording
 * and switches. RunDatafix draws the screen and the window first, then RunEdit works through the
 * table, asking for an item and its new value by turns. The title screen is built once and shared
 * by later calls. A change to a text here can alter where lines wrap in the 46-column window and
 * what appears on the paper, since screen and printer have separate entries.
 */
#include "datatools/datafix/datafix.h"

#include <string>

#include "common/dialogue/title_screen.h"
#include "datatools/edit_pass.h"

namespace korvo {
namespace {

// Rows are at most 21 characters, the inner width given to HelpBox.
constexpr std::string_view kHelp[] = {
    "The Data Correction  ", "System will create   ", "a second, new, file  ", "from your original   ",
    "file. Your original  ", "file  will  remain   ", "unchanged.",            "You may delete your  ",
    "original file as you ", "would any DOS file.  ",
};

const TitleScreen& DatafixTitle() {
  static const TitleScreen title = [] {
    TitleScreen pieces = CommonFrame(2, 24);
    pieces.push_back({19, 3, "Veltra File Update System - Data Correction"});
    // The help box stops two columns short of the frame, which its rows close themselves.
    for (TitlePiece piece : HelpBox(55, 4, 21, kHelp)) {
      // 21 characters of text and two borders from column 55 end at 77; the blank takes column 78
      // and the bar falls on the frame's 79.
      piece.text += " " + std::string(box::kDoubleVertical);
      pieces.push_back(piece);
    }
    pieces.push_back({30, 21, "Veltra Scientific Co."});
    return pieces;
  }();
  return title;
}

// Columns 5 to 50 and rows 5 to 16, both ends included: 46 by 12 characters, clear of the help box
// at column 55.
constexpr Rect kWindow{5, 5, 50, 16};

// The last, empty row separates the rule from the number of columns, whose own emptyLineFirst is
// off.
constexpr std::string_view kOrderRule[] = {
    "***ALWAYS CORRECT EARLIER ITEMS IN THE FILE",
    "   BEFORE LATER ONES***",
    "",
};

// Exactly 46 characters, the width of the window, so the line end after it leaves an empty row.
// Both integer entries use it.
constexpr std::string_view kIntegerError = "That was not a valid integer - please re-enter";

// Unlike a deletion, each item is followed by a value, so correction is filled in. With
// clearBeforeItem on, an item's question wipes the column label just shown. The source prompt has
// a line break of its own, while its printed form stays on one line.
const EditTexts kDatafix{
    .kind = EditKind::Correct,
    .report = {.question = "Do you want a printed report? (Y/N)",
               .heading = "Veltra Data Correction Module",
               .retry = {.clearFirst = false,
                         .lines = {"Printer error - correct printer",
                                   "Press ENTER to continue or ctrl+break to abort"}}},
    .sourcePrompt = "Enter the name of the file to be corrected \r\n: ",
    .sourceVariant = {.lineAfterMessage = open_variant::kTryAgainSlash,
                      .printedNamePrefix = "Enter the name of the file to be corrected: ",
                      .printNameOnceOpened = true,
                      .pairsRefusal = open_variant::kHoldsPairs},
    .newFile = {.prompt = "Enter the name to assign to the new data file: ",
                .overwriteQuestion = "File already exists overwrite ? (Y/N)",
                .printedNamePrefix = "Enter the file name to assign to the NEW corrected data: "},
    .orderRuleLines = kOrderRule,
    .columnsLine = {.width = 2, .emptyLineFirst = false},
    .columnsAboveLimit = "The file has more than 500 columns",
    .countDivider = "",
    .countLabel = "Number of items in column # ",
    .emptyLineAfterCount = false,
    .editCountEntry = {.prompt = "Number of items to correct in column # ",
                       .error = kIntegerError,
                       .buffer = kLongEntryBuffer},
    .printedCountLabel = "Number of items in column #",
    .printedEditCountLabel = "Number of items to correct in column # ",
    .aboveCountLabel = "The number of items in column # ",
    .clearBeforeColumn = false,
    .columnLabel = "Column ",
    .printedColumnLabel = "Column ",
    .clearBeforeItem = true,
    .itemEntry = {.prompt = "NUMBER OF ITEM TO BE CORRECTED = ", .error = kIntegerError},
    .printedItemLabel = "Number of item to be corrected = ",
    .correction = {.value = {.prompt = "Corrected item value = ",
                             .error = "That was not a valid real number",
                             .buffer = kLongEntryBuffer},
                   .printedLabel = "CORRECTED ITEM = "},
    .orderFailure = {.wholeScreen = false,
                     .firstLine = "YOU HAVE TRIED TO CORRECT AN EARLIER ITEM AFTER CORRECTING A LATER",
                     .secondLine = "ONE.  I AM CLOSING THE FILE AND YOU WILL HAVE TO START AGAIN.",
                     .wait = "Press enter to continue...."},
};

}  // namespace

void RunDatafix(ProgramSession& session) {
  StartProgramScreen(session.console, DatafixTitle(), kWindow);
  RunEdit(session, kDatafix);
}

}  // namespace korvo
