/*
 * Checks the parse steps directly with texts, and the two reading functions through the real
 * environment. ScopedVariable changes that environment for one test and restores it, so the tests
 * do not depend on each other's order. A refused value is recognised by the ProgramEnded
 * exception, whose exit code and message are compared. The last test reads a program's help back
 * from a temporary file.
 */
#include "common/process/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/process/command_line.h"
#include "common/system/ending.h"

namespace korvo {
namespace {

// An environment variable set or unset for one scope, put back as it was at its end.
class ScopedVariable {
 public:
  // The object keeps the name's pointer and not a copy, so the name must outlive it, as the
  // literals used here do.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old text is copied before the change, since setenv may invalidate what getenv returned.
    // saved_ stays without a value if the variable was unset, which differs from set but empty.
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedVariable() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, at the end of its own scope.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DriveRootOf, IsKorvoDriveElseHomeElseTheUsersHomeDirectory) {
  EXPECT_EQ(DriveRootOf("/drive", "/home/someone"), "/drive");
  EXPECT_EQ(DriveRootOf("", "/home/someone"), "/home/someone");
  EXPECT_EQ(DriveRootOf(nullptr, "/home/someone"), "/home/someone");
  // Without both texts the answer depends on the machine's user entry, so only its not being empty
  // can be checked.
  EXPECT_FALSE(DriveRootOf(nullptr, nullptr).empty());
  EXPECT_FALSE(DriveRootOf("", "").empty());
}

TEST(ExactSignificanceOf, TakesExactOrApproximateOrItsOldNameAndRefusesAnotherValue) {
  struct Case {
    const char* value;  // nullptr: unset
    bool exact;
  };
  const Case cases[] = {{nullptr, false}, {"", false}, {"approximate", false}, {"described", false}, {"exact", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(ExactSignificanceOf(c.value), c.exact) << (c.value ? c.value : "unset");
  }
  // These miss an accepted word by case, by a trailing space or by being cut short: the whole text
  // has to match.
  for (const char* value : {"Exact", "exact ", "1", "approx", "Approximate"}) {
    try {
      ExactSignificanceOf(value);
      // Reached only if the value was accepted; the failure is recorded and the loop goes on to
      // the next value.
      ADD_FAILURE() << value << " was taken";
    } catch (const ProgramEnded& ending) {
      EXPECT_EQ(ending.exitCode, 2) << value;
      EXPECT_NE(std::string(ending.what()).find("KORVO_SIGNIFICANCE must be \"exact\" or \"approximate\""),
                std::string::npos)
          << ending.what();
    }
  }
}

TEST(ReadSettings, TakesEachSettingFromItsVariable) {
  const ScopedVariable drive("KORVO_DRIVE", "/drive");
  const ScopedVariable printer("KORVO_PRINTER", "|lp -o raw");
  const ScopedVariable significance("KORVO_SIGNIFICANCE", "exact");
  const ScopedVariable type("TERM", "xterm-256color");
  const ScopedVariable colors("NO_COLOR", "1");
  // The value "0" shows that the setting asks whether ESCDELAY is set, not what it holds.
  const ScopedVariable delay("ESCDELAY", "0");
  const Settings settings = ReadSettings();
  EXPECT_EQ(settings.drive, "/drive");
  EXPECT_EQ(settings.printer, "|lp -o raw");
  EXPECT_TRUE(settings.exactSignificance);
  EXPECT_EQ(settings.terminalType, "xterm-256color");
  EXPECT_TRUE(settings.colorsRefused);
  EXPECT_TRUE(settings.escapeDelayGiven);
  EXPECT_EQ(ReadDriveSetting(), "/drive");
}

TEST(ReadSettings, LeavesTheDefaultsWhereNothingIsSet) {
  const ScopedVariable drive("KORVO_DRIVE", nullptr);
  const ScopedVariable home("HOME", "/home/someone");
  const ScopedVariable printer("KORVO_PRINTER", nullptr);
  const ScopedVariable significance("KORVO_SIGNIFICANCE", nullptr);
  // An empty NO_COLOR must count like an unset one, so it is set to empty here instead of removed.
  const ScopedVariable colors("NO_COLOR", "");
  const ScopedVariable delay("ESCDELAY", nullptr);
  const Settings settings = ReadSettings();
  EXPECT_EQ(settings.drive, "/home/someone");
  EXPECT_EQ(settings.printer, "");
  EXPECT_FALSE(settings.exactSignificance);
  EXPECT_FALSE(settings.colorsRefused);
  EXPECT_FALSE(settings.escapeDelayGiven);
}

TEST(ReadDriveSetting, IsNotStoppedByASettingTheToolDoesNotUse) {
  const ScopedVariable drive("KORVO_DRIVE", "/drive");
  const ScopedVariable significance("KORVO_SIGNIFICANCE", "unknown");
  EXPECT_EQ(ReadDriveSetting(), "/drive");
  // The same environment does stop the full reading, which proves that the value above really is a
  // refused one.
  EXPECT_THROW(ReadSettings(), ProgramEnded);
}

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
  // Compared without a tolerance: the parsed text must give exactly the number that the literal
  // gives.
  EXPECT_EQ(ConfidencePercentOf("99.9"), 99.9);
  EXPECT_EQ(ConfidencePercentOf("50.001"), 50.001);
  EXPECT_EQ(ConfidencePercentOf("99.99"), 99.99);
}

// Every other value ends the program before it starts, as an unusable setting, and says
// what the variable takes.
TEST(FurtherSettingsTest, AnyOtherValueEndsTheProgramWithExitCode2) {
  struct Case {
    // Chooses the parse step that gets the value: true for the confidence level, false for the
    // further results.
    bool confidence;
    const char* value;
  };
  // The percents include both excluded bounds, a fraction in place of a percent, and "nan", for
  // which any comparison with a bound is false.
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
      ADD_FAILURE() << c.value << " was taken";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.exitCode, 2) << c.value;
      // The message must name the variable at fault, so a mix-up of the two steps' messages would
      // show.
      const std::string variable = c.confidence ? "KORVO_CONFIDENCE must be" : "KORVO_RESULTS must be";
      EXPECT_NE(std::string(ended.what()).find(variable), std::string::npos) << ended.what();
    }
  }
}

TEST(FurtherSettingsTest, TheHelpOfAProgramWithFurtherResultsListsBoth) {
  constexpr ProgramHelp kAnalysis{"analysis", "An analysis.", true, SignificanceSetting::NotListed, true};
  // AnswerCommandLine writes to C streams, so temporary files catch its output; the rewind below
  // is needed before reading it back.
  std::FILE* out = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  ASSERT_EQ(AnswerCommandLine(kAnalysis, {"--help"}, out, errors), 0);
  std::rewind(out);
  std::string text(4096, '\0');
  // fread fills the buffer first, then resize cuts it to the bytes read. Help beyond 4096 bytes
  // would not be seen by the search below.
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  std::fclose(errors);
  EXPECT_NE(text.find("  ESCDELAY       the milliseconds a key's sequence may take after Esc\n"
                      "  KORVO_RESULTS  full: further results after the described ones (unset,\n"
                      "                 empty or standard: the described results alone)\n"
                      "  KORVO_CONFIDENCE\n"
                      "                 their confidence level in percent, above 50 and below 100\n"
                      "                 (unset: 95)\n\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace korvo
