/*
 * Checks the two parsers of the further results' settings and the help lines that describe them.
 * The parsers are given text directly, with nullptr for an unset variable, so no test changes the
 * environment. A refused value reaches the test as a ProgramEnded exception, which carries the
 * exit code and the message.
 */
#include "common/process/further_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/ending/ending.h"
#include "common/process/command_line.h"

namespace korvo {
namespace {

TEST(FurtherSettingsTest, ResultsAreFullOrTheDescribedOnes) {
  EXPECT_FALSE(FurtherResultsShownOf(nullptr));
  EXPECT_FALSE(FurtherResultsShownOf(""));
  EXPECT_FALSE(FurtherResultsShownOf("standard"));
  EXPECT_TRUE(FurtherResultsShownOf("full"));
}

TEST(FurtherSettingsTest, ConfidenceIsAPercentAboveFiftyAndBelowAHundred) {
  EXPECT_EQ(ConfidencePercentOf(nullptr), 95);
  EXPECT_EQ(ConfidencePercentOf(""), 95);
  EXPECT_EQ(ConfidencePercentOf("90"), 90);
  EXPECT_EQ(ConfidencePercentOf("99.9"), 99.9);
  // This and the next value lie just inside the bounds, which are themselves refused in the test
  // below.
  EXPECT_EQ(ConfidencePercentOf("50.001"), 50.001);
  EXPECT_EQ(ConfidencePercentOf("99.99"), 99.99);
}

// Every other value ends the program before it starts, as an unusable setting, and says
// what the variable takes.
TEST(FurtherSettingsTest, AnyOtherValueEndsTheProgramWithExitCode2) {
  struct Case {
    // Chooses the parser the value goes to, and with it the variable the message must name.
    bool confidence;
    const char* value;
  };
  // The words are compared whole, so case and a leading blank matter. The bounds 50 and 100 are
  // excluded, and 0.95 is refused as a number below 50, not read as a fraction. 1e2 would be 100
  // and nan fails both comparisons, so neither could pass even if parsed as a number.
  const std::vector<Case> cases = {
      {false, "Full"}, {false, "yes"}, {false, "1"}, {false, " full"}, {false, "exact"},
      {true, "50"},    {true, "100"},  {true, "0.95"}, {true, "95%"}, {true, "-95"},
      {true, "abc"},   {true, "1e2"},  {true, "nan"}, {true, "inf"}, {true, "95 "},
  };
  for (const Case& c : cases) {
    try {
      if (c.confidence) {
        ConfidencePercentOf(c.value);
      } else {
        FurtherResultsShownOf(c.value);
      }
      // Reached only when the parser returns, which means the value was accepted.
      ADD_FAILURE() << c.value << " was taken";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.exitCode, 2) << c.value;
      const std::string variable = c.confidence ? "KORVO_CONFIDENCE must be" : "KORVO_RESULTS must be";
      EXPECT_NE(std::string(ended.what()).find(variable), std::string::npos) << ended.what();
    }
  }
}

TEST(FurtherSettingsTest, TheHelpOfAProgramWithFurtherResultsListsBoth) {
  constexpr ProgramHelp kAnalysis{"analysis", "An analysis.", true, true};
  std::FILE* out = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  ASSERT_EQ(AnswerCommandLine(kAnalysis, {"--help"}, out, errors), 0);
  std::rewind(out);
  std::string text(4096, '\0');
  // Cuts the buffer to the bytes read; help beyond 4096 bytes would be lost.
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  std::fclose(errors);
  EXPECT_NE(text.find("  ESCDELAY       the milliseconds a key's sequence may take after Esc\n"
                      "  KORVO_RESULTS  full: further results after the described ones (unset,\n"
                      "                 empty or standard: the described results alone)\n"
                      "  KORVO_CONFIDENCE their confidence level in percent, above 50 and below 100\n"
                      "                 (unset: 95)\n\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace korvo
