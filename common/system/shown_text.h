#pragma once
// What a text shows where a program writes it to a person: what a terminal would act on
// instead of showing, or cannot show, stands as '?'. A file name, an argument, a cell or a
// number read from a file may hold anything.

#include <string>
#include <string_view>

namespace korvo {

// Printable ASCII, 32 to 126: what the programs' prompts take (names and numbers are all they
// ask for) and all a terminal without UTF-8 is trusted to show.
constexpr bool IsPrintableAscii(char32_t character) { return character >= 32 && character < 127; }
// The same for a byte of a text: a char above 127 is a part of some other character.
constexpr bool IsPrintableAsciiByte(char byte) { return IsPrintableAscii(static_cast<unsigned char>(byte)); }

enum class ShownCharacters {
  // Printable ASCII alone, a byte at a time: a terminal without UTF-8, and a number from a
  // data file as the programs' reports have always quoted it.
  kPlainAscii,
  // Any UTF-8 character but the control codes a terminal acts on (C0, DEL, C1); a byte that
  // is no part of a whole UTF-8 character is shown as '?'.
  kUtf8,
};

bool IsShownCharacter(char32_t character, ShownCharacters characters);
std::string ShownText(std::string_view text, ShownCharacters characters);

}  // namespace korvo
