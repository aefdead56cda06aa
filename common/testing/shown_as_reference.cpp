#include "common/testing/shown_as_reference.h"

#include <gtest/gtest.h>

#include "common/testing/shown_figures.h"

namespace korvo::testbench {

void ExpectShownAsReference(const std::map<std::string, std::string>& shown,
                            const std::map<std::string, real>& reference, const LabelsOfFigures& labels) {
  for (const auto& [label, figure] : labels) {
    const auto value = shown.find(label);
    const auto expected = reference.find(figure);
    if (value == shown.end() || expected == reference.end()) {
      ADD_FAILURE() << label << " (" << figure << ") is not shown or has no reference";
      continue;
    }
    EXPECT_EQ(value->second, RoundedAsShown(expected->second, value->second)) << label << " (" << figure << ")";
  }
}

}  // namespace korvo::testbench
