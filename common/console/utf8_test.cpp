#include "common/console/utf8.h"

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

}  // namespace
}  // namespace korvo
