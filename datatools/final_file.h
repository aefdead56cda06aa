#pragma once
// The new file of the utilities that combine sources: asked for first, in its own words.

#include <string_view>

#include "common/datafile/datafile.h"
#include "common/dialogue/session.h"

namespace korvo {

struct FinalFileTexts {
  std::string_view prompt;
  std::string_view overwriteQuestion;
  std::string_view printedPrompt;  // the printer gets it with the name
};

// An empty line, then CreateDataFile with the texts; the name goes to the printer.
DataFile CreateFinalFile(Session& session, const FinalFileTexts& texts);

}  // namespace korvo
