/*
 * Creates the new file through the console dialogue before printing, so the printed line carries
 * its actual name.
 */
#include "datatools/final_file.h"

#include <string>

#include "common/console/console.h"
#include "common/report/report.h"

namespace korvo {

DataFile CreateFinalFile(Session& session, const FinalFileTexts& texts) {
  EndLine(session.console);
  DataFile final = CreateDataFile(session, texts.prompt, texts.overwriteQuestion);
  // The prompt is copied into a string because a string_view cannot be joined with +.
  PrintLine(session, std::string(texts.printedPrompt) + NameOf(final));
  return final;
}

}  // namespace korvo
