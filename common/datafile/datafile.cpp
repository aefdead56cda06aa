#include "common/datafile/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

#include "common/numbers/decimal.h"
#include "common/numbers/kernels.h"
#include "common/ending/ending.h"
#include "common/ending/hand_over.h"
#include "common/report/report.h"
#include "common/datafile/new_file.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;

std::string SystemReason() { return std::strerror(errno); }

// A typed name is a name inside the data directory or nothing: it never climbs out of it,
// and the empty name would be the directory itself.
bool IsNameInDirectory(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         !IsNewFileTemporaryName(name);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Names on data disks were case-blind: the exact name first, then the one regular file
// whose name differs from it in case only. Two such files make the name ambiguous.
std::optional<fs::path> FindExistingFile(const fs::path& directory, const std::string& name) {
  const fs::path exact = directory / name;
  if (IsRegularFile(exact)) return exact;
  std::optional<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
    const std::string candidate = entry->path().filename().string();
    if (candidate == name || !EqualIgnoringCase(candidate, name) || !IsRegularFile(entry->path())) continue;
    if (found) return std::nullopt;
    found = entry->path();
  }
  return found;
}

DataFile MakeDataFile(std::string name, fs::path path, int descriptor, bool writing) {
  DataFile file;
  file.name = std::move(name);
  file.path = std::move(path);
  file.descriptor = descriptor;
  file.writing = writing;
  return file;
}

bool IsRegularDescriptor(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

std::string ReadName(Console& console, std::size_t buffer) {
  return ReadLine(console).substr(0, buffer);
}

void ShowOpenFailure(Console& console, const std::string& name, const OpenVariant& variant,
                     const LineWithName& message) {
  if (variant.clearBeforeMessage) ClearWindow(console);
  if (variant.emptyLineBeforeMessage) EndLine(console);
  if (variant.bell) WriteText(console, kBell);
  WriteText(console, std::string(message.beforeName) + name + std::string(message.afterName));
  EndLine(console);
  WriteText(console, variant.lineAfterMessage);
  if (variant.endLineAfterMessage) EndLine(console);
  WaitForEnter(console, "");
  if (variant.clearAfterEnter) ClearWindow(console);
}

void PrintTypedName(Session& session, std::string_view prefix, const std::string& name) {
  if (!prefix.empty()) PrintLine(session, std::string(prefix) + name);
}

void RefuseName(Console& console, std::string_view reason) {
  WriteText(console, kBell);
  WriteText(console, reason);
  EndLine(console);
}

// A file being written stands for the file of its name, which it will replace.
bool IsSameFile(const fs::path& path, const DataFile& file) {
  struct stat named {};
  struct stat open {};
  if (!IsOpen(file) || stat(path.c_str(), &named) != 0) return false;
  const bool found = file.writing ? stat(file.path.c_str(), &open) == 0 : fstat(file.descriptor, &open) == 0;
  return found && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

bool IsOneOf(const fs::path& path, std::initializer_list<const DataFile*> sources) {
  for (const DataFile* source : sources) {
    if (source != nullptr && IsSameFile(path, *source)) return true;
  }
  return false;
}

// Something of any kind has the name, a dangling link included.
bool IsNameTaken(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

bool IsLink(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

// Why a new file's name is refused, or nothing. A link is never written through, wherever it
// points: the file emptied would be one of another name than the one typed, and it may lie
// outside the data directory.
std::string_view RefusalOfNewName(const fs::path& directory, const std::string& name,
                                  const std::optional<fs::path>& existing,
                                  std::initializer_list<const DataFile*> sources) {
  if (!IsNameInDirectory(name)) return kNotAFileName;
  if (existing && IsLink(*existing)) return kNotAFileName;
  if (existing) return IsOneOf(*existing, sources) ? kNameOfASource : std::string_view{};
  // A directory, a device or a dangling link under that name: never emptied or written.
  if (IsNameTaken(directory / name)) return kNotAFileName;
  return {};
}

bool AgreesToOverwrite(Console& console, std::string_view question) {
  ClearWindow(console);
  EndLine(console);
  const char answer = AskYesNo(console, question);
  ClearWindow(console);
  return IsYes(answer);
}

bool RefusesPairs(const OpenVariant& variant) {
  return !variant.pairsRefusal.beforeName.empty() || !variant.pairsRefusal.afterName.empty();
}

// Read as columns, a file of pairs would make its number of pairs the number of columns.
// Its first value is read once to tell, and the file is then read from its start again.
bool HoldsPairs(DataFile& file) {
  const bool pairs = IsPairedKindCode(ReadDataValue(file));
  RewindDataFile(file);
  return pairs;
}

DataFile CreateAt(const fs::path& path, const std::string& name) {
  DataFile file = MakeDataFile(name, path, -1, true);
  file.output = StartNewFile(path, name);
  return file;
}

// A file that is not open for reading is read by no source at all: a failure, never zeros.
DataReader& ReaderOf(DataFile& file) {
  if (!IsOpen(file) || file.writing) {
    EndProgram(Failure::FileOperation, "reading " + file.name + ": not open for reading");
  }
  return file.reader;
}

constexpr std::string_view kZeroInDataForm = " 0.0000000000E+00";
constexpr std::size_t kDataFormSize = kZeroInDataForm.size();

// The data form of 11 significant digits and the power of ten of the first: the first
// digit, then the ten after the point as two halves of five, each in 32 bits.
void PutDataForm(char* text, bool negative, std::uint64_t digits, int exponent) {
  constexpr std::uint64_t kTenDigits = 10000000000ULL;
  const auto first = static_cast<std::uint32_t>(digits / kTenDigits);
  const std::uint64_t rest = digits % kTenDigits;
  text[0] = negative ? '-' : ' ';
  text[1] = static_cast<char>('0' + first);
  text[2] = '.';
  kernel::PutFiveDigits(text + 3, static_cast<std::uint32_t>(rest / 100000));
  kernel::PutFiveDigits(text + 8, static_cast<std::uint32_t>(rest % 100000));
  text[13] = 'E';
  text[14] = exponent < 0 ? '-' : '+';
  kernel::PutDigitPair(text + 15, static_cast<std::uint32_t>(std::abs(exponent) % 100));
}

std::string ExactDataForm(real value) {
  Decimal decimal = ExactDecimal(value);
  RoundToDigits(decimal, 11);
  if (decimal.digits.empty()) return " 0.0000000000E+00";
  std::string digits = decimal.digits;
  digits.resize(11, '0');
  const int exponent = decimal.pointPosition - 1;
  const int magnitude = std::abs(exponent);
  std::string text = decimal.negative ? "-" : " ";
  text += digits.substr(0, 1) + "." + digits.substr(1) + "E" + (exponent < 0 ? "-" : "+");
  text += static_cast<char>('0' + magnitude / 10 % 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

}  // namespace

DataFile::DataFile(DataFile&& other) noexcept { *this = std::move(other); }

DataFile& DataFile::operator=(DataFile&& other) noexcept {
  if (this == &other) return *this;
  if (descriptor >= 0) close(descriptor);
  name = std::move(other.name);
  path = std::move(other.path);
  descriptor = other.descriptor;
  writing = other.writing;
  reader = std::move(other.reader);
  output = std::move(other.output);
  other.descriptor = -1;
  return *this;
}

// A file being written that was not closed goes with its output (new_file.h).
DataFile::~DataFile() {
  if (descriptor >= 0) close(descriptor);
}

fs::path DataDirectory(const fs::path& drive) { return drive / kDataDirectory; }

fs::path DataDirectory(const Session& session) { return DataDirectory(session.drive); }

real KindCodeFor(int columns) {
  if (columns == 1) return 1;
  return columns == 2 ? 3 : 4;
}

bool IsPairedKindCode(real kindCode) { return std::round(kindCode) == kPairedKindCode; }

std::optional<DataFile> OpenDataFileNamed(const fs::path& directory, const std::string& name) {
  if (!IsNameInDirectory(name)) return std::nullopt;
  const auto path = FindExistingFile(directory, name);
  if (!path) return std::nullopt;
  // Non-blocking, so that a pipe put under a data file's name cannot hang the open.
  const int descriptor = open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  if (!IsRegularDescriptor(descriptor)) {
    close(descriptor);
    return std::nullopt;
  }
  DataFile file = MakeDataFile(name, *path, descriptor, false);
  file.reader = DataReader(BytesOfDescriptor(descriptor, name), name);
  return file;
}

NewFileName ResolveNewFileName(const fs::path& directory, const std::string& name,
                               std::initializer_list<const DataFile*> sources) {
  const auto existing = IsNameInDirectory(name) ? FindExistingFile(directory, name) : std::nullopt;
  return {existing.value_or(directory / name), existing.has_value(),
          RefusalOfNewName(directory, name, existing, sources)};
}

DataFile OpenDataFile(Session& session, std::string_view prompt, const OpenVariant& variant,
                      std::initializer_list<const DataFile*> written) {
  Console& console = session.console;
  for (;;) {
    WriteText(console, prompt);
    const std::string name = ReadName(console, variant.buffer);
    if (!variant.printNameOnceOpened) PrintTypedName(session, variant.printedNamePrefix, name);
    auto file = OpenDataFileNamed(DataDirectory(session), name);
    if (file && IsOneOf(file->path, written)) {
      RefuseName(console, kNameOfANewFile);
      continue;
    }
    if (file && RefusesPairs(variant) && HoldsPairs(*file)) {
      ShowOpenFailure(console, name, variant, variant.pairsRefusal);
      continue;
    }
    if (file) {
      if (variant.printNameOnceOpened) PrintTypedName(session, variant.printedNamePrefix, name);
      return std::move(*file);
    }
    ShowOpenFailure(console, name, variant, {kCanNotFindFile});
  }
}

DataFile CreateDataFile(Session& session, const NewFileTexts& texts,
                        std::initializer_list<const DataFile*> sources) {
  Console& console = session.console;
  const fs::path directory = DataDirectory(session);
  for (;;) {
    WriteText(console, texts.prompt);
    const std::string name = ReadName(console, kEntryBuffer);
    const NewFileName target = ResolveNewFileName(directory, name, sources);
    if (!target.refusal.empty()) {
      RefuseName(console, target.refusal);
      continue;
    }
    if (target.exists && !AgreesToOverwrite(console, texts.overwriteQuestion)) continue;
    DataFile file = CreateAt(target.path, name);
    PrintTypedName(session, texts.printedNamePrefix, name);
    return file;
  }
}

real ReadDataValue(DataFile& file) { return ReadDataValue(ReaderOf(file)); }

std::int16_t ReadDataCount(DataFile& file) { return ReadDataCount(ReaderOf(file)); }

bool AtEndOfData(DataFile& file) { return AtEndOfData(ReaderOf(file)); }

namespace {

// Every value written passes here: the digits come from integer arithmetic on the binary
// value, exact as the expansion, which is left for the sizes that arithmetic cannot hold.
void PutDataValue(char* text, real value) {
  if (std::fabs(value) < kSmallestReal) {
    std::memcpy(text, kZeroInDataForm.data(), kDataFormSize);
  } else if (const auto rounded = RoundToSignificant(value, 11)) {
    PutDataForm(text, std::signbit(value), rounded->digits, rounded->exponent);
  } else {
    std::memcpy(text, ExactDataForm(value).data(), kDataFormSize);
  }
}

// Room for one line of a data file, gathered by the new file: where its value goes.
char* GatherDataLine(DataFile& file) {
  char* const line = GatherInNewFile(file.output, kDataFormSize + 2);
  line[kDataFormSize] = '\r';
  line[kDataFormSize + 1] = '\n';
  return line;
}

}  // namespace

std::string DataForm(real value) {
  std::string text(kDataFormSize, ' ');
  PutDataValue(text.data(), value);
  return text;
}

void WriteDataValue(DataFile& file, real value) {
  // A value the data form cannot hold would make a file that no program reads back.
  if (!std::isfinite(value) || std::fabs(value) > kLargestReal) {
    EndProgram(Failure::InvalidNumber, "a value beyond the range of a data file, for file " + file.name);
  }
  PutDataValue(GatherDataLine(file), value);
}

// A value of few digits, as people and other programs write them, is rounded from the digits
// as read: converting the double back to decimal digits took a third of a utility's time.
void WriteDataValueAsRead(DataFile& file, const DataFile& source, real value) {
  const DataReader& read = source.reader;
  if (read.lastInDataForm) {
    std::memcpy(GatherDataLine(file), read.lastDataForm.data(), kDataFormSize);
  } else if (const auto rounded = RoundDigitsToSignificant(read.lastDigits, read.lastPower, 11)) {
    PutDataForm(GatherDataLine(file), read.lastNegative, rounded->digits, rounded->exponent);
  } else {
    WriteDataValue(file, value);
  }
}

void RewindDataFile(DataFile& file) {
  ReaderOf(file);
  if (lseek(file.descriptor, 0, SEEK_SET) != 0) {
    EndProgram(Failure::FileOperation, "reading " + file.name + ": " + SystemReason());
  }
  file.reader = DataReader(BytesOfDescriptor(file.descriptor, file.name), file.name);
}

void CloseDataFile(DataFile& file) {
  if (!IsOpen(file)) return;
  if (file.writing) {
    PutNewFileInPlace(file.output);
    return;
  }
  file.reader = DataReader();
  close(std::exchange(file.descriptor, -1));
}

void DeleteDataFile(DataFile& file) {
  if (!DiscardNewFile(file.output)) {
    EndProgram(Failure::FileOperation, "deleting " + file.name + ": " + SystemReason());
  }
}

const std::string& NameOf(const DataFile& file) { return file.name; }

bool IsOpen(const DataFile& file) { return file.descriptor >= 0 || file.output.descriptor >= 0; }

}  // namespace korvo
