#pragma once
// The dialogues of the data files: asking for a file to read or a new file to write, in the
// data directory of the session's drive. The files themselves are the format's
// (data_source.h, new_data_file.h).

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/format/data_form.h"
#include "common/format/data_source.h"
#include "common/format/layout.h"
#include "common/format/names.h"
#include "common/format/new_data_file.h"
#include "common/dialogue/dialogue.h"
#include "common/numbers/numbers.h"
#include "common/dialogue/session.h"

namespace korvo {

// A line of a program's own text with the typed name in it.
struct LineWithName {
  std::string_view beforeName{};
  std::string_view afterName{};
};

// What a program shows when a typed name does not open. The message line between the
// pieces is "Can not find file " and the name.
struct OpenVariant {
  bool clearBeforeMessage = true;
  bool bell = true;
  bool emptyLineBeforeMessage = false;
  std::string_view lineAfterMessage{};
  bool endLineAfterMessage = false;
  bool clearAfterEnter = true;  // otherwise the prompt comes again below the message
  // When set, the printer gets this text and the name: as soon as a name is typed, or once
  // the file of that name has opened.
  std::string_view printedNamePrefix{};
  bool printNameOnceOpened = false;
  std::size_t buffer = kMostNameCharacters;
  // A reader of the column layout refuses a file of pairs like a name that does not open,
  // with this message line; a reader of pairs leaves it empty.
  LineWithName pairsRefusal{};
};

// The lines that several programs' variants share; each program's own variant stands with
// its texts.
namespace open_variant {
inline constexpr std::string_view kTryAgain = "Press ENTER to try again or ctrl+break to abort";
inline constexpr std::string_view kTryAgainSlash = "Press ENTER to try again / ctrl+break to abort";
inline constexpr LineWithName kHoldsPairs{"", " holds pairs, not columns"};
inline constexpr LineWithName kHoldsPairsInCapitals{"", " HOLDS PAIRS, NOT COLUMNS"};
}  // namespace open_variant

inline constexpr std::string_view kCanNotFindFile = "Can not find file ";
// The refusals of a new file's name (new_data_file.h) come with the bell; the prompt comes
// again on the next line.
// The refusal of a source's name that names a file being written; the prompt comes again.
inline constexpr std::string_view kNameOfANewFile = "That file is being written; choose another name";

// The dialogues below look for files in the data directory of `drive` (names.h).

// Asks until a file of the typed name opens for reading. A name that resolves to one of
// `written` (files the run is writing) is refused, since reading a file while it is
// written would copy what the run itself has just put there.
DataSource OpenDataFile(Session& session, const std::filesystem::path& drive, std::string_view prompt, const OpenVariant& variant,
                        std::initializer_list<const NewDataFile*> written = {});

// What a program asks and prints for the name of a new file.
struct NewFileTexts {
  std::string_view prompt;
  std::string_view overwriteQuestion;
  // When set, the printer gets this text and the name once the new file is started.
  std::string_view printedNamePrefix{};
};

// Asks until the typed name is new, or names an existing file that the user agrees to
// overwrite; the new file is then started beside it (new_data_file.h), and an existing file
// of that name is replaced only when the new one is closed. A name that resolves to one of
// `sources` (files the run is reading) is refused, since emptying it would lose the data
// being copied.
NewDataFile CreateDataFile(Session& session, const std::filesystem::path& drive, const NewFileTexts& texts,
                           std::initializer_list<const DataSource*> sources = {});

}  // namespace korvo
