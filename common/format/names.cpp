/*
 * Decides which strings may name a data file and compares names without regard to ASCII case; the
 * file rule builds on the looser prompt rule.
 */
#include "common/format/names.h"

#include <algorithm>

#include "common/format/new_file.h"

namespace korvo {

std::filesystem::path DataDirectory(const std::filesystem::path& drive) { return drive / kDataDirectory; }

bool IsNameAPromptTakes(std::string_view name) {
  // An empty name passes here; IsDataFileName refuses it separately.
  return name.size() <= kMostNameCharacters && std::all_of(name.begin(), name.end(), IsPrintableAsciiByte);
}

bool IsDataFileName(std::string_view name) {
  return !name.empty() && IsNameAPromptTakes(name) && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos && !IsNewFileTemporaryName(name);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Both ends are given, so names of different lengths are unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace korvo
