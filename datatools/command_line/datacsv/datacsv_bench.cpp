/*
 * Runs the command in-process through RunDatacsv, with a string as standard input and string
 * streams as both outputs, so that tests compare exact text without starting a program.
 * ExpectRefusals builds on this: each row of its table gets a new drive, one run, and checks of
 * the exit code, the message and what is left on the drive. The other helpers make CSV text and
 * read files back byte for byte.
 */
#include "datatools/command_line/datacsv/datacsv_bench.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "common/datafile/datafile.h"
#include "datatools/command_line/datacsv/datacsv.h"

namespace korvo::testbench {

std::string Fixture(const std::string& name) { return std::string(KORVO_DATACSV_FIXTURES) + "/" + name; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each run replaces out and errors, so they hold the text of the last run alone.
int Datacsv::Run(const Arguments& arguments, const std::string& input) {
  MemoryBytes in(input);
  std::ostringstream output;
  std::ostringstream messages;
  const int exitCode = RunDatacsv(arguments, drive, in, output, messages);
  out = output.str();
  errors = messages.str();
  return exitCode;
}

std::string DatacsvTest::Csv(std::string_view bytes, const std::string& name) const {
  const std::filesystem::path path = drive.root() / name;
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // datacsv opens it.
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

namespace {

std::string WithPaths(std::string text, const TemporaryDrive& drive) {
  for (const auto& [mark, path] : {std::pair{'@', (drive.root() / "in.csv").string()},
                                   std::pair{'%', drive.DataDirectory().string()}}) {
    // The search goes on behind the inserted path, so a mark within that path is not replaced
    // again in the same pass.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + path.size())) {
      text.replace(at, 1, path);
    }
  }
  return text;
}

Names NamesOnTheDrive(const TemporaryDrive& drive) {
  Names names;
  for (const auto& entry : std::filesystem::directory_iterator(drive.root())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, and the comparison needs one.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void ExpectRefusals(const std::vector<Refusal>& refusals, const std::function<void(TemporaryDrive&)>& setUp) {
  for (const Refusal& r : refusals) {
    TemporaryDrive fresh;
    setUp(fresh);
    const std::filesystem::path csv = fresh.root() / "in.csv";
    std::ofstream(csv, std::ios::binary) << r.csv;
    // Taken after setUp, so that the files it wrote count as already there.
    const Names before = fresh.Names();
    Arguments arguments;
    for (const std::string& argument : r.arguments) arguments.push_back(WithPaths(argument, fresh));
    Datacsv run(fresh.root());
    EXPECT_EQ(run.Run(arguments), r.exitCode) << r.what << ": " << run.errors;
    EXPECT_EQ(FirstLine(run.errors), "datacsv: " + WithPaths(r.message, fresh)) << r.what;
    EXPECT_EQ(run.out, "") << r.what;
    EXPECT_EQ(fresh.Names(), before) << r.what;
    EXPECT_EQ(NamesOnTheDrive(fresh), (Names{"KORVO", "in.csv"})) << r.what;
    EXPECT_EQ(ReadFile(csv), r.csv) << r.what;
  }
}

std::string Row(int cells, const std::string& cell) {
  std::string row = cell;
  for (int i = 1; i < cells; ++i) row += "," + cell;
  return row + "\n";
}

std::string Rows(int rows, const std::string& row) {
  std::string text;
  for (int i = 0; i < rows; ++i) text += row;
  return text;
}

}  // namespace korvo::testbench
