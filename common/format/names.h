#pragma once
// The names of data files: the one rule every caller checks a name by (the prompts, the
// dialogues that open and create files, datacsv), the data directory they stand in, and
// the case-blind match of names that data disks had.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "common/system/shown_text.h"

namespace korvo {

// A data file's name is at most this many characters, as the programs' prompts take.
inline constexpr std::size_t kMostNameCharacters = 12;

// The data directory below the root of a drive, the "\KORVO\DATA1\" of the programs' texts.
inline constexpr std::string_view kDataDirectory = "KORVO/DATA1";

// $drive/KORVO/DATA1.
std::filesystem::path DataDirectory(const std::filesystem::path& drive);

// A name as a prompt of the programs yields it: the characters a prompt takes (printable
// ASCII) only, and no more than 12 of them. A name that breaks this rule is one no program can open.
bool IsNameAPromptTakes(std::string_view name);

// The name rule of data files: a name every prompt can take, and a name inside the data
// directory, never climbing out of it ("/" or "\"), never the directory itself or its
// parent ("." or ".."), and never one of the new files' temporary names.
bool IsDataFileName(std::string_view name);

char LowerAscii(char c);
// The same name but for the case of its ASCII letters.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace korvo
