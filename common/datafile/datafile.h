#pragma once
// The data files of the suite: the data directory, asking for a file to read or a new file
// to write, and the values in them, one to a line.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/datafile/data_reader.h"
#include "common/datafile/new_file.h"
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
  std::size_t buffer = kEntryBuffer;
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

// An open data file, for reading or for writing. Closes itself when destroyed: a file being
// written that was not closed is then removed, so that a program ending early leaves the
// file of that name as it was.
struct DataFile {
  DataFile() = default;
  DataFile(DataFile&& other) noexcept;
  DataFile& operator=(DataFile&& other) noexcept;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile();

  std::string name;  // as typed
  std::filesystem::path path;
  int descriptor = -1;  // of a file open for reading
  bool writing = false;
  DataReader reader;  // of a file open for reading
  NewFile output;  // of a file being written, until it is closed; it gathers the values
};

inline constexpr std::string_view kCanNotFindFile = "Can not find file ";
// The refusals of a new file's name; the prompt comes again on the next line.
inline constexpr std::string_view kNotAFileName = "Not a valid file name";
inline constexpr std::string_view kNameOfASource = "That file is being read; choose another name";
// The refusal of a source's name that names a file being written; the prompt comes again.
inline constexpr std::string_view kNameOfANewFile = "That file is being written; choose another name";

// The data directory below the root of a drive, the "\KORVO\DATA1\" of the programs' texts.
inline constexpr std::string_view kDataDirectory = "KORVO/DATA1";

// $drive/KORVO/DATA1.
std::filesystem::path DataDirectory(const std::filesystem::path& drive);
std::filesystem::path DataDirectory(const Session& session);

// The kind code of a file in the column layout: 1 for one column, 3 for two, 4 for more.
real KindCodeFor(int columns);
// The code of the paired layout, one the column layout never has.
inline constexpr real kPairedKindCode = 2;
bool IsPairedKindCode(real kindCode);

// The two dialogues' rules for a name given without a dialogue (a command line): the file
// of that name opened for reading, or nothing when the name does not open.
std::optional<DataFile> OpenDataFileNamed(const std::filesystem::path& directory, const std::string& name);

// Where a new file of the given name goes: the file that the name finds (case-blind) when
// there is one, else a new file of that name; or why the name is refused.
struct NewFileName {
  std::filesystem::path path;
  bool exists = false;          // the path names a file that writing would replace
  std::string_view refusal{};   // empty when the name can be written
};
NewFileName ResolveNewFileName(const std::filesystem::path& directory, const std::string& name,
                               std::initializer_list<const DataFile*> sources = {});

// Asks until a file of the typed name opens for reading. A name that resolves to one of
// `written` (files the run is writing) is refused, since reading a file while it is
// written would copy what the run itself has just put there.
DataFile OpenDataFile(Session& session, std::string_view prompt, const OpenVariant& variant,
                      std::initializer_list<const DataFile*> written = {});

// What a program asks and prints for the name of a new file.
struct NewFileTexts {
  std::string_view prompt;
  std::string_view overwriteQuestion;
  // When set, the printer gets this text and the name once the new file is started.
  std::string_view printedNamePrefix{};
};

// Asks until the typed name is new, or names an existing file that the user agrees to
// overwrite; the new file is then started beside it (new_file.h), and an existing file of
// that name is replaced only when the new one is closed. A name that resolves to one of `sources` (files
// the run is reading) is refused, since emptying it would lose the data being copied.
DataFile CreateDataFile(Session& session, const NewFileTexts& texts,
                        std::initializer_list<const DataFile*> sources = {});

// The values of a file open for reading, by the rules of the data reader.
real ReadDataValue(DataFile& file);
// The next value with its decimal digits, for the analyses.
inline DecimalReal ReadDataDecimal(DataFile& file) {
  const real value = ReadDataValue(file);
  return LastDecimal(file.reader, value);
}
std::int16_t ReadDataCount(DataFile& file);
bool AtEndOfData(DataFile& file);

void WriteDataValue(DataFile& file, real value);
// The value just read from `source` written to `file` as WriteDataValue writes it; where the
// bytes read were already its data form they are copied as they are.
void WriteDataValueAsRead(DataFile& file, const DataFile& source, real value);
// The 17 characters of a value in a data file, e.g. " 1.2345000000E+03".
std::string DataForm(real value);

// Reads a file open for reading again from its first byte, as a viewer that sums up every
// column before it draws one reads each column twice, keeping no more than one in memory.
void RewindDataFile(DataFile& file);

// Flushes and closes; a file being written is then put in place under its name. A failure
// ends the program.
void CloseDataFile(DataFile& file);
// Closes a file being written without putting it in place: a file of its name stays as it
// was.
void DeleteDataFile(DataFile& file);

const std::string& NameOf(const DataFile& file);
bool IsOpen(const DataFile& file);

}  // namespace korvo
