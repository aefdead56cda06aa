#include "common/process/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "common/system/ending.h"

namespace korvo {
namespace {

// An environment variable set or unset for one scope, put back as it was at its end.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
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
  for (const char* value : {"Exact", "exact ", "1", "approx", "Approximate"}) {
    try {
      ExactSignificanceOf(value);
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
  EXPECT_THROW(ReadSettings(), ProgramEnded);
}

}  // namespace
}  // namespace korvo
