#include "common/system/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvo {
namespace {

// The last code point of each length and the first of the next, so that every boundary
// between the forms is crossed.
TEST(AppendUtf8, EachLengthUpToItsLastCodePoint) {
  struct Case {
    char32_t character;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {U'A', "A"},
      {U'\x7F', "\x7F"},
      {U'\x80', "\xC2\x80"},
      {U'\x7FF', "\xDF\xBF"},
      {U'\x800', "\xE0\xA0\x80"},
      {U'═', "\xE2\x95\x90"},
      {U'\xFFFF', "\xEF\xBF\xBF"},
      {U'\x10000', "\xF0\x90\x80\x80"},
      {U'\x1F600', "\xF0\x9F\x98\x80"},
      {U'\x10FFFF', "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    AppendUtf8(out, c.character);
    EXPECT_EQ(out, "x" + c.bytes) << static_cast<std::uint32_t>(c.character);
  }
}

// Whole characters at each boundary of RFC 3629's table, and bytes that begin none: a lone
// continuation, overlong forms, a surrogate, beyond U+10FFFF, a cut sequence, a lead whose
// next byte is plain ASCII (which stays the next character).
TEST(DecodeUtf8, TakesWholeCharactersOnlyAndNothingBeyondTheirBytes) {
  struct Case {
    std::string text;
    char32_t code;
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {"A", U'A', 1},
      {"\xC2\x80", U'\x80', 2},
      {"\xE0\xA0\x80", U'\x800', 3},
      {"\xED\x9F\xBF", U'\xD7FF', 3},
      {"\xEF\xBF\xBF", U'\xFFFF', 3},
      {"\xF0\x90\x80\x80", U'\x10000', 4},
      {"\xF4\x8F\xBF\xBF", U'\x10FFFF', 4},
      {"\x80", 0, 0},
      {"\xC0\xAF", 0, 0},
      {"\xC1\xBF", 0, 0},
      {"\xE0\x9F\xBF", 0, 0},
      {"\xED\xA0\x80", 0, 0},
      {"\xF0\x8F\xBF\xBF", 0, 0},
      {"\xF4\x90\x80\x80", 0, 0},
      {"\xF5\x80\x80\x80", 0, 0},
      {"\xE2\x94", 0, 0},
      {"\xC3" "A", 0, 0},
      {"\xE2\x94" "A", 0, 0},
  };
  for (const Case& c : cases) {
    const std::string text = "x" + c.text;
    const Utf8Character character = DecodeUtf8(text, 1);
    EXPECT_EQ(character.length, c.length) << c.text;
    EXPECT_EQ(character.code, c.code) << c.text;
  }
}

}  // namespace
}  // namespace korvo
