#pragma once
// datacsv's exit codes with what each means, its usage and its manual, and the one way a
// refusal ends it: a thing and its text in one table.

#include <string>
#include <string_view>
#include <vector>

#include "common/system/shown_text.h"

namespace korvo::datacsv {

// datacsv's own exit codes, beside those of the programs' failures that it shares.
inline constexpr int kUsage = 2;
inline constexpr int kUnconvertible = 7;
inline constexpr int kNameRefused = 8;
inline constexpr int kExists = 9;

struct ExitStatus {
  int code;
  std::string_view meaning;
};

std::vector<ExitStatus> ExitStatuses();

inline constexpr std::string_view kShortUsage =
    "usage: datacsv import [OPTION]... FILE.csv NAME\n"
    "       datacsv export [OPTION]... NAME [FILE.csv]\n"
    "Try 'datacsv --help' for more.\n";

// The text of --help, its exit statuses from the table.
std::string Manual();

// Ends datacsv with the exit code and the message.
[[noreturn]] void Stop(int exitCode, const std::string& message);

// A text as a message quotes it.
std::string Quoted(std::string_view text);

// A text as a message shows it: an argument, a file name or a cell may hold what a terminal
// would act on instead of showing.
inline std::string Escaped(std::string_view text) { return ShownText(text, ShownCharacters::kUtf8); }

}  // namespace korvo::datacsv
