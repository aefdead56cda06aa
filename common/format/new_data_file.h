#pragma once
// A new data file: its name as given and the new file its values are gathered in, which
// appears whole under the name when it is closed, or not at all (new_file.h).

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/format/data_source.h"
#include "common/format/layout.h"
#include "common/format/new_file.h"
#include "common/numbers/numbers.h"

namespace korvo {

struct NewDataFile {
  std::string name;  // as given
  NewFile output;  // its target the path the name found  // until it is closed or deleted
};

// The refusals of a new file's name.
inline constexpr std::string_view kNotAFileName = "Not a valid file name";
inline constexpr std::string_view kNameOfASource = "That file is being read; choose another name";

// Where a new file of the given name goes: the file that the name finds (case-blind) when
// there is one, else a new file of that name; or why the name is refused. A name that
// resolves to one of `sources` (files the run is reading) is refused, since emptying it
// would lose the data being copied; a link is never written through.
struct NewFileName {
  std::filesystem::path path;
  bool exists = false;         // the path names a file that writing would replace
  std::string_view refusal{};  // empty when the name can be written
};
NewFileName ResolveNewFileName(const std::filesystem::path& directory, const std::string& name,
                               std::initializer_list<const DataSource*> sources = {});

// Starts the new file at `path` (one ResolveNewFileName gave). The temporary files that
// earlier runs left in its directory (new_file.h) are removed first.
NewDataFile StartNewDataFile(const std::filesystem::path& path, const std::string& name);

// A value the data form cannot hold ends the program: it would make a file that no program
// reads back.
void WriteDataValue(NewDataFile& file, real value);
// The value just read from `source` for a copy, written as WriteDataValue writes it; where
// the bytes read were already its data form they are copied as they are.
void WriteDataValueAsRead(NewDataFile& file, const DataSource& source, const DataFormBytes& form, real value);
// The next value of `source` read and written so. Returns the value.
real CopyDataValue(DataSource& source, NewDataFile& file);

// The one step of every header a program writes: the value as read, so that a copy keeps
// what its source's header holds (a count of 3.4 stays 3.4, read back as 3 items as before),
// or as the program gives it.
void WriteHeaderValue(NewDataFile& file, const HeaderValue& value);
// A whole header, from its layout.
void WriteDataLayout(NewDataFile& file, const DataLayout& layout);

// Hands over the rest and puts the file in place under its name. A failure ends the program.
void CloseDataFile(NewDataFile& file);
// Closes the file without putting it in place: a file of its name stays as it was.
void DeleteDataFile(NewDataFile& file);

// The file of `path` is the one the new file will replace.
bool IsSameFile(const std::filesystem::path& path, const NewDataFile& file);

const std::string& NameOf(const NewDataFile& file);
bool IsOpen(const NewDataFile& file);

}  // namespace korvo
