/*
 * Sets up the item deletion dialogue as data: a title screen, a text window and one table of
 * wording and switches. RunDatadel draws the screen first and then hands the session and the table
 * to RunEdit, which carries out the dialogue and the copying; the kind of edit, the texts and the
 * layout are decided here. The title screen is built on the first call and kept for later ones.
 */
#include "datatools/datadel/datadel.h"

#include <string>

#include "common/dialogue/title_screen.h"
#include "datatools/edit_pass.h"

namespace korvo {
namespace {

// Rows are at most 23 characters, the inner width given to HelpBox; the empty one leaves a blank
// row between the paragraphs.
constexpr std::string_view kHelp[] = {
    "When you delete items  ", "with the Veltra Update ", "System a new file is   ", "created minus the data ",
    "you have marked for    ", "deletion. Your original", "file remains unchanged.", "",
    "You may  delete  the   ", "original file as you   ", "would any DOS file.    ",
};

const TitleScreen& DatadelTitle() {
  static const TitleScreen title = [] {
    TitleScreen pieces = CommonFrame(2, 24);
    pieces.push_back({21, 3, "Veltra File Update System - Delete Items"});
    // The help box reaches the frame, which its rows close themselves.
    for (TitlePiece piece : HelpBox(54, 4, 23, kHelp)) {
      // 23 characters of text and two borders from column 54 end at 78, so the added bar falls on
      // the frame's column 79.
      piece.text += std::string(box::kDoubleVertical);
      pieces.push_back(piece);
    }
    pieces.push_back({30, 21, "Veltra Scientific Co."});
    return pieces;
  }();
  return title;
}

// Columns 5 to 50 and rows 5 to 15, both ends included: 46 by 11 characters, clear of the help box
// at column 54.
constexpr Rect kWindow{5, 5, 50, 15};

// 45 characters, so the rule fits on one row of the 46-column window.
constexpr std::string_view kOrderRule[] = {"ALWAYS DELETE EARLIER ITEMS IN THE FILE FIRST"};

// A deletion takes no new value, so correction stays empty. The out-of-order notice uses the whole
// screen, where its lines of over 60 characters do not wrap as they would in the window.
const EditTexts kDatadel{
    .kind = EditKind::Delete,
    .report = {.question = "Do you want a printed report? (Y/N)",
               .heading = "Veltra data deletion system",
               .retry = {.clearFirst = false,
                         .lines = {"Printer error - correct printer",
                                   "Press ENTER to continue or ctrl+break to abort"}}},
    .sourcePrompt = "Enter the name of the file containing the data to be deleted: ",
    .sourceVariant = {.clearBeforeMessage = false,
                      .lineAfterMessage = open_variant::kTryAgainSlash,
                      .printedNamePrefix = "ENTER FILE NAME OF THE DATA: ",
                      .printNameOnceOpened = true,
                      .pairsRefusal = open_variant::kHoldsPairs},
    .newFile = {.prompt = "Enter the name to assign to the new data file: ",
                .overwriteQuestion = "File already exists overwrite ? (Y/N)",
                .printedNamePrefix = "ENTER FILE NAME TO CALL THE NEW DATA: "},
    .orderRuleLines = kOrderRule,
    .columnsLine = {.width = 5, .emptyLineFirst = true},
    .columnsAboveLimit = "The file has more than 500 columns",
    .countDivider = "-------------------------------------------",
    .countLabel = "Number of items in column # ",
    .emptyLineAfterCount = true,
    .editCountEntry = {.prompt = "Number of items to delete from column # ",
                       .error = "That was not a valid integer",
                       .buffer = kLongEntryBuffer},
    .printedCountLabel = "NUMBER OF ITEMS IN COLUMN #",
    .printedEditCountLabel = "NUMBER OF ITEMS TO DELETE IN COLUMN # ",
    .aboveCountLabel = "The number of items in column # ",
    .clearBeforeColumn = true,
    .columnLabel = "Column ",
    .printedColumnLabel = "COLUMN ",
    .clearBeforeItem = false,
    .itemEntry = {.prompt = "NUMBER OF ITEM TO BE DELETED = ",
                  .error = "That was not a valid integer please re-enter"},
    .printedItemLabel = "NUMBER OF ITEM TO BE DELETE = ",
    .correction = {},
    .orderFailure = {.wholeScreen = true,
                     .firstLine = "YOU HAVE TRIED TO DELETE AN EARLIER ITEM AFTER DELETING A LATER",
                     .secondLine = "ONE.  I AM CLOSING THE FILE AND YOU WILL HAVE TO START AGAIN.",
                     .wait = "Press Enter to continue...."},
};

}  // namespace

void RunDatadel(ProgramSession& session) {
  StartProgramScreen(session.console, DatadelTitle(), kWindow);
  RunEdit(session, kDatadel);
}

}  // namespace korvo
