#pragma once
// The run that datafix and datadel share: a source and a new file named, the header copied
// while the number of items to edit in each column is asked, then one pass over the values
// in step with the reading, in which each named item is corrected or deleted. Within a
// column the items are named in increasing order, as the reading position can never go
// back; an item named out of order ends the run and removes the new file.

#include <span>
#include <string_view>

#include "common/datafile/datafile.h"
#include "common/dialogue/dialogue.h"
#include "common/report/report.h"
#include "common/report/program_session.h"
#include "datatools/column_header.h"

namespace korvo {

enum class EditKind {
  Correct,  // a named item is replaced by a typed value; the counts stay
  Delete,   // a named item is left out; each count drops by its column's number to delete
};

// What a correction asks and prints for its named item.
struct CorrectionTexts {
  EntryTexts value;
  std::string_view printedLabel;  // followed by the value in 10:5
};

// The end of a run whose items were named out of order.
struct OrderFailureTexts {
  bool wholeScreen = false;  // the whole screen cleared first, title included
  std::string_view firstLine;
  std::string_view secondLine;
  std::string_view wait;  // after an empty line
};

struct EditTexts {
  EditKind kind;
  PrintedReport report;

  std::string_view sourcePrompt;
  OpenVariant sourceVariant;
  NewFileTexts newFile;
  // After the window is cleared and an empty line.
  std::span<const std::string_view> orderRuleLines;

  ColumnsLine columnsLine;
  std::string_view columnsAboveLimit;

  // Above each column's count: an empty line, and this line when there is one.
  std::string_view countDivider;
  std::string_view countLabel;  // the column's number and its count as read in 5:0 follow
  bool emptyLineAfterCount = false;
  EntryTexts editCountEntry;  // the prompt is followed by the column's number and " = "
  std::string_view printedCountLabel;
  std::string_view printedEditCountLabel;
  // An entry above the column's count: this, its number, " is " and the count.
  std::string_view aboveCountLabel;

  bool clearBeforeColumn = false;
  std::string_view columnLabel;
  std::string_view printedColumnLabel;
  bool clearBeforeItem = false;
  EntryTexts itemEntry;
  std::string_view printedItemLabel;
  CorrectionTexts correction;  // for EditKind::Correct
  OrderFailureTexts orderFailure;
};

// The whole run after the title screen; ends the program by the order failure when an item
// is named before the reading position of its column.
void RunEdit(ProgramSession& session, const EditTexts& texts);

}  // namespace korvo
