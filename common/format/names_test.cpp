#include "common/format/names.h"

#include <gtest/gtest.h>

#include <string>

namespace korvo {
namespace {

TEST(IsDataFileName, TakesWhatEveryPromptCanTypeAndStaysInTheDataDirectory) {
  struct Case {
    std::string name;
    bool taken;
  };
  const Case cases[] = {
      {"GROUP1.DAT", true},
      {"a", true},
      {"TWELVE.CHARS", true},   // 12 characters
      {"THIRTEEN.CHRS", false},  // 13
      {"MY FILE.DAT", true},     // a space is printable
      {"~!@#$%^&()", true},
      {"", false},
      {".", false},
      {"..", false},
      {"...", true},
      {"../A.DAT", false},
      {"DIR/A.DAT", false},
      {"DIR\\A.DAT", false},
      {std::string("A\0B", 3), false},
      {"A\tB", false},
      {"A\x7f" "B", false},
      {"\xc3\xa9.DAT", false},  // UTF-8: no prompt types it
      {".korvo-new-0123456789abcdef", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDataFileName(c.name), c.taken) << c.name;
}

TEST(EqualIgnoringCase, ComparesTheLettersOfASCIIWithoutTheirCase) {
  EXPECT_TRUE(EqualIgnoringCase("Group1.dat", "GROUP1.DAT"));
  EXPECT_TRUE(EqualIgnoringCase("", ""));
  EXPECT_FALSE(EqualIgnoringCase("GROUP1.DAT", "GROUP2.DAT"));
  EXPECT_FALSE(EqualIgnoringCase("GROUP1.DAT", "GROUP1.DA"));
  EXPECT_FALSE(EqualIgnoringCase("[", "{"));  // 0x5B and 0x7B differ by the case bit alone
  EXPECT_FALSE(EqualIgnoringCase("\xc3\xa9", "\xc3\x89"));  // no case beyond ASCII
}

}  // namespace
}  // namespace korvo
