#include "datatools/edit_pass.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/system/ending.h"
#include "common/numbers/numbers.h"
#include "common/report/report.h"
#include "datatools/copy_in_step.h"

namespace korvo {
namespace {

struct ColumnPlan {
  std::int16_t count = 0;   // in the source, rounded
  std::int16_t toEdit = 0;  // as typed; 0 or less edits nothing
};

struct EditRun {
  ProgramSession& session;
  const EditTexts& texts;
  DataSource source;
  NewDataFile target;
  std::vector<ColumnPlan> columns;
};

void NameTheFiles(EditRun& run) {
  ProgramSession& session = run.session;
  const EditTexts& texts = run.texts;
  EndLine(session.console);
  run.source = OpenDataFile(session, session.settings.drive, texts.sourcePrompt, texts.sourceVariant);
  EndLine(session.console);
  // The new file is emptied as soon as its name is accepted, so it must never be the source.
  run.target = CreateDataFile(session, session.settings.drive, texts.newFile, {&run.source});
}

void ShowOrderRule(EditRun& run) {
  Console& console = run.session.console;
  ClearWindow(console);
  EndLine(console);
  for (std::string_view line : run.texts.orderRuleLines) {
    WriteText(console, line);
    EndLine(console);
  }
}

// The line of a refused number: the count it may not exceed.
std::string AboveCountLine(const EditRun& run, int column, std::int16_t count) {
  return std::string(run.texts.aboveCountLabel) + FormatInteger(column) + " is " + FormatInteger(count);
}

// More items than the column holds would leave the new file's count apart from its values;
// in datadel a negative number would raise the count above the values written.
std::int16_t AskNumberToEdit(EditRun& run, int column, std::int16_t count) {
  EntryTexts entry = run.texts.editCountEntry;
  const std::string prompt = std::string(entry.prompt) + FormatInteger(column) + " = ";
  entry.prompt = prompt;
  const std::int16_t least = run.texts.kind == EditKind::Delete ? 0 : INT16_MIN;
  const std::string refusal = AboveCountLine(run, column, count);
  return ReadIntegerEntry(run.session.console, entry,
                          {least, std::max<std::int16_t>(count, 0), refusal});
}

std::int16_t CountInNewFile(const EditRun& run, const ColumnPlan& plan) {
  if (run.texts.kind == EditKind::Correct) return plan.count;
  return static_cast<std::int16_t>(plan.count - plan.toEdit);
}

void CopyColumnCount(EditRun& run, const HeaderValue& count) {
  const int column = count.column;
  ProgramSession& session = run.session;
  const EditTexts& texts = run.texts;
  EndLine(session.console);
  if (!texts.countDivider.empty()) {
    WriteText(session.console, texts.countDivider);
    EndLine(session.console);
  }
  WriteText(session.console, ItemCountLine(texts.countLabel, column, count.asRead));
  EndLine(session.console);
  if (texts.emptyLineAfterCount) EndLine(session.console);
  ColumnPlan plan{WholeCount(count), AskNumberToEdit(run, column, WholeCount(count))};
  const std::int16_t newCount = CountInNewFile(run, plan);
  WriteHeaderValue(run.target, GivenHeaderValue(HeaderPlace::kCount, column, newCount));
  PrintLine(session, ItemCountLine(texts.printedCountLabel, column, newCount));
  PrintLine(session, std::string(texts.printedEditCountLabel) + FormatInteger(column) + " = " +
                         FormatInteger(plan.toEdit));
  run.columns.push_back(plan);
}

// Each value copied as it is read: the number of items to edit is asked right after each
// column's count, before the next is read.
void CopyHeaderValue(EditRun& run, const HeaderValue& value) {
  switch (value.place) {
    case HeaderPlace::kKind:
      WriteHeaderValue(run.target, value);
      return;
    case HeaderPlace::kColumns:
      CopyNumberOfColumns(run.session, value, run.target, run.texts.columnsLine);
      RefuseColumnsAboveLimit(run.session, value, run.target, run.texts.columnsAboveLimit);
      return;
    case HeaderPlace::kCount:
      CopyColumnCount(run, value);
      return;
  }
}

void CopyHeader(EditRun& run) {
  ReadHeaderValues(run.source, {.kind = LayoutReading::Kind::kColumns,
                                .sixteenBitColumns = true,
                                .sixteenBitCounts = true,
                                .countsAfter = {},
                                .take = [&](const HeaderValue& value) {
                                  CopyHeaderValue(run, value);
                                  return true;
                                }});
}

[[noreturn]] void EndByOrderFailure(EditRun& run) {
  Console& console = run.session.console;
  const OrderFailureTexts& texts = run.texts.orderFailure;
  if (texts.wholeScreen) {
    SetWindow(console, 1, 1, kScreenColumns, kScreenRows);
    ClearWindow(console);
  }
  for (std::string_view line : {texts.firstLine, texts.secondLine, std::string_view()}) {
    WriteText(console, line);
    EndLine(console);
  }
  WaitForEnter(console, texts.wait);
  CloseDataFile(run.source);
  DeleteDataFile(run.target);
  EndProgram(Failure::EditsOutOfOrder);
}

int AskItemNumber(EditRun& run, int column, std::int16_t count) {
  const std::string refusal = AboveCountLine(run, column, count);
  return ReadIntegerEntry(run.session.console, run.texts.itemEntry, {INT16_MIN, count, refusal});
}

void WriteCorrection(EditRun& run) {
  const CorrectionTexts& texts = run.texts.correction;
  const real value = ReadRealEntry(run.session.console, texts.value);
  WriteDataValue(run.target, value);
  PrintLine(run.session, std::string(texts.printedLabel) + FormatFixed(value, 10, 5));
}

// The values before the named item are copied, its old value is read and never shown, and
// a correction writes the typed value in its place.
void EditColumn(EditRun& run, int column, const ColumnPlan& plan) {
  ProgramSession& session = run.session;
  const EditTexts& texts = run.texts;
  if (texts.clearBeforeColumn) ClearWindow(session.console);
  WriteText(session.console, std::string(texts.columnLabel) + FormatInteger(column));
  EndLine(session.console);
  PrintLine(session, std::string(texts.printedColumnLabel) + FormatInteger(column));
  int next = 1;
  for (int edit = 1; edit <= plan.toEdit; ++edit) {
    if (texts.clearBeforeItem) ClearWindow(session.console);
    const int item = AskItemNumber(run, column, plan.count);
    if (item < next) EndByOrderFailure(run);
    PrintLine(session, std::string(texts.printedItemLabel) + FormatInteger(item));
    CopyValues(run.source, run.target, item - next);
    ReadDataValue(run.source);
    if (texts.kind == EditKind::Correct) WriteCorrection(run);
    next = item + 1;
  }
  CopyValues(run.source, run.target, plan.count - next + 1);
}

}  // namespace

void RunEdit(ProgramSession& session, const EditTexts& texts) {
  EditRun run{session, texts, {}, {}, {}};
  EndLine(session.console);
  StartPrinterReport(session, texts.report, session.settings.exactSignificance);
  NameTheFiles(run);
  ShowOrderRule(run);
  CopyHeader(run);
  for (std::size_t column = 0; column < run.columns.size(); ++column) {
    EditColumn(run, static_cast<int>(column) + 1, run.columns[column]);
  }
  CloseDataFile(run.source);
  CloseDataFile(run.target);
}

}  // namespace korvo
