#include "common/system/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace korvo {
namespace {

// Control codes of both ranges, bytes that are no UTF-8 (a lone continuation, an overlong
// lead, a cut sequence, a lead beyond U+10FFFF), and characters of two, three and four bytes.
TEST(ShownText, MasksWhatTheTerminalCannotShow) {
  struct Case {
    std::string text;
    std::string plainAscii;
    std::string utf8;
  };
  const Case cases[] = {
      {"plain 1.5e3 ~", "plain 1.5e3 ~", "plain 1.5e3 ~"},
      {std::string("a\0b\x1b[2J\x7f", 8), "a?b?[2J?", "a?b?[2J?"},
      {"7\x7f\xc3\xa9", "7???", "7?\xc3\xa9"},
      {"\xc2\x9b" "2J\xc2\xa0", "??2J??", "?2J\xc2\xa0"},
      {"\xff\x80\xc0\xaf", "????", "????"},
      {"\xe2\x94\x8c\xe2\x94", "?????", "\xe2\x94\x8c??"},
      {"\xf0\x9f\x98\x80\xf5\x80\x80\x80", "????????", "\xf0\x9f\x98\x80????"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownText(c.text, ShownCharacters::kPlainAscii), c.plainAscii) << c.text;
    EXPECT_EQ(ShownText(c.text, ShownCharacters::kUtf8), c.utf8) << c.text;
  }
}

TEST(IsShownCharacter, TakesNoControlCodeAndPlainAsciiAloneWithoutUtf8) {
  for (char32_t c : {U'\0', U'\t', U'\x1f', U'\x7f', U'\x80', U'\x9f'}) {
    EXPECT_FALSE(IsShownCharacter(c, ShownCharacters::kUtf8)) << static_cast<int>(c);
    EXPECT_FALSE(IsShownCharacter(c, ShownCharacters::kPlainAscii)) << static_cast<int>(c);
  }
  for (char32_t c : {U' ', U'~', U'\xa0', U'┌', U'😀'}) EXPECT_TRUE(IsShownCharacter(c, ShownCharacters::kUtf8));
  EXPECT_TRUE(IsShownCharacter(U'~', ShownCharacters::kPlainAscii));
  EXPECT_FALSE(IsShownCharacter(U'┌', ShownCharacters::kPlainAscii));
}

}  // namespace
}  // namespace korvo
