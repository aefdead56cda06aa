#include "common/process/further_settings.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "common/ending/ending.h"
#include "common/numbers/numbers.h"

namespace korvo {
namespace {

bool IsGiven(const char* value) { return value != nullptr && *value != '\0'; }

constexpr real kDefaultConfidence = 95;

}  // namespace

bool FurtherResultsShownOf(const char* results) {
  if (!IsGiven(results) || std::string_view(results) == "standard") return false;
  if (std::string_view(results) == "full") return true;
  EndProgram(Failure::UnusableSetting, "KORVO_RESULTS must be \"full\" or \"standard\"");
}

// The suite's own number syntax, as a typed real is read; a level of 50 or less would give
// an interval narrower than the estimate's own spread, and 100 an infinite one.
real ConfidencePercentOf(const char* confidence) {
  if (!IsGiven(confidence)) return kDefaultConfidence;
  const std::optional<real> percent = ParseReal(confidence);
  if (percent && *percent > 50 && *percent < 100) return *percent;
  EndProgram(Failure::UnusableSetting,
             "KORVO_CONFIDENCE must be a percent above 50 and below 100, such as 90, 95 or 99.9");
}

FurtherResultsSetting FurtherResultsFromEnvironment() {
  FurtherResultsSetting setting;
  setting.shown = FurtherResultsShownOf(std::getenv("KORVO_RESULTS"));
  setting.confidencePercent = ConfidencePercentOf(std::getenv("KORVO_CONFIDENCE"));
  return setting;
}

}  // namespace korvo
