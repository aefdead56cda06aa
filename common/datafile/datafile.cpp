/*
 * Asks for the name of a data file until it can be used, with one loop for a file to read and one
 * for a new file to write. Both prompt, read a name and check it; a refusal shows its reason and
 * goes round again, and the loop ends when a file is returned or a call throws. The order of the
 * checks decides what the user sees and what reaches the printer.
 */
#include "common/datafile/datafile.h"

#include <optional>
#include <string>
#include <utility>

#include "common/report/report.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;

// The line is cut after it is read, so with a buffer of 12 a name of 16 characters is echoed whole
// and its last four are dropped.
std::string ReadName(Console& console, std::size_t buffer) {
  return ReadLine(console).substr(0, buffer);
}

void ShowOpenFailure(Console& console, const std::string& name, const OpenVariant& variant,
                     const LineWithName& message) {
  if (variant.clearBeforeMessage) ClearWindow(console);
  if (variant.emptyLineBeforeMessage) EndLine(console);
  if (variant.bell) WriteText(console, kBell);
  WriteText(console, std::string(message.beforeName) + name + std::string(message.afterName));
  EndLine(console);
  WriteText(console, variant.lineAfterMessage);
  if (variant.endLineAfterMessage) EndLine(console);
  WaitForEnter(console, "");
  if (variant.clearAfterEnter) ClearWindow(console);
}

void PrintTypedName(Session& session, std::string_view prefix, const std::string& name) {
  if (!prefix.empty()) PrintLine(session, std::string(prefix) + name);
}

void RefuseName(Console& console, std::string_view reason) {
  WriteText(console, kBell);
  WriteText(console, reason);
  EndLine(console);
}

bool AgreesToOverwrite(Console& console, std::string_view question) {
  ClearWindow(console);
  EndLine(console);
  const char answer = AskYesNo(console, question);
  ClearWindow(console);
  return IsYes(answer);
}

// One piece of text is enough to turn the check on: kHoldsPairs has nothing before the name.
bool RefusesPairs(const OpenVariant& variant) {
  return !variant.pairsRefusal.beforeName.empty() || !variant.pairsRefusal.afterName.empty();
}

// Read as columns, a file of pairs would make its number of pairs the number of columns.
// Its first value is read once to tell, and the file is then read from its start again.
bool HoldsPairs(DataSource& file) {
  const bool pairs = IsPairedKindCode(ReadDataValue(file));
  RewindDataFile(file);
  return pairs;
}

}  // namespace

DataSource OpenDataFile(Session& session, const fs::path& drive, std::string_view prompt, const OpenVariant& variant,
                        std::initializer_list<const NewDataFile*> written) {
  Console& console = session.console;
  for (;;) {
    WriteText(console, prompt);
    const std::string name = ReadName(console, variant.buffer);
    if (!variant.printNameOnceOpened) PrintTypedName(session, variant.printedNamePrefix, name);
    auto file = OpenDataSourceNamed(DataDirectory(drive), name);
    // Tested before HoldsPairs, so that a file being written is refused without a value being read
    // from it.
    if (file && IsSameFileAsOneOf(file->path, written)) {
      RefuseName(console, kNameOfANewFile);
      continue;
    }
    if (file && RefusesPairs(variant) && HoldsPairs(*file)) {
      ShowOpenFailure(console, name, variant, variant.pairsRefusal);
      continue;
    }
    if (file) {
      if (variant.printNameOnceOpened) PrintTypedName(session, variant.printedNamePrefix, name);
      return std::move(*file);
    }
    ShowOpenFailure(console, name, variant, {kCanNotFindFile});
  }
}

NewDataFile CreateDataFile(Session& session, const fs::path& drive, const NewFileTexts& texts,
                           std::initializer_list<const DataSource*> sources) {
  Console& console = session.console;
  const fs::path directory = DataDirectory(drive);
  for (;;) {
    WriteText(console, texts.prompt);
    const std::string name = ReadName(console, kMostNameCharacters);
    const NewFileName target = ResolveNewFileName(directory, name, sources);
    if (!target.refusal.empty()) {
      RefuseName(console, target.refusal);
      continue;
    }
    // Declining needs no message, as the window has been cleared and the prompt comes again on its
    // first row.
    if (target.exists && !AgreesToOverwrite(console, texts.overwriteQuestion)) continue;
    // Started before its name is printed, so a failure here leaves no name on the paper.
    NewDataFile file = StartNewDataFile(target.path, name);
    PrintTypedName(session, texts.printedNamePrefix, name);
    return file;
  }
}

}  // namespace korvo
